#include "ui/ok_content.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void OkContent::Describe(engine::Members<OkContent>& members) {
  members.Base<PopupContent>()
      .Property("InfoText", [](const OkContent& self) { return self._data.content; })
      .Property("OkText", [](const OkContent& self) { return self._data.okText.empty() ? "Ok" : self._data.okText; })
      .Action("Ok", &OkContent::Ok);
}

void OkContent::Show(const std::any& data) {
  const auto* record = std::any_cast<Data>(&data);
  if (!record) return;
  _data = *record;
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
