// AccountMenuTab: the account window's short way to keep the game account: why to link it, and the doors to the
// linking and the restoring windows.
#pragma once

#include <any>
#include <string>

#include "ui/tab.h"

namespace orbisk {

class AccountMenuTab : public Tab {
 public:
  static void Describe(engine::Members<AccountMenuTab>& members);

  static std::string TitleDescription();
  // Opens the window that holds the tab, on it.
  void Open() { Tab::Open(); }
  void OpenLinkAccountMenu();
  void OpenRestoreAccountMenu();

 protected:
  void ActivateCore(const std::any& data) override;
};

}  // namespace orbisk
