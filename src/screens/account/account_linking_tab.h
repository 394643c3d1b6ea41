// AccountLinkingTab: ties the game account to the phone platform's game account or the social network. A link first
// asks the server who already owns the social account; another player's ownership opens the conflict popup, else
// the account is linked. A busy indicator shows while a sign-in, check or link runs, and comes down when any of
// them fails.
#pragma once

#include "state/social_link_kind.h"
#include "ui/tab.h"

namespace orbisk {

class SocialManager;

class AccountLinkingTab : public Tab {
 public:
  static void Describe(engine::Members<AccountLinkingTab>& members);

  bool IsLinking() const noexcept { return _linking; }
  void LinkToFB();
  void UnlinkFB();
  void LinkToSocialPlatforms();
  void UnlinkSocialPlatforms();
  void LoginResponce(bool loggedIn);
  // The VK account is not offered here.
  void LinkToVK() {}
  void UnlinkVK() {}

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  SocialManager& Social() const;
  void SignInAndLink(SocialLinkKind kind);
  void ProcessLinking(SocialLinkKind kind);
  void SetLinking(bool linking);

  bool _linking = false;
};

}  // namespace orbisk
