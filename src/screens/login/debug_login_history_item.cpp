/*
 * Holds its own copy of one login entry, binds the entry's parts to the row, and hands the entry
 * to whichever callbacks the row's owner has set.
 */
#include "screens/login/debug_login_history_item.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void DebugLoginHistoryItem::Describe(engine::Members<DebugLoginHistoryItem>& members) {
  members.Property("Name", &DebugLoginHistoryItem::Name, &DebugLoginHistoryItem::SetName)
      .Property("Token", [](const DebugLoginHistoryItem& self) { return self._item.MaskedToken(); })
      .Property("Host", [](const DebugLoginHistoryItem& self) { return self._item.Host; })
      .Property("Date", [](const DebugLoginHistoryItem& self) { return self._item.LastLoginTime; })
      .Action("DeleteItem", &DebugLoginHistoryItem::DeleteItem)
      .Action("Login", &DebugLoginHistoryItem::Login)
      .Action("OnEdit", &DebugLoginHistoryItem::OnEdit)
      .ForCode();
}

void DebugLoginHistoryItem::Initialize(LoginHistoryData item) {
  _item = std::move(item);
  MakeBindReadyAndRebindAll();
}

void DebugLoginHistoryItem::SetName(std::string name) {
  // A binding that writes back the shown text ends here, so it does not cause a rename in the
  // store.
  if (name == _item.Name) return;
  _item.Name = std::move(name);
  // Comes after the assignment, because OnEdit passes on _item as it stands.
  OnEdit();
}

void DebugLoginHistoryItem::DeleteItem() {
  // Without a callback the click does nothing; the row never removes itself.
  if (OnDelete) OnDelete(_item);
}

void DebugLoginHistoryItem::Login() {
  if (OnLogin) OnLogin(_item);
}

void DebugLoginHistoryItem::OnEdit() {
  if (OnEditName) OnEditName(_item);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DebugLoginHistoryItem)
