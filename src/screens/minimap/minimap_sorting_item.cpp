/*
 * Runs one filter button, whose type picks both sprite and name and whose SetIsEnabled is the one
 * place that stores the state, calls back, notifies the binding and fades the icon.
 */
#include "screens/minimap/minimap_sorting_item.h"

#include "engine/motion/tweens.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void MiniMapSortingItem::Describe(engine::Members<MiniMapSortingItem>& members) {
  members.Field("_icon", &MiniMapSortingItem::_icon)
      .Property("Icon", &MiniMapSortingItem::Icon)
      .Property("Name", &MiniMapSortingItem::Name)
      .Property("IsEnabled", &MiniMapSortingItem::IsEnabled)
      .Action("OnClick", &MiniMapSortingItem::OnClick);
}

void MiniMapSortingItem::Init(MiniMapSortingType type, Callback callback) {
  _sortingType = type;
  onChangedCallback = std::move(callback);
  // Using the setter means that the callback already runs during Init, with true, so the type and
  // the callback must be stored before it.
  SetIsEnabled(true);
  MakeBindReadyAndRebindAll();
}

void MiniMapSortingItem::SetIsEnabled(bool value) {
  _isEnabled = value;
  if (onChangedCallback) onChangedCallback(value, _sortingType);
  RaisePropertyChanged("IsEnabled");
  if (!_icon) return;
  // The icon's effect: plain while the filter is on, greyed while it is off.
  engine::Handle<engine::ui::Image> icon = _icon;
  // A quick second tap would otherwise leave two tweens pulling the grey in opposite directions.
  engine::Tweens::Kill(icon);
  engine::Tweens::Float(
      icon, [icon] { return icon ? icon->Grey() : 0.0f; },
      [icon](float grey) {
        if (icon) icon->SetGrey(grey);
      },
      value ? 0.0f : 1.0f, EffectSeconds);
}

// Resources gives "minimap_filter_Resources" here and the term "MiniMapSortingResources" below, so
// renaming an enum value changes which sprite and which text are looked up.
std::string MiniMapSortingItem::GetSpriteName() const { return "minimap_filter_" + EnumName(_sortingType); }
std::string MiniMapSortingItem::GetName() const { return "MiniMapSorting" + EnumName(_sortingType); }

IconPreloader::Sprite MiniMapSortingItem::Icon() const {
  return WidgetServices::Icons().LoadExternalSprite(GetSpriteName());
}

std::string MiniMapSortingItem::Name() const { return LocalizationTerms::Get(GetName()); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MiniMapSortingItem)
