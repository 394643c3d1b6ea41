#include "screens/login/login_popups.h"

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "game/connection_manager.h"
#include "screens/login/license_consent_content.h"
#include "screens/login/login_response_content.h"
#include "screens/login/login_services.h"

namespace orbisk {

void LoginPopups::Describe(engine::Members<LoginPopups>& members) {
  members.Field("loginResponse", &LoginPopups::loginResponse)
      .Field("licenseConsentPopup", &LoginPopups::licenseConsentPopup)
      .Property("Title", [](const LoginPopups& self) { return self._popupsTitle; })
      .Property("QuitOnClose", [](const LoginPopups& self) { return self._quitOnClose; })
      .Property("CanRetry", [](const LoginPopups& self) { return !self._quitOnClose; })
      .Action("Retry", &LoginPopups::Retry)
      .Action("Quit", &LoginPopups::Quit);
}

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

void LoginPopups::ShowResponse() {
  Object().SetActive(true);
  Object().SetAsLastSibling();
  if (licenseConsentPopup) licenseConsentPopup->Object().SetActive(false);
  LoginResponse().Object().SetActive(true);
  RebindAll();
}

void LoginPopups::ShowConsent() {
  Object().SetActive(true);
  Object().SetAsLastSibling();
  if (loginResponse) loginResponse->Object().SetActive(false);
  LicenseConsentPopup().Object().SetActive(true);
  RebindAll();
}

void LoginPopups::HidePopups() { Object().SetActive(false); }

bool LoginPopups::IsShown() const { return Object().ActiveSelf(); }

void LoginPopups::TryReconnect(engine::SceneObject* invoker) {
  HidePopups();
  if (invoker && invoker != &Object()) invoker->SetActive(false);
  if (_onReconnectAction) _onReconnectAction();
  if (ConnectionManager* connection = LoginServices::Current().connection) connection->Connect();
}

void LoginPopups::Retry() {
  if (_quitOnClose) return;
  TryReconnect(&Object());
}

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
