#include "engine/ui/one_text_size.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/ui/text.h"

namespace orbisk::engine::ui {

void OneTextSize::OnLateUpdate() {
  std::vector<Handle<Text>> texts;
  float smallest = std::numeric_limits<float>::infinity();
  for (const auto& text : Object().GetComponentsInChildren<Text>()) {
    if (text->Overflow() != TextOverflow::Shrink || text->GetText().empty()) continue;
    smallest = std::min(smallest, text->FittedSize());
    texts.push_back(text);
  }
  for (const auto& text : _capped) {
    if (text && std::ranges::find(texts, text) == texts.end()) text->SetSizeCap(std::nullopt);
  }
  for (const auto& text : texts) text->SetSizeCap(smallest);
  _capped = std::move(texts);
}

void OneTextSize::OnDisabled() {
  for (const auto& text : _capped) {
    if (text) text->SetSizeCap(std::nullopt);
  }
  _capped.clear();
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::OneTextSize)
