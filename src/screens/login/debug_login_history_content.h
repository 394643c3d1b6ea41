// DebugLoginHistoryContent: the earlier logins, latest first, each with its name (which the tester may change),
// masked token, host and time, and the ways to log in with it again or delete it; and the way to clear the list.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "game/login_history_tools.h"
#include "screens/login/login_popup_content.h"

namespace orbisk {

class DebugLoginHistoryItem;

class DebugLoginHistoryContent : public LoginPopupContent {
 public:
  static void Describe(engine::Members<DebugLoginHistoryContent>& members);

  engine::Handle<engine::SceneObject> _itemsContent;
  engine::Handle<DebugLoginHistoryItem> _itemTemplate;

  // The history of the login screen's connection; none while there is no connection or token store.
  static std::shared_ptr<LoginHistoryTools> MakeTools();

  void Init(std::function<void(const LoginHistoryData&)> login);
  void FillItems();
  void OnEdit(const LoginHistoryData& item);
  void OnDelete(const LoginHistoryData& item);
  void OnLogin(const LoginHistoryData& item);
  void ResetHistory();
  bool IsEmpty() const noexcept { return _count == 0; }

 private:
  std::shared_ptr<LoginHistoryTools> _loginTools;
  std::function<void(const LoginHistoryData&)> _callback;
  std::size_t _count = 0;
};

}  // namespace orbisk
