#include "screens/kingdoms/go_to_coordinates.h"

#include "core/log.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

void GoToCoordinatesConfirmContent::Describe(engine::Members<GoToCoordinatesConfirmContent>& members) {
  members.Base<PopupContent>()
      .Property("Coordinates", &GoToCoordinatesConfirmContent::Coordinates)
      .Action("OnGoToClick", &GoToCoordinatesConfirmContent::OnGoToClick)
      .Action("Refuse", &GoToCoordinatesConfirmContent::Refuse);
}

void GoToCoordinatesConfirmContent::Show(const std::any& data) {
  const auto* record = std::any_cast<GoToCoordinatesConfirmData>(&data);
  // Without a cell there is nowhere to go, and nothing is shown.
  if (!record || !record->location) {
    _data = {};
    return;
  }
  _data = *record;
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

std::string GoToCoordinatesConfirmContent::Coordinates() const {
  if (!_data.location) return {};
  return Format("X:{0}, Y:{1}", _data.location->X, _data.location->Y);
}

void GoToCoordinatesConfirmContent::OnGoToClick() {
  if (!AcceptsInput()) return;
  // The caller's action runs first (it may close every screen itself), then the popup closes.
  auto action = _data.successCallback;
  try {
    if (action) action();
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
  CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GoToCoordinatesConfirmContent)
