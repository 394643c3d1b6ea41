// Whether the check boxes the player sees are drawn as the kit's: a box of the input's look, smaller than the target
// around it and lit as the target is pressed, with the check mark inside the box.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/stage.h"
#include "engine/ui/toggle.h"
#include "journeys/support/journey.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {

// The number of shown check boxes (toggles that tick a check mark), each checked as the kit draws it.
inline int ExpectKitCheckBoxes(Player& player) {
  int seen = 0;
  for (const auto& toggle : player.Stage().FindObjectsOfType<engine::ui::Toggle>()) {
    if (!toggle->Object().ActiveInHierarchy()) continue;
    auto* mark = dynamic_cast<Icon*>(toggle->checkGraphic.Get());
    if (!mark || mark->SpriteName() != "icon_check") continue;
    ++seen;
    const std::string name = toggle->Object().Name();
    auto* box = dynamic_cast<Panel*>(toggle->targetGraphic.Get());
    if (!box) {
      ADD_FAILURE() << name << " lights no box of its own";
      continue;
    }
    EXPECT_EQ(box->Look(), "input") << name;
    EXPECT_TRUE(mark->Object().IsChildOf(box->Object())) << name << ": the mark lies outside";
    Vector2 size = box->Object().Transform().Size(), around = toggle->Object().Transform().Size();
    EXPECT_LT(size.x, around.x) << name << ": the box fills its whole target";
    EXPECT_NEAR(size.x, size.y, 0.5f) << name << ": the box is square";
    // The tick reads at a glance: it fills most of its box, where a wide gap left a speck in its middle.
    const Vector2 tick = mark->Object().Transform().Size();
    EXPECT_GE(tick.x, 0.65f * size.x) << name << ": a tick " << tick.x << " units wide in a box of " << size.x;
  }
  return seen;
}

}  // namespace orbisk::journeys
