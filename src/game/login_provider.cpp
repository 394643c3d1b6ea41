#include "game/login_provider.h"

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

LoginProviderBase::ReplyTask LoginProviderBase::PlainLogin(const Context& context) {
  auto request = MakeRef<LoginRequest>();
  request->Token = context.Connection->LoginToken().value_or("");
  request->ClientVersion = context.ClientVersion;
  return context.Rpc->Login(request);
}

}  // namespace orbisk
