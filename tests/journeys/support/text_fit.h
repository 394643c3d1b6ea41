// Checks that a text shown on a screen keeps to the box it was given and to what holds it.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace orbisk::journeys {

// The shown texts with words under `object`, in the tree's order: what a row of a list says.
inline std::vector<engine::Handle<engine::ui::Text>> ShownTextsUnder(engine::SceneObject& object) {
  std::vector<engine::Handle<engine::ui::Text>> texts;
  for (const auto& text : object.GetComponentsInChildren<engine::ui::Text>())
    if (text->Object().ActiveInHierarchy() && !text->GetText().empty()) texts.push_back(text);
  return texts;
}

// Where the text's laid-out lines are drawn, in the world's units.
inline Rect DrawnRectOf(engine::ui::Text& text) {
  const auto layout = text.CurrentLayout();
  const Rect shown = text.Object().Transform().WorldRect();
  if (!layout) return shown;
  const Rect box = text.Object().Transform().LocalRect();
  const float scale = box.width > 0.0f ? shown.width / box.width : 1.0f;
  const Rect extent = layout->Extent();
  return {shown.x + extent.x * scale, shown.y + extent.y * scale, extent.width * scale, extent.height * scale};
}

// The text's laid-out lines stand within its box's height, and within its width when `width` is asked too.
inline void ExpectTextKeepsToItsBox(engine::ui::Text& text, std::string_view what, bool width = false) {
  const auto layout = text.CurrentLayout();
  ASSERT_TRUE(layout) << what;
  const Rect box = text.Object().Transform().LocalRect();
  EXPECT_GE(layout->Extent().y, -0.5f) << what;
  EXPECT_LE(layout->Extent().Top(), box.height + 0.5f) << what;
  if (width) EXPECT_LE(layout->Extent().width, box.width + 0.5f) << what;
}

// `inner` stands within `outer` with at least `room` between it and each of `outer`'s edges.
inline void ExpectInsideWithRoom(const Rect& inner, const Rect& outer, float room, std::string_view what) {
  EXPECT_GE(inner.x - outer.x, room - 0.5f) << what << ": on the left";
  EXPECT_GE(outer.Right() - inner.Right(), room - 0.5f) << what << ": on the right";
  EXPECT_GE(inner.y - outer.y, room - 0.5f) << what << ": below";
  EXPECT_GE(outer.Top() - inner.Top(), room - 0.5f) << what << ": above";
}

// `inner` stands within `outer` from its bottom to its top.
inline void ExpectWithinTheHeightOf(const Rect& inner, const Rect& outer, std::string_view what) {
  EXPECT_GE(inner.y, outer.y - 0.5f) << what;
  EXPECT_LE(inner.Top(), outer.Top() + 0.5f) << what;
}

// A label is drawn clear of the left and right edges of what holds it (its button) by at least `room` of the holder's
// own units.
inline void ExpectClearOfTheSides(engine::ui::Text& text, const engine::SceneObject& holder, float room,
                                  std::string_view what) {
  const Rect box = holder.Transform().WorldRect(), own = holder.Transform().LocalRect();
  const float scale = own.width > 0.0f ? box.width / own.width : 1.0f;
  const Rect drawn = DrawnRectOf(text);
  EXPECT_GE((drawn.x - box.x) / scale, room - 0.5f) << what << ": on the left";
  EXPECT_GE((box.Right() - drawn.Right()) / scale, room - 0.5f) << what << ": on the right";
}

}  // namespace orbisk::journeys
