#include "screens/kingdoms/go_to_coordinates.h"

#include "core/log.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

void GoToCoordinatesConfirmContent::Describe(engine::Members<GoToCoordinatesConfirmContent>& members) {
  members.Base<PopupContent>()
      .Property("Coordinates", &GoToCoordinatesConfirmContent::Coordinates)
      .Action("Confirm", &GoToCoordinatesConfirmContent::Confirm)
      .Action("Refuse", &GoToCoordinatesConfirmContent::Refuse);
}

void GoToCoordinatesConfirmContent::Show(const std::any& data) {
  const auto* record = std::any_cast<GoToCoordinatesConfirmData>(&data);
  // Without a cell there is nowhere to go.
  if (!record || !record->location) {
    CloseSelf();
    return;
  }
  _data = *record;
  PopupContent::Show(data);
}

std::string GoToCoordinatesConfirmContent::Coordinates() const {
  if (!_data.location) return {};
  return Format(LocalizationTerms::Get("GoToCoordinates_Question"), _data.location->X, _data.location->Y);
}

void GoToCoordinatesConfirmContent::Confirm() {
  if (!AcceptsInput()) return;
  auto action = _data.successCallback;
  CloseSelf();
  try {
    if (action) action();
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GoToCoordinatesConfirmContent)
