/*
 * Feeds the dialog's texts and its two actions to templates and carries out the answer. Show keeps
 * a copy of the caller's record, which the text properties and Accept read from then on.
 */
#include "ui/yes_no_content.h"

#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

void YesNoContent::Describe(engine::Members<YesNoContent>& members) {
  members.Base<PopupContent>()
      .Property("InfoText", [](const YesNoContent& self) { return self._data.content; })
      .Property("YesText",
                [](const YesNoContent& self) {
                  return self._data.yesText.empty() ? LocalizationTerms::Get("Yes") : self._data.yesText;
                })
      .Property("NoText",
                [](const YesNoContent& self) {
                  return self._data.noText.empty() ? LocalizationTerms::Get("No") : self._data.noText;
                })
      .Action("Accept", &YesNoContent::Accept)
      .Action("Refuse", &YesNoContent::Refuse);
}

void YesNoContent::Show(const std::any& data) {
  // This form of the cast gives null for another type instead of throwing; the dialog then keeps
  // its earlier data.
  const auto* record = std::any_cast<Data>(&data);
  if (!record) return;
  _data = *record;
  title = _data.title;
  PopupContent::Show(data);
}

void YesNoContent::Accept() {
  if (!AcceptsInput()) return;
  // Copied before closing, so the call does not depend on what closing does to _data.
  auto action = _data.acceptEvent;
  CloseSelf();
  // A failing or absent action is logged and goes no further; the dialog is closed by then.
  try {
    if (!action) throw NullReferenceError("The dialog has no accept action");
    action();
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::YesNoContent)
