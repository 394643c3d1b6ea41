#include "services/social/browser_network_auth.h"

#include "core/log.h"
#include "protocol/messages.h"
#include "services/percent_encode.h"

namespace orbisk {

namespace {

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

}  // namespace

BrowserNetworkAuth::BrowserNetworkAuth(ISocialRequests& requests, OpenUrl openUrl, Settings settings,
                                       ServerHost serverHost)
    : _requests(requests),
      _openUrl(std::move(openUrl)),
      _settings(std::move(settings)),
      _serverHost(std::move(serverHost)) {}

std::string BrowserNetworkAuth::AuthorizeUrl(const Settings& settings, const std::string& uriWithoutHost,
                                             const std::string& params, const std::string& serverHost) {
  return settings.AuthorizeHost + "/oauth/authorize?client_id=" + PercentEncode(settings.AppId) +
         "&redirect_uri=" + PercentEncode(ReplaceAll(uriWithoutHost, "{0}", serverHost)) +
         "&state=" + PercentEncode(params);
}

void BrowserNetworkAuth::Login(const Lifetime& owner, SocialActionKind kind) {
  if (owner.IsTerminated()) return;
  GetFBRedirectParamsRequest request;
  request.ActionKind = kind;
  _requests.GetFBRedirectParams(request)->Then(owner, [this](const Ref<FBRedirectParamsResponse>& reply) {
    if (!reply) return;
    const auto url = AuthorizeUrl(_settings, reply->UriWithoutHost, reply->Params, _serverHost());
    if (!_openUrl(url)) Log::Warning("The browser could not be started for the network's authorisation");
  });
}

}  // namespace orbisk
