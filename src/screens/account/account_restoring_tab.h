// AccountRestoringTab: plays a game account that a social account is linked to, on this device: the sign-in, the
// server's token for that account, and a restart into it.
#pragma once

#include "state/social_link_kind.h"
#include "ui/tab.h"

namespace orbisk {

class AccountRestoringTab : public Tab {
 public:
  static void Describe(engine::Members<AccountRestoringTab>& members);

  bool IsLinking() const noexcept { return _linking; }
  void RestoreFromSocialPlatform();
  void RestoreFromFB();
  void ProcessRestoring(SocialLinkKind kind);
  void LoginResponce(bool loggedIn);
  // The VK account is not offered here.
  void RestoreFromVK() {}

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  bool _linking = false;
};

}  // namespace orbisk
