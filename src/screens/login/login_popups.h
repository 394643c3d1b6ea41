// LoginPopups: the login screen's own panel of popups over a shade: the login-reply popup and the user-agreement
// popup under one shared title. Showing either activates the whole panel; hiding the panel hides both. The retry
// button hides the panel and itself, runs the reconnect action (the hint turns again) and connects anew. After a
// refusal that ends the application, the popup's one button quits instead.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class LicenseConsentContent;
class LoginResponseContent;

class LoginPopups : public BindableBehaviour {
 public:
  static void Describe(engine::Members<LoginPopups>& members);

  engine::Handle<LoginResponseContent> loginResponse;
  engine::Handle<LicenseConsentContent> licenseConsentPopup;
  // The two views that the popups live in, with their own buttons; the popups' own objects when empty.
  engine::Handle<engine::SceneObject> responseView, consentView;

  LoginResponseContent& LoginResponse() const;
  LicenseConsentContent& LicenseConsentPopup() const;
  const std::string& PopupsTitle() const noexcept { return _popupsTitle; }
  void SetPopupsTitle(std::string title);

  void SetReconnectAction(std::function<void()> action) { _onReconnectAction = std::move(action); }
  // The panel and its popups on, with the one given shown and the other hidden.
  void ShowResponse();
  void ShowConsent();
  void HidePopups();
  bool IsShown() const;
  // Hides the panel and `invoker` (when it is not the panel itself), runs the reconnect action and connects anew.
  void TryReconnect(engine::SceneObject* invoker);
  // The retry button's action.
  void Retry();
  // The popup shows an error after which the application ends: its button quits.
  void SetQuitOnClose(bool quit);
  // Shows one view and hides the other.
  void ShowView(bool response);
  bool QuitOnClose() const noexcept { return _quitOnClose; }
  void Quit();

 private:
  std::string _popupsTitle;
  std::function<void()> _onReconnectAction;
  bool _quitOnClose = false;
};

}  // namespace orbisk
