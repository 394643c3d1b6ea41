// Registration and login.
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {

namespace {

constexpr const char* kApiVersion = "1";

Ref<BoolAck> Ack(bool result, ErrorMessageId error = ErrorMessageId::Empty) {
  auto ack = MakeRef<BoolAck>();
  ack->Result = result;
  ack->ErrorMessageId = error;
  return ack;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Account) {
  table.On<rpc::Register>([](CallContext& call, const RegistrationRequest& request) {
    const auto registered = call.World().Accounts().Register(request.UserName, request.Language);
    RegistrationResponse reply;
    reply.Token = registered.Token;
    reply.RegistrationResult = Ack(true);
    return reply;
  });

  table.On<rpc::Login>([](CallContext& call, const LoginRequest& request) {
    LoginResponse reply;
    const auto account = call.World().Accounts().FindByToken(request.Token);
    if (!account) {
      reply.LoginResult = Ack(false, ErrorMessageId::InvalidLoginToken);
      return reply;
    }
    call.SignIn(*account);
    const auto& gameData = call.World().GameData();
    reply.LoginResult = Ack(true);
    reply.MyUserId = MakeRef<UserId>();
    reply.MyUserId->Id = account->Id;
    reply.ServerVersion = MakeRef<ServerVersion>();
    reply.ServerVersion->GDVersion = gameData.Version();
    reply.ServerVersion->ApiVersion = kApiVersion;
    if (!call.World().GameDataUrl().empty()) reply.ServerVersion->GDPath = call.World().GameDataUrl();
    reply.UserInfo = MakeRef<UserInfo>();
    reply.UserInfo->GDVersion = gameData.Version();
    reply.UserInfo->KingdomLevel = gameData.Level();
    return reply;
  });
}

}  // namespace orbisk::sandbox
