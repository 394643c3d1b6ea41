// DebugLoginHistoryItem: one row of the login history. Its name is edited in place; the token shows masked.
#pragma once

#include <functional>
#include <string>

#include "game/login_history_tools.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class DebugLoginHistoryItem : public BindableBehaviour {
 public:
  using Handler = std::function<void(const LoginHistoryData&)>;
  static void Describe(engine::Members<DebugLoginHistoryItem>& members);

  void Initialize(LoginHistoryData item);
  const LoginHistoryData& Item() const noexcept { return _item; }
  std::string Name() const { return _item.Name; }
  // A changed name is kept in the history at once.
  void SetName(std::string name);

  void DeleteItem();
  void Login();
  void OnEdit();

  Handler OnEditName, OnDelete, OnLogin;

 private:
  LoginHistoryData _item;
};

}  // namespace orbisk
