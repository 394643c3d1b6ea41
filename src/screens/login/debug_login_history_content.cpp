/*
 * Shows the stored logins as rows and passes what is done on a row to the store or to the function
 * given to Init. FillItems rebuilds the list from the store; opening, deleting and resetting all
 * go through it, so that the rows and _count follow the stored history.
 */
#include "screens/login/debug_login_history_content.h"

#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "game/connection_manager.h"
#include "screens/login/debug_login_history_item.h"
#include "screens/login/login_services.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {

void DebugLoginHistoryContent::Describe(engine::Members<DebugLoginHistoryContent>& members) {
  members.Base<PopupContent>()
      .Field("_itemsContent", &DebugLoginHistoryContent::_itemsContent)
      .Field("_itemTemplate", &DebugLoginHistoryContent::_itemTemplate)
      .Property("IsEmpty", &DebugLoginHistoryContent::IsEmpty)
      .Action("ResetHistory", &DebugLoginHistoryContent::ResetHistory);
}

std::shared_ptr<LoginHistoryTools> DebugLoginHistoryContent::MakeTools() {
  ConnectionManager* connection = LoginServices::Current().connection;
  if (!connection || !connection->Tokens()) return nullptr;
  // A clock set in the login services takes the place of the system one.
  const IWallClock* clock = LoginServices::Current().clock;
  return std::make_shared<LoginHistoryTools>(*connection->Tokens(), *connection,
                                             clock ? *clock : SystemWallClock::Instance(), SystemTimeZone::Instance());
}

void DebugLoginHistoryContent::Init(std::function<void(const LoginHistoryData&)> login) {
  // Tools once made are kept; while there are none, each Init tries again.
  if (!_loginTools) _loginTools = MakeTools();
  _callback = std::move(login);
  FillItems();
  MakeBindReadyAndRebindAll();
}

void DebugLoginHistoryContent::FillItems() {
  // Cleared before the check below, so that without tools or a template the list is empty and
  // IsEmpty is true, with no old rows left.
  AnItemsPanel::ClearContainer(_itemsContent);
  _count = 0;
  if (!_loginTools || !_itemTemplate) return RebindAll();
  for (LoginHistoryData& entry : _loginTools->RestoreHistory()) {
    auto item = AnItemsPanel::SpawnWidget(_itemsContent, _itemTemplate, true);
    if (!item) continue;
    item->Initialize(std::move(entry));
    item->OnDelete = [this](const LoginHistoryData& data) { OnDelete(data); };
    item->OnLogin = [this](const LoginHistoryData& data) { OnLogin(data); };
    item->OnEditName = [this](const LoginHistoryData& data) { OnEdit(data); };
    // Counts only rows that were spawned: three entries of which one gives no widget make 2.
    ++_count;
  }
  RebindAll();
}

void DebugLoginHistoryContent::OnEdit(const LoginHistoryData& item) {
  // No refill is needed: the row that reports the change already holds the new name.
  if (_loginTools) _loginTools->Rename(item);
}

void DebugLoginHistoryContent::OnDelete(const LoginHistoryData& item) {
  if (!_loginTools) return;
  _loginTools->Remove(item);
  FillItems();
}

void DebugLoginHistoryContent::OnLogin(const LoginHistoryData& item) {
  if (_callback) _callback(item);
}

void DebugLoginHistoryContent::ResetHistory() {
  if (!_loginTools) return;
  _loginTools->ResetHistory();
  FillItems();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DebugLoginHistoryContent)
