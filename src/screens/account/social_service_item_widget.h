// SocialServiceItemWidget: one row of the social accounts tab: a social service, whether it is linked (with its
// mail address and when it was linked), and the ways to link, unlink or restore from it. The row acts for the kind
// it shows at the moment of the tap: a row that the list set up again for another service acts for that one.
#pragma once

#include <functional>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "state/social_link_kind.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class SocialManager;

class SocialServiceItemWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SocialServiceItemWidget>& members);

  // Shows the service of the record; a null record changes nothing. The row acts through `social`, the manager of
  // the tab that made it (none once that tab is gone).
  void Init(const Ref<SocialLinkInfo>& service, std::function<SocialManager*()> social);

  IconPreloader::Sprite Icon() const;
  std::string Name() const;
  // The service is not linked yet: no record, or one without an account.
  bool CanLink() const;
  bool CanRestore() const { return !IsWebGlPlayer(); }
  // This client is no browser build.
  static bool IsWebGlPlayer() { return false; }
  bool ShowEmail() const;
  std::string Email() const;
  bool ShowLinkTime() const;
  std::string LinkTime() const;
  bool ShowButtons() const { return !IsWebGlPlayer() || !CanLink(); }
  SocialLinkKind SocialKind() const noexcept { return _linkKind; }
  void SetSocialKind(SocialLinkKind kind);

  void Link();
  void Restore();
  // Asks first; the link goes once the player agrees.
  void Unlink();

 private:
  Ref<SocialLinkInfo> _service;
  std::function<SocialManager*()> _social;
  SocialLinkKind _linkKind = SocialLinkKind::FB;
};

}  // namespace orbisk
