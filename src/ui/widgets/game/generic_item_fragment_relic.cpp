/*
 * Adds a target, a glow and a selection mark to the general item card. The count shown is the
 * base's text with "/100" appended, while the glow parses the bare count text back into a number.
 */
#include "ui/widgets/game/generic_item_fragment_relic.h"

#include <charconv>

#include "engine/templates/component_members.h"

namespace orbisk {

void GenericItemFragmentRelic::Describe(engine::Members<GenericItemFragmentRelic>& members) {
  members.Base<GenericItemWidget>()
      .Property("IsGlow", &GenericItemFragmentRelic::IsGlow)
      .Property("IsSelected", &GenericItemFragmentRelic::IsSelected);
}

std::string GenericItemFragmentRelic::HaveCount() const {
  return GenericItemWidget::HaveCount() + "/" + std::to_string(kFragmentsPerRelic);
}

// The count as shown carries group separators from a thousand on; they are no reason not to glow.
bool GenericItemFragmentRelic::IsGlow() const {
  std::string text = HaveCountText();
  // The separator takes three bytes in UTF-8, hence the 3.
  for (size_t at; (at = text.find("\u2005")) != std::string::npos;) text.erase(at, 3);
  int64_t count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // The whole text must be a number: "100" glows, "99" does not, and "1.2K" fails because the
  // parse stops before its end.
  return error == std::errc() && end == text.data() + text.size() && count >= kFragmentsPerRelic;
}

void GenericItemFragmentRelic::OnChangeCurrenSelectItem(const std::string& itemId) {
  const auto& item = Item();
  _isSelected = item && item->Str() == itemId;
  MakeBindReadyAndRebindAll();
}

void GenericItemFragmentRelic::SelectItem(bool selected) {
  _isSelected = selected;
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericItemFragmentRelic)
