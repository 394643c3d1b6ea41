/*
 * Switches one shared panel between the reply, agreement and testers' login popups, and turns
 * their buttons into a reconnect or a quit. The Show methods check that their popup exists and
 * then go through ShowView, which activates the panel and one view. The popup's content is opened
 * separately by the login root, after the view is up. Retry and quit exclude each other through a
 * single flag.
 */
#include "screens/login/login_popups.h"

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "game/connection_manager.h"
#include "game/game.h"
#include "screens/login/debug_login_content.h"
#include "screens/login/debug_login_history_content.h"
#include "screens/login/license_consent_content.h"
#include "screens/login/login_response_content.h"
#include "screens/login/login_root.h"
#include "screens/login/login_services.h"

namespace orbisk {

void LoginPopups::Describe(engine::Members<LoginPopups>& members) {
  members.Field("loginResponse", &LoginPopups::loginResponse)
      .Field("_debugLoginButton", &LoginPopups::_debugLoginButton)
      .Field("licenseConsentPopup", &LoginPopups::licenseConsentPopup)
      .Field("_debugLoginPopup", &LoginPopups::_debugLoginPopup)
      .Field("_loginHistoryPopup", &LoginPopups::_loginHistoryPopup)
      .Field("responseView", &LoginPopups::responseView)
      .Field("consentView", &LoginPopups::consentView)
      .Property("Title", [](const LoginPopups& self) { return self._popupsTitle; })
      .Property("QuitOnClose", [](const LoginPopups& self) { return self._quitOnClose; })
      .Property("CanRetry", [](const LoginPopups& self) { return !self._quitOnClose; })
      .Action("Retry", &LoginPopups::Retry)
      .Action("Quit", &LoginPopups::Quit)
      .Action("OpenDebugLogin", &LoginPopups::OpenDebugLogin);
}

void LoginPopups::OnCreated() {
  BindableBehaviour::OnCreated();
  // Hidden from the start in any other build than a debug one: the panel takes input as soon as it shows, before
  // its first frame.
  if (_debugLoginButton) _debugLoginButton->SetActive(Game::IsDebug());
  if (!_debugLoginPopup) return;
  // After a login the popup's own object goes off first, then the panel, and only then does the
  // connection start. ShowView switches the popup on again when the testers' login is next asked
  // for.
  _debugLoginPopup->Init([this] {
    _debugLoginPopup->Object().SetActive(false);
    HidePopups();
    if (ConnectionManager* connection = LoginServices::Current().connection) connection->Connect();
  });
}

// Throws when the popup's handle is empty, so callers get a reference they need not test.
LoginResponseContent& LoginPopups::LoginResponse() const {
  if (!loginResponse) throw ObjectDisposedError("The login popups have no reply popup");
  return *loginResponse;
}

LicenseConsentContent& LoginPopups::LicenseConsentPopup() const {
  if (!licenseConsentPopup) throw ObjectDisposedError("The login popups have no agreement popup");
  return *licenseConsentPopup;
}

void LoginPopups::SetPopupsTitle(std::string title) {
  _popupsTitle = std::move(title);
  RaisePropertyChanged("Title");
}

void LoginPopups::ShowView(View view) {
  Object().SetActive(true);
  Object().SetAsLastSibling();
  // The view object takes precedence over the popup's own object, and with neither the view is
  // skipped. For View::Consent the consent object is activated, and the response and testers'
  // login objects are deactivated.
  const auto place = [&](const engine::Handle<engine::SceneObject>& own, engine::Component* popup, View of) {
    engine::SceneObject* shown = own ? own.Get() : popup ? &popup->Object() : nullptr;
    if (shown) shown->SetActive(of == view);
  };
  place(responseView, loginResponse.Get(), View::Response);
  place(consentView, licenseConsentPopup.Get(), View::Consent);
  place({}, _debugLoginPopup.Get(), View::DebugLogin);
  // The history is no view of its own: it starts hidden with each view and is opened afterwards on
  // request.
  if (_loginHistoryPopup) _loginHistoryPopup->Object().SetActive(false);
  RebindAll();
}

void LoginPopups::ShowResponse() {
  // Called only for its check: a missing popup throws here, before the panel is activated, so no
  // empty shade is left over the screen.
  LoginResponse();
  ShowView(View::Response);
}

void LoginPopups::ShowConsent() {
  LicenseConsentPopup();
  ShowView(View::Consent);
}

void LoginPopups::ShowDebugLogin() {
  if (!_debugLoginPopup) throw ObjectDisposedError("The login popups have no testers' login popup");
  ShowView(View::DebugLogin);
}

void LoginPopups::OpenDebugLogin() {
  if (!Game::IsDebug()) return;
  if (auto root = GetComponentInParent<LoginRoot>(engine::Inactive::Include)) root->OpenDebugLogin();
}

void LoginPopups::HidePopups() { Object().SetActive(false); }

bool LoginPopups::IsShown() const { return Object().ActiveSelf(); }

// The reconnect action runs before Connect, so the hint is already scheduled when the connection
// starts. Without a connection the panel is still hidden and the action still runs.
void LoginPopups::TryReconnect(engine::SceneObject* invoker) {
  HidePopups();
  if (invoker && invoker != &Object()) invoker->SetActive(false);
  if (_onReconnectAction) _onReconnectAction();
  if (ConnectionManager* connection = LoginServices::Current().connection) connection->Connect();
}

void LoginPopups::Retry() {
  // Once the popup is set to quit, a retry does nothing, even if its action is still called.
  if (_quitOnClose) return;
  TryReconnect(&Object());
}

// Both properties derive from the one flag, so both are raised; otherwise one button would keep
// its old state.
void LoginPopups::SetQuitOnClose(bool quit) {
  _quitOnClose = quit;
  RaisePropertyChanged("QuitOnClose");
  RaisePropertyChanged("CanRetry");
}

void LoginPopups::Quit() {
  Log::Message("The application quits: the user agreement was not accepted");
  if (const auto& quit = LoginServices::Current().quit) quit();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LoginPopups)
