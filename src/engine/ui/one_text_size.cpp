/*
 * Before each drawing, Settle gathers the non-empty shrinking texts below the object and caps them
 * all at their smallest fitted size; _capped remembers them, so that a later Settle or Release can
 * lift the caps.
 */
#include "engine/ui/one_text_size.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"

namespace orbisk::engine::ui {

void OneTextSize::OnEnabled() {
  _enabled.emplace(Lifetimes::Define(Existence(), "OneTextSize enabled"));
  LayoutRebuilder::OnLaidOutForDrawing(Stage(), _enabled->Lifetime(), [this] { Settle(); });
}

void OneTextSize::OnDisabled() {
  // Ends the subscription made in OnEnabled, whose callback captures a bare this.
  if (_enabled) _enabled->Terminate();
  _enabled.reset();
  Release();
}

void OneTextSize::Settle() {
  std::vector<Handle<Text>> texts;
  float smallest = std::numeric_limits<float>::infinity();
  for (const auto& text : Object().GetComponentsInChildren<Text>()) {
    if (text->Overflow() != TextOverflow::Shrink || text->GetText().empty()) continue;
    smallest = std::min(smallest, text->FittedSize());
    texts.push_back(text);
  }
  // Only texts that dropped out since last time lose their cap; the handle test skips those
  // already gone.
  for (const auto& text : _capped) {
    if (text && std::ranges::find(texts, text) == texts.end()) text->SetSizeCap(std::nullopt);
  }
  // Fitted sizes 18, 14 and 16 give 14 for all three; with no texts, the infinite start value is
  // never used.
  for (const auto& text : texts) text->SetSizeCap(smallest);
  _capped = std::move(texts);
}

void OneTextSize::Release() {
  for (const auto& text : _capped) {
    if (text) text->SetSizeCap(std::nullopt);
  }
  _capped.clear();
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::OneTextSize)
