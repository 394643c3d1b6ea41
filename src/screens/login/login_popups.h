// LoginPopups: the login screen's own panel of popups over a shade, under one shared title: the login reply, the
// user agreement, the testers' login and its history, and (in debug builds only) the button that opens the testers'
// login. Showing any of them activates the whole panel; hiding the panel hides them all. The retry button hides the
// panel and itself, runs the reconnect action (the hint turns again) and connects anew. After a refusal that ends
// the application, the popup's one button quits instead. A login from the testers' popup hides it and the panel
// and connects.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class DebugLoginContent;
class DebugLoginHistoryContent;
class LicenseConsentContent;
class LoginResponseContent;

class LoginPopups : public BindableBehaviour {
 public:
  static void Describe(engine::Members<LoginPopups>& members);

  engine::Handle<LoginResponseContent> loginResponse;
  engine::Handle<engine::SceneObject> _debugLoginButton;
  engine::Handle<LicenseConsentContent> licenseConsentPopup;
  engine::Handle<DebugLoginContent> _debugLoginPopup;
  engine::Handle<DebugLoginHistoryContent> _loginHistoryPopup;
  // The two views that the popups live in, with their own buttons; the popups' own objects when empty.
  engine::Handle<engine::SceneObject> responseView, consentView;

  LoginResponseContent& LoginResponse() const;
  LicenseConsentContent& LicenseConsentPopup() const;
  engine::SceneObject* DebugLoginButton() const { return _debugLoginButton.Get(); }
  DebugLoginContent* DebugLoginPopup() const { return _debugLoginPopup.Get(); }
  DebugLoginHistoryContent* LoginHistoryPopup() const { return _loginHistoryPopup.Get(); }
  const std::string& PopupsTitle() const noexcept { return _popupsTitle; }
  void SetPopupsTitle(std::string title);

  void SetReconnectAction(std::function<void()> action) { _onReconnectAction = std::move(action); }
  // The panel on, with the popup named shown and the others hidden.
  void ShowResponse();
  void ShowConsent();
  void ShowDebugLogin();
  void HidePopups();
  bool IsShown() const;
  // Hides the panel and `invoker` (when it is not the panel itself), runs the reconnect action and connects anew.
  void TryReconnect(engine::SceneObject* invoker);
  // The retry button's action.
  void Retry();
  // The popup shows an error after which the application ends: its button quits.
  void SetQuitOnClose(bool quit);
  bool QuitOnClose() const noexcept { return _quitOnClose; }
  void Quit();
  // The debug-login button's action: the login root's testers' login, in a debug build only.
  void OpenDebugLogin();

 protected:
  void OnCreated() override;

 private:
  enum class View { Response, Consent, DebugLogin };
  // The panel on, the view named shown and the others (and the history) hidden.
  void ShowView(View view);

  std::string _popupsTitle;
  std::function<void()> _onReconnectAction;
  bool _quitOnClose = false;
};

}  // namespace orbisk
