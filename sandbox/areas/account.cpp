// Registration and login.
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {

namespace {

constexpr const char* kApiVersion = "1";

// The reply of a successful sign-in, whichever way the player came.
LoginResponse SignedIn(CallContext& call, const Account& account) {
  call.SignIn(account);
  const auto& gameData = call.World().GameData();
  LoginResponse reply;
  reply.LoginResult = BoolAcks::Of(true);
  reply.MyUserId = MakeRef<UserId>();
  reply.MyUserId->Id = account.Id;
  reply.ServerVersion = MakeRef<ServerVersion>();
  reply.ServerVersion->GDVersion = gameData.Version();
  reply.ServerVersion->ApiVersion = kApiVersion;
  if (call.World().GrantsCheats()) reply.ServerVersion->Capabilities.push_back("CHEATS");
  if (!call.World().GameDataUrl().empty()) reply.ServerVersion->GDPath = call.World().GameDataUrl();
  reply.UserInfo = MakeRef<UserInfo>();
  reply.UserInfo->GDVersion = gameData.Version();
  reply.UserInfo->KingdomLevel = gameData.Level();
  if (const std::int32_t agreement = call.World().AgreementVersion(); agreement > 0) {
    reply.LicenseAgreementVersion = MakeRef<LicenseAgreementVersion>();
    reply.LicenseAgreementVersion->Current = agreement;
    reply.LicenseAgreementVersion->LastApprovedByUser = account.ApprovedAgreement;
  }
  return reply;
}

// A launcher or page login: the host's identity stands for an account of its own, and the reply issues that
// account's game token. The sandbox trusts any identity that names a player and carries a key; it checks nothing
// further, for it has no launcher or page to ask.
LoginResponse IdentityLogin(CallContext& call, std::string_view provider, int32_t providerKind,
                            const std::string& player, const std::string& key, const std::string& language) {
  LoginResponse reply;
  if (player.empty() || key.empty()) {
    reply.LoginResult = BoolAcks::Of(false, ErrorMessageId::UnknownUser);
    return reply;
  }
  const auto signIn = call.World().Accounts().SignInByIdentity(std::string(provider) + ":" + player, language);
  reply = SignedIn(call, signIn.Issued.Account);
  reply.RespData = MakeRef<SideClientLoginResponseData>();
  reply.RespData->SideClientProviderKind = providerKind;
  reply.RespData->AlreadyRegistered = signIn.AlreadyRegistered;
  reply.RespData->CnLoginResponseData = MakeRef<CnLoginResponseData>();
  reply.RespData->CnLoginResponseData->LoginToken = signIn.Issued.Token;
  return reply;
}

template <class Request>
LoginResponse PageLogin(CallContext& call, std::string_view provider, int32_t providerKind, const Request& request) {
  return IdentityLogin(call, provider, providerKind, std::string(request.UserId), std::string(request.AuthKey),
                       std::string(request.Language));
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Account) {
  table.On<rpc::Register>([](CallContext& call, const RegistrationRequest& request) {
    const auto registered = call.World().Accounts().Register(request.UserName, request.Language);
    RegistrationResponse reply;
    reply.Token = registered.Token;
    reply.RegistrationResult = BoolAcks::Of(true);
    return reply;
  });

  table.On<rpc::Login>([](CallContext& call, const LoginRequest& request) {
    LoginResponse reply;
    const auto account = call.World().Accounts().FindByToken(request.Token);
    if (!account) {
      reply.LoginResult = BoolAcks::Of(false, ErrorMessageId::InvalidLoginToken);
      return reply;
    }
    return SignedIn(call, *account);
  });

  // Only the version in force can be accepted, by a player who is signed in.
  table.On<rpc::ApproveLicenseAgreement>([](CallContext& call, const ApproveLicenseAgreementRequest& request) {
    if (!call.SignedIn()) return BoolAcks::Of(false, ErrorMessageId::UnknownUser);
    if (request.Version != call.World().AgreementVersion() || request.Version <= 0)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    call.World().Accounts().ApproveAgreement(call.SignedInAccount().Id, request.Version);
    return BoolAcks::Of(true);
  });

  table.On<rpc::LoginWithCnClient>([](CallContext& call, const CnLoginRequest& request) {
    return IdentityLogin(call, "launcher", 1, std::string(request.CnUserId), std::string(request.OTPHash),
                         std::string(request.Language));
  });
  table.On<rpc::LoginWithCnWebGLClient>([](CallContext& call, const PalvWebGLAuthorizationRequest& request) {
    return PageLogin(call, "portal", 2, request);
  });
  table.On<rpc::LoginWithOKWebGLClient>(
      [](CallContext& call, const OKWebGLAuthorizationRequest& request) { return PageLogin(call, "ok", 3, request); });
  table.On<rpc::LoginWithVKWebGLClient>(
      [](CallContext& call, const VKWebGLAuthorizationRequest& request) { return PageLogin(call, "vk", 4, request); });
  table.On<rpc::LoginWithFBWebGLClient>([](CallContext& call, const FBWebGLAuthorizationRequest& request) {
    const std::string token(request.AccessToken);
    return IdentityLogin(call, "fb", 5, token, token, std::string(request.Language));
  });
}

}  // namespace orbisk::sandbox
