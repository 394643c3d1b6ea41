// Lets the PC build authorise the social network in the system browser: the game server prepares a redirect, and
// the network's authorisation page, opened in the browser, returns there. The token then arrives as a push, which
// the social manager above handles.
#pragma once

#include <functional>
#include <string>

#include "core/lifetime.h"
#include "protocol/forward.h"
#include "services/social/social_provider.h"

namespace orbisk {

class BrowserNetworkAuth {
 public:
  struct Settings {
    // The network's authorisation host, e.g. "https://auth.network.example".
    std::string AuthorizeHost;
    // The application's id with the network.
    std::string AppId;
  };
  using OpenUrl = std::function<bool(const std::string& url)>;
  using ServerHost = std::function<std::string()>;

  BrowserNetworkAuth(ISocialRequests& requests, OpenUrl openUrl, Settings settings, ServerHost serverHost);

  // Asks the server for the redirect of `kind`, then opens the authorisation page; nothing when `owner` ends first.
  void Login(const Lifetime& owner, SocialActionKind kind);

  // The page's address: the redirect with every "{0}" replaced by the game-server host. Values are
  // percent-encoded.
  static std::string AuthorizeUrl(const Settings& settings, const std::string& uriWithoutHost,
                                  const std::string& params, const std::string& serverHost);

 private:
  ISocialRequests& _requests;
  OpenUrl _openUrl;
  Settings _settings;
  ServerHost _serverHost;
};

}  // namespace orbisk
