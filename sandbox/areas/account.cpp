// Registration, login, and the social accounts that sign in to a game account: each social id belongs to one
// account at a time, linking takes it over, and a restore issues the owner's token.
#include <algorithm>
#include <string>

#include "core/errors.h"
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/first_reports.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {

namespace {

constexpr const char* kApiVersion = "1";

// The social-link kinds that the sandbox links, numbered as the client numbers them.
constexpr std::int32_t kNetworkKind = 2;
constexpr std::int32_t kGameCentreKind = 5;
constexpr std::int32_t kPlayGamesKind = 6;

// The player's public social ids follow the account's links.
void ShowSocialIds(CallContext& call, const Account& account, bool push) {
  auto& user = call.World().PlayerOf(account).State->UserInfo;
  user->SocialIds.clear();
  for (const auto& link : account.Social) user->SocialIds.push_back(link.Id);
  if (!push) return;
  SocialIdList list;
  list.SocialIds = user->SocialIds;
  call.Push<push::SocialIdChanged>(list);
}

// The account signed in now, as the store holds it after any change.
Account Current(CallContext& call) {
  const auto id = call.SignedInAccount().Id;
  const auto& accounts = call.World().Accounts().Accounts();
  const auto found = std::ranges::find(accounts, id, &Account::Id);
  if (found == accounts.end()) throw KeyNotFoundError("No account " + std::to_string(id));
  return *found;
}

std::int64_t LinkedAt(const Account& account, std::int32_t kind) {
  const auto found = std::ranges::find(account.Social, kind, &SocialLink::Kind);
  return found == account.Social.end() ? 0 : found->LinkedAt;
}

std::string SocialIdOf(const FBRegistrationRequest& request) { return "fb" + std::string(request.AccessToken); }
std::string SocialIdOf(const GPRegistrationRequest& request) { return "gp" + std::string(request.AccessToken); }
std::string SocialIdOf(const GCRegistrationRequest& request) {
  return request.Data ? "gc" + std::string(request.Data->PlayerId) : std::string("gc");
}

// Who already owns the presented social account, beside the asking player's own dates.
LinkedUserResponse CheckLinked(CallContext& call, const std::string& socialId, std::int32_t kind) {
  LinkedUserResponse reply;
  if (!call.SignedIn()) {
    reply.Result = BoolAcks::Of(false, ErrorMessageId::UnknownUser);
    return reply;
  }
  const Account me = Current(call);
  reply.Result = BoolAcks::Of(true);
  reply.MyDateUserCreated = me.CreatedAt;
  reply.MyDateUserLinked = LinkedAt(me, kind);
  if (const auto owner = call.World().Accounts().FindBySocial(socialId)) {
    const auto& user = call.World().PlayerOf(*owner).State->UserInfo;
    reply.LinkedUser = MakeRef<LinkedUser>();
    reply.LinkedUser->Name = user->UserName;
    reply.LinkedUser->Influence = user->Influence;
    reply.LinkedUser->CitadelLevel = user->CitadelLevel;
    reply.LinkedUser->Kingdom = user->KingdomId;
    reply.LinkedUser->DateUserCreated = owner->CreatedAt;
    const auto link = std::ranges::find(owner->Social, socialId, &SocialLink::Id);
    reply.LinkedUser->DateUserLinked = link == owner->Social.end() ? 0 : link->LinkedAt;
    reply.LinkedUser->UserId = user->UserId;
  }
  return reply;
}

// The signed-in account takes the social account over.
Ref<BoolAck> Link(CallContext& call, const std::string& socialId, std::int32_t kind) {
  if (!call.SignedIn()) return BoolAcks::Of(false, ErrorMessageId::UnknownUser);
  auto& accounts = call.World().Accounts();
  const auto previous = accounts.FindBySocial(socialId);
  accounts.LinkSocial(call.SignedInAccount().Id, {kind, socialId, call.Now().Ticks()});
  if (previous && previous->Id != call.SignedInAccount().Id) {
    if (auto* other = call.World().FindPlayer(previous->Id)) std::erase(other->State->UserInfo->SocialIds, socialId);
  }
  ShowSocialIds(call, Current(call), true);
  return BoolAcks::Of(true);
}

// The token of the game account that the social account signs in to.
RegistrationResponse TokenFor(CallContext& call, const std::string& socialId) {
  RegistrationResponse reply;
  const auto owner = call.World().Accounts().FindBySocial(socialId);
  if (!owner) {
    reply.RegistrationResult = BoolAcks::Of(false, ErrorMessageId::NoSocialLink);
    return reply;
  }
  reply.Token = call.World().Accounts().IssueToken(owner->Id);
  reply.RegistrationResult = BoolAcks::Of(true);
  return reply;
}

Ref<BoolAck> Unlink(CallContext& call, std::int32_t kind) {
  if (!call.SignedIn()) return BoolAcks::Of(false, ErrorMessageId::UnknownUser);
  if (!call.World().Accounts().UnlinkSocial(call.SignedInAccount().Id, kind))
    return BoolAcks::Of(false, ErrorMessageId::NoSocialLink);
  ShowSocialIds(call, Current(call), true);
  return BoolAcks::Of(true);
}

// The three requests of one kind of social account, which all present the same proof of identity.
template <class Check, class Linking, class Token>
void OnSocialKind(HandlerTable& table, std::int32_t kind) {
  using Request = typename Check::RequestType;
  table.On<Check>(
      [kind](CallContext& call, const Request& request) { return CheckLinked(call, SocialIdOf(request), kind); });
  table.On<Linking>(
      [kind](CallContext& call, const Request& request) { return Link(call, SocialIdOf(request), kind); });
  table.On<Token>([](CallContext& call, const Request& request) { return TokenFor(call, SocialIdOf(request)); });
}

// The reply of a successful sign-in, whichever way the player came.
LoginResponse SignedIn(CallContext& call, const Account& account) {
  LoginResponse reply;
  // During a maintenance every login is refused until its end; a redirect sends the player to another server.
  if (call.World().UnderMaintenance()) {
    reply.LoginResult = BoolAcks::Of(false, ErrorMessageId::ServerMaintenance);
    reply.ServerMaintenanceEndTicksUtc = call.World().ServerMaintenance()->End.Ticks();
    return reply;
  }
  if (call.World().TakeRedirect(account.Id)) {
    reply.LoginResult = BoolAcks::Of(true);
    reply.RedirectHost = call.World().Redirect();
    return reply;
  }
  call.SignIn(account);
  // What others read of the player, the player's own profile included, has the player signed in from now.
  if (auto& player = call.CurrentPlayer(); player.State && player.State->UserInfo)
    player.State->UserInfo->LastLoginTimeUtcTicks = call.Now().Ticks();
  ShowSocialIds(call, account, false);
  const auto& gameData = call.World().GameData();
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
  const auto signIn =
      call.World().Accounts().SignInByIdentity(std::string(provider) + ":" + player, language, call.Now().Ticks());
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
    if (call.World().UnderMaintenance()) {
      RegistrationResponse refused;
      refused.RegistrationResult = BoolAcks::Of(false, ErrorMessageId::ServerMaintenance);
      refused.ServerMaintenanceEndTicksUtc = call.World().ServerMaintenance()->End.Ticks();
      return refused;
    }
    const auto registered = call.World().Accounts().Register(request.UserName, request.Language, call.Now().Ticks());
    if (call.World().WritesAllianceReports()) {
      Outbox quiet;
      FirstReports::WriteNewPlayer(call.World(), call.World().PlayerOf(registered.Account), quiet);
    }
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

  OnSocialKind<rpc::CheckFBLinkedAccounts, rpc::LinkFB, rpc::GetLoginTokenForFBUser>(table, kNetworkKind);
  OnSocialKind<rpc::CheckGPLinkedAccounts, rpc::LinkGP, rpc::GetLoginTokenForGPUser>(table, kPlayGamesKind);
  OnSocialKind<rpc::CheckGCLinkedAccounts, rpc::LinkGC, rpc::GetLoginTokenForGCUser>(table, kGameCentreKind);
  table.On<rpc::RemoveSocialAccount>([](CallContext& call, const RemoveSocialAccountRequest& request) {
    return Unlink(call, request.SocialLinkKind);
  });
  table.On<rpc::UnlinkSocialAccount>([](CallContext& call, const SocialId& request) {
    if (!call.SignedIn()) return BoolAcks::Of(false, ErrorMessageId::UnknownUser);
    const Account me = Current(call);
    const auto link = std::ranges::find(me.Social, std::string(request.Id), &SocialLink::Id);
    if (link == me.Social.end()) return BoolAcks::Of(false, ErrorMessageId::NoSocialLink);
    return Unlink(call, link->Kind);
  });
  table.On<rpc::GetLinkedSocialAccounts>([](CallContext& call, const Void&) {
    LinkedSocialAccounts reply;
    if (!call.SignedIn()) return reply;
    for (const auto& link : Current(call).Social) {
      auto info = MakeRef<SocialLinkInfo>();
      info->SocialAccountId = link.Id;
      info->LinkedAtUTC = link.LinkedAt;
      info->SocialLinkKindId = link.Kind;
      reply.SocialAccsList.push_back(info);
    }
    return reply;
  });
  // The player's own lines leave every chat room; what others said stays.
  table.On<rpc::RemoveUserMessagesFromAllChats>([](CallContext& call, const Void&) {
    if (!call.SignedIn()) return BoolAcks::Of(false, ErrorMessageId::UnknownUser);
    call.World().Chat().RemoveLinesOf(call.CurrentPlayer().Account.Id);
    return BoolAcks::Of(true);
  });
  // The device's push registration is kept on the player; the sandbox sends no notifications.
  table.On<rpc::RegisterDeviceData>([](CallContext& call, const DeviceData& data) {
    if (call.SignedIn()) call.CurrentPlayer().Device = MakeRef<DeviceData>(data);
    return Void{};
  });
}

}  // namespace orbisk::sandbox
