#include "app/identity_login_provider.h"

#include "core/enum_names.h"
#include "core/log.h"
#include "game/i_connection.h"
#include "net/action_service_client.h"
#include "protocol/messages.h"
#include "services/social/launcher_login.h"

namespace orbisk {
namespace {

// The page logins share their fields; only the request's type differs.
template <class Request>
Ref<Request> PageRequest(const IIFrameParameters& page, const LoginProviderBase::Context& context) {
  auto request = MakeRef<Request>();
  request->UserId = page.UserId();
  request->AuthKey = page.AuthKey();
  request->ApiId = page.AppId();
  request->Language = page.Language();
  request->ClientVersion = context.ClientVersion;
  return request;
}

const CnLoginResponseData* IssuedToken(const LoginResponse& reply) {
  return reply.RespData && reply.RespData->CnLoginResponseData ? reply.RespData->CnLoginResponseData.Get() : nullptr;
}

}  // namespace

LoginProviderBase::ReplyTask IdentityLoginProvider::Login(const Context& context) {
  if (context.Connection->LoginToken().value_or("") != _loginTokenDefault) return PlainLogin(context);
  auto result = PromiseTask<Ref<LoginResponse>>::Create(context.Dispatcher);
  const bool keepsRefusals = KeepsRefusals();
  const bool countsLinks = CountsLinks();
  SendIdentity(context)->Then(
      context.Owner, [result, keepsRefusals, countsLinks, context](const Ref<LoginResponse>& reply) {
        const bool success = reply && reply->LoginResult && reply->LoginResult->Result;
        if (!success && !keepsRefusals) {
          const auto error = reply && reply->LoginResult ? reply->LoginResult->ErrorMessageId : ErrorMessageId::Empty;
          Log::Warning("The identity login was refused (" + std::string(EnumName(error)) + ")");
          if (context.ShowError) context.ShowError(error);
          result->Resolve(nullptr);
          return;
        }
        if (const auto* issued = reply ? IssuedToken(*reply) : nullptr; issued && !issued->LoginToken.empty()) {
          context.Connection->SetLoginToken(std::string(issued->LoginToken));
        }
        if (countsLinks && reply) {
          Call1LinkStatistics(reply->RespData && reply->RespData->AlreadyRegistered,
                              reply->MyUserId ? reply->MyUserId->Id : 0);
        }
        result->Resolve(reply);
      });
  return result;
}

std::unique_ptr<LoginProviderBase> IdentityLoginProvider::For(const PalvCTools* launcher, const IIFrameParameters* page,
                                                              engine::PreferenceStore& prefs,
                                                              std::function<std::string()> accessToken) {
  if (launcher && launcher->Argument(PalvCTools::kUserId) && launcher->Argument(PalvCTools::kToken)) {
    return std::make_unique<PalvCLoginProvider>(*launcher, prefs);
  }
  if (!page) return nullptr;
  switch (SocialNetworkName::Parse(page->SocialId())) {
    case SocialNetwork::Cindral: return std::make_unique<CindralWebLoginProvider>(*page);
    case SocialNetwork::Ok: return std::make_unique<OKLoginProvider>(*page);
    case SocialNetwork::Vk: return std::make_unique<VKLoginProvider>(*page);
    case SocialNetwork::Fb: return std::make_unique<FBLoginProvider>(*page, std::move(accessToken));
    case SocialNetwork::PalvC:
    case SocialNetwork::None: return nullptr;
  }
  return nullptr;
}

LoginProviderBase::ReplyTask PalvCLoginProvider::SendIdentity(const Context& context) {
  return context.Rpc->LoginWithCnClient(
      MakeRef<CnLoginRequest>(_launcher.GetLoginRequest(*context.ClientVersion, context.Language, _prefs)));
}

LoginProviderBase::ReplyTask PageLoginProvider::SendIdentity(const Context& context) {
  switch (_network) {
    case SocialNetwork::Ok:
      return context.Rpc->LoginWithOKWebGLClient(PageRequest<OKWebGLAuthorizationRequest>(_page, context));
    case SocialNetwork::Vk:
      return context.Rpc->LoginWithVKWebGLClient(PageRequest<VKWebGLAuthorizationRequest>(_page, context));
    default: return context.Rpc->LoginWithCnWebGLClient(PageRequest<PalvWebGLAuthorizationRequest>(_page, context));
  }
}

LoginProviderBase::ReplyTask FBLoginProvider::SendIdentity(const Context& context) {
  auto request = MakeRef<FBWebGLAuthorizationRequest>();
  request->AccessToken = _accessToken ? _accessToken() : std::string();
  request->Language = _page.Language();
  request->ClientVersion = context.ClientVersion;
  return context.Rpc->LoginWithFBWebGLClient(request);
}

}  // namespace orbisk
