/*
 * Takes its data from the std::any handed to Show, and sends both buttons through Answer, which
 * closes the popup and passes the choice to the stored callback.
 */
#include "screens/shop/apply_booster_confirm_content.h"

#include "engine/templates/component_members.h"
#include "ui/widgets/game/generic_boost_timer_widget.h"

namespace orbisk {

void ApplyBoosterConfirmContent::Describe(engine::Members<ApplyBoosterConfirmContent>& members) {
  members.Base<PopupContent>()
      .Field("_boostTimer", &ApplyBoosterConfirmContent::_boostTimer)
      .Action("YesClick", &ApplyBoosterConfirmContent::YesClick)
      .Action("NoClick", &ApplyBoosterConfirmContent::NoClick);
}

void ApplyBoosterConfirmContent::Show(const std::any& data) {
  // The pointer form of any_cast gives null for an empty or differently typed value, where the
  // reference form would throw.
  const auto* record = std::any_cast<Data>(&data);
  if (!record) {
    _data = {};
    return;
  }
  _data = *record;
  if (_boostTimer) _boostTimer->Init(_data.boosterCard);
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void ApplyBoosterConfirmContent::Answer(bool yes) {
  if (!AcceptsInput()) return;
  // Taken out before CloseSelf, so the call below doesn't depend on what closing does to _data.
  auto callback = std::move(_data.callback);
  _data.callback = nullptr;
  CloseSelf();
  if (callback) callback(yes);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ApplyBoosterConfirmContent)
