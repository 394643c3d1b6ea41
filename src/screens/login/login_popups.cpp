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
      .Field("responseView", &LoginPopups::responseView)
      .Field("consentView", &LoginPopups::consentView)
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

void LoginPopups::ShowView(bool response) {
  Object().SetActive(true);
  Object().SetAsLastSibling();
  auto view = [](const engine::Handle<engine::SceneObject>& own, engine::Component* popup) -> engine::SceneObject* {
    if (own) return own.Get();
    return popup ? &popup->Object() : nullptr;
  };
  if (auto* shown = view(response ? responseView : consentView,
                         response ? static_cast<engine::Component*>(loginResponse.Get()) : licenseConsentPopup.Get()))
    shown->SetActive(true);
  if (auto* hidden = view(response ? consentView : responseView,
                          response ? static_cast<engine::Component*>(licenseConsentPopup.Get()) : loginResponse.Get()))
    hidden->SetActive(false);
  RebindAll();
}

void LoginPopups::ShowResponse() {
  LoginResponse();
  ShowView(true);
}

void LoginPopups::ShowConsent() {
  LicenseConsentPopup();
  ShowView(false);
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
