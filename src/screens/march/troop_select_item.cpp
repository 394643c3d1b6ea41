/*
 * Joins one troop to a slider that picks how many of it go. Init and Setup store the troop and set
 * the slider's range from its amount, and Value and SetValue pass through to the slider. The row
 * keeps no chosen number of its own, so without a slider Value is 0 and SetValue has no effect.
 */
#include "screens/march/troop_select_item.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "ui/widgets/game/smart_slider.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void TroopSelectItem::Describe(engine::Members<TroopSelectItem>& members) {
  members.Field("slider", &TroopSelectItem::slider)
      .Property("EnableSlider", &TroopSelectItem::EnableSlider)
      .ForCode()
      .Property("Name", &TroopSelectItem::Name)
      .Property("Icon", &TroopSelectItem::Icon)
      .Property("AmountText", &TroopSelectItem::AmountText);
}

void TroopSelectItem::Init(const Ref<orbisk::Troop>& troop) {
  _troop = troop;
  if (slider) slider->Init(troop ? troop->Amount : 0, 0, 0, 0);
  MakeBindReadyAndRebindAll();
}

void TroopSelectItem::Setup(const Ref<orbisk::Troop>& troop) {
  _troop = troop;
  if (slider) {
    // Read before Init, which overwrites the slider's value. With the slider at 80, a new amount
    // of 50 gives 50 and a new amount of 200 keeps 80; a null troop gives 0.
    const auto kept = std::min(slider->Value(), troop ? troop->Amount : 0);
    slider->Init(troop ? troop->Amount : 0, 0, 0, kept);
  }
  MakeBindReadyAndRebindAll();
}

std::uint64_t TroopSelectItem::Value() const { return slider ? slider->Value() : 0; }

void TroopSelectItem::SetValue(std::uint64_t value, bool notify) {
  if (!slider) return;
  if (notify) {
    slider->SetupValue(value, true);
  } else {
    // The quiet path limits the value itself and rebinds the slider by hand: 500 on a slider with
    // a maximum of 300 becomes 300.
    slider->SetValue(std::min(value, slider->MaxValue()));
    slider->RebindAll();
  }
}

void TroopSelectItem::SetEnableSlider(bool enable) {
  _enableSlider = enable;
  if (slider) slider->SetInteractable(!enable);
  RaisePropertyChanged("EnableSlider");
}

std::string TroopSelectItem::Name() const {
  // Until the game data is loaded there is no descriptor to take a name from, so the text stays
  // empty.
  if (!_troop || !_troop->CombatUnitType || !Game::HasData()) return {};
  return LocalizationExt::GetLocalizedName(Game::Data().GetDescriptorForCombatUnit(*_troop->CombatUnitType));
}

IconPreloader::Sprite TroopSelectItem::Icon() const {
  if (!_troop || !_troop->CombatUnitType) return {};
  return WidgetServices::Icons().LoadIcon(*_troop->CombatUnitType, false);
}

// The full amount of the troop, not the number chosen on the slider.
std::string TroopSelectItem::AmountText() const {
  return _troop ? DataFormatEx::ToCommaString(_troop->Amount) : std::string();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TroopSelectItem)
