/*
 * Builds the registration and login requests and passes the outcomes of an attempt on to the
 * actions given to Init. The request builders are static and work from the Context alone, so they
 * do not depend on Init. A plain login goes from PlainLogin through GetLoginRequest to the RPC
 * client, and its reply returns as a task that is not judged here.
 */
#include "game/login_provider.h"

#include <utility>

#include "game/i_connection.h"
#include "net/action_service_client.h"
#include "protocol/api_version_provider.h"
#include "protocol/messages.h"

namespace orbisk {

std::unique_ptr<LoginProviderBase> LoginProviderBase::GetLoginProvider() {
  return std::make_unique<DefaultLoginProvider>();
}

Ref<ClientVersionRequest> LoginProviderBase::GetClientVersion(const std::string& appVersion) {
  auto version = MakeRef<ClientVersionRequest>();
  version->ApiVersion = std::string(ApiVersionProvider::ApiVersion);
  version->Platform = std::string(GetClientPlatform());
  version->ClientVersion = appVersion;
  return version;
}

void LoginProviderBase::Init(IConnection* connectionManager, LoginFailedAction onLoginFailed,
                             ConnectionFailAction onConnectionFail, ConnectionFindedAction onConnectionFinded,
                             RedirectAction onRedirect) {
  // Kept as a plain pointer and not owned; ConnectionManager() is null until this call. A second
  // Init replaces the manager and all four actions.
  _connectionManager = connectionManager;
  _onLoginFailed = std::move(onLoginFailed);
  _onConnectionFail = std::move(onConnectionFail);
  _onConnectionFinded = std::move(onConnectionFinded);
  _onRedirect = std::move(onRedirect);
}

void LoginProviderBase::ReportLoginFailed(const Ref<LoginResponse>& response) const {
  // Calling an empty std::function throws, so each report checks first; before Init the reports do
  // nothing.
  if (_onLoginFailed) _onLoginFailed(response);
}

void LoginProviderBase::ReportConnectionFail(ErrorMessageId reason) const {
  if (_onConnectionFail) _onConnectionFail(reason);
}

void LoginProviderBase::ReportConnectionFinded(bool fromPing) const {
  if (_onConnectionFinded) _onConnectionFinded(fromPing);
}

void LoginProviderBase::ReportRedirect(const std::string& host) const {
  if (_onRedirect) _onRedirect(host);
}

Ref<RegistrationRequest> LoginProviderBase::GetRegistartionRequest(const Context& context, std::string userName) {
  auto request = MakeRef<RegistrationRequest>();
  request->UserName = std::move(userName);
  request->Language = context.Language;
  request->ClientVersion = context.ClientVersion;
  return request;
}

Ref<LoginRequest> LoginProviderBase::GetLoginRequest(const Context& context) {
  auto request = MakeRef<LoginRequest>();
  // Read when the request is built, not when the context is, so a token stored in between is the
  // one sent. Without a stored token an empty string goes out.
  request->Token = context.Connection->LoginToken().value_or("");
  request->ClientVersion = context.ClientVersion;
  return request;
}

LoginProviderBase::ReplyTask LoginProviderBase::PlainLogin(const Context& context) {
  return context.Rpc->Login(GetLoginRequest(context));
}

}  // namespace orbisk
