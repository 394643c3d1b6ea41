// The login providers of the builds that a launcher or a web page starts: while the stored token is the marker
// (LoginProviderBase::DefaultLoginToken), they log in with the identity that the host hands over and store the game's
// token from the reply, so that later attempts log in with that token like the phone build.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_provider.h"
#include "services/social/page_parameters.h"

namespace orbisk {

class IIFrameParameters;
class PalvCTools;
namespace engine {
class PreferenceStore;
}

class IdentityLoginProvider : public LoginProviderBase {
 public:
  ReplyTask Login(const Context& context) final;

  // The provider that the host of this run asks for: the launcher's when its player id and token are given, else
  // the hosting page's network when one is named; none for the stored-token login. `accessToken` serves the
  // network page's login.
  static std::unique_ptr<LoginProviderBase> For(const PalvCTools* launcher, const IIFrameParameters* page,
                                                engine::PreferenceStore& prefs,
                                                std::function<std::string()> accessToken);

 protected:
  // The identity login's request.
  virtual ReplyTask SendIdentity(const Context& context) = 0;
  // A refused reply is judged like a plain login's instead of being shown and dropped.
  virtual bool KeepsRefusals() const { return false; }
  // A successful identity login tells the link statistics whether the account existed.
  virtual bool CountsLinks() const { return true; }
};

// The publisher's PC launcher.
class PalvCLoginProvider final : public IdentityLoginProvider {
 public:
  // Both must outlive the provider; a host that the launcher names is stored in `prefs` as the one to connect to.
  PalvCLoginProvider(const PalvCTools& launcher, engine::PreferenceStore& prefs) : _launcher(launcher), _prefs(prefs) {}

 protected:
  ReplyTask SendIdentity(const Context& context) override;
  bool KeepsRefusals() const override { return true; }
  bool CountsLinks() const override { return false; }

 private:
  const PalvCTools& _launcher;
  engine::PreferenceStore& _prefs;
};

// A portal or network page; `network` names the request it sends (the two portals share one).
class PageLoginProvider : public IdentityLoginProvider {
 public:
  // The page's parameters must outlive the provider.
  PageLoginProvider(SocialNetwork network, const IIFrameParameters& page) : _network(network), _page(page) {}
  SocialNetwork Network() const noexcept { return _network; }

 protected:
  ReplyTask SendIdentity(const Context& context) override;

 private:
  SocialNetwork _network;
  const IIFrameParameters& _page;
};

class CindralWebLoginProvider final : public PageLoginProvider {
 public:
  explicit CindralWebLoginProvider(const IIFrameParameters& page) : PageLoginProvider(SocialNetwork::Cindral, page) {}
};

// The partner portal, which shares the publisher portal's request.
class WendleLoginProvider final : public PageLoginProvider {
 public:
  explicit WendleLoginProvider(const IIFrameParameters& page) : PageLoginProvider(SocialNetwork::Cindral, page) {}

 protected:
  bool CountsLinks() const override { return false; }
};

class OKLoginProvider final : public PageLoginProvider {
 public:
  explicit OKLoginProvider(const IIFrameParameters& page) : PageLoginProvider(SocialNetwork::Ok, page) {}
};

class VKLoginProvider final : public PageLoginProvider {
 public:
  explicit VKLoginProvider(const IIFrameParameters& page) : PageLoginProvider(SocialNetwork::Vk, page) {}
};

// The network page, which signs in with the network's access token.
class FBLoginProvider final : public IdentityLoginProvider {
 public:
  FBLoginProvider(const IIFrameParameters& page, std::function<std::string()> accessToken)
      : _page(page), _accessToken(std::move(accessToken)) {}

 protected:
  ReplyTask SendIdentity(const Context& context) override;

 private:
  const IIFrameParameters& _page;
  std::function<std::string()> _accessToken;
};

}  // namespace orbisk
