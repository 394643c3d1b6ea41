#include "screens/markers/marker_type_item.h"

#include "engine/templates/component_members.h"
#include "engine/ui/toggle.h"

namespace orbisk {

void MarkerTypeItem::Describe(engine::Members<MarkerTypeItem>& members) {
  members.Property("Type", &MarkerTypeItem::Type, &MarkerTypeItem::SetType)
      .Property("Selected", &MarkerTypeItem::Selected, &MarkerTypeItem::SetSelected)
      .Action("Toggle", &MarkerTypeItem::Toggle)
      .ForCode();
}

void MarkerTypeItem::Init(KingdomMarkerType type) {
  _type = type;
  // The toggle goes by its colour ("MarkerBlue"): each of the five is one control.
  if (auto toggle = GetComponentInChildren<engine::ui::Toggle>(engine::Inactive::Include)) {
    toggle->Object().SetName("Marker" + std::string(EnumName(type)));
  }
  MakeBindReadyAndRebindAll();
}

void MarkerTypeItem::SetSelected(bool value) {
  if (value == _selected) return;
  _selected = value;
  // The listener may set the state again (a radio group turning it back on): the raise shows the final state.
  if (StateChanged) StateChanged(_type, value);
  RaisePropertyChanged("Selected");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MarkerTypeItem)
