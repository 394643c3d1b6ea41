/*
 * Shows a message dialog from a Data record: Show stores the record, the bound properties read
 * their text and colour from it, and Ok runs its action before closing.
 */
#include "ui/ok_content.h"

#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

void OkContent::Describe(engine::Members<OkContent>& members) {
  members.Base<PopupContent>()
      .Property("InfoText", [](const OkContent& self) { return self._data.content; })
      .Property("OkText",
                [](const OkContent& self) {
                  // A caller that gives no button text gets the localized default.
                  return self._data.okText.empty() ? LocalizationTerms::Get("Ok") : self._data.okText;
                })
      .Property("ButtonColor", [](const OkContent& self) { return self._data.buttonColor; })
      .ForCode()
      .Property("ButtonTone", [](const OkContent& self) { return ToneOf(self._data.buttonColor); })
      .Action("Ok", &OkContent::Ok);
}

std::string OkContent::ToneOf(ButtonColor color) {
  static constexpr std::string_view kTones[] = {"green", "gold", "red", "plain", "blue"};
  auto index = static_cast<size_t>(color);
  // The table follows the enum's order, so Gray (3) gives "plain". A value past the end, or a
  // negative one turned huge by the cast, gives "green".
  return std::string(index < std::size(kTones) ? kTones[index] : kTones[0]);
}

void OkContent::Show(const std::any& data) {
  const auto* record = std::any_cast<Data>(&data);
  // Data of another type leaves before the base Show, so no frame opens.
  if (!record) return;
  _data = *record;
  // Both fields must be set before the base Show, which reads them to open the frame.
  title = _data.title;
  disableCloseButton = _data.disableCloseButton;
  PopupContent::Show(data);
}

void OkContent::Ok() {
  if (!AcceptsInput()) return;
  if (_data.acceptEvent) _data.acceptEvent();
  CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::OkContent)
