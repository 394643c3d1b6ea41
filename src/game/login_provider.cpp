#include "game/login_provider.h"

#include "game/i_connection.h"
#include "net/action_service_client.h"
#include "protocol/messages.h"

namespace orbisk {

LoginProvider::ReplyTask LoginProvider::PlainLogin(const Context& context) {
  auto request = MakeRef<LoginRequest>();
  request->Token = context.Connection->LoginToken().value_or("");
  request->ClientVersion = context.ClientVersion;
  return context.Rpc->Login(request);
}

}  // namespace orbisk
