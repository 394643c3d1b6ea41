#include "services/social/social_providers.h"

namespace orbisk {

namespace {

SocialProviders::Set& Installed() {
  static SocialProviders::Set set;
  return set;
}

}  // namespace

void SocialProviders::Install(Set set) { Installed() = std::move(set); }
void SocialProviders::Uninstall() { Installed() = {}; }

ISocialProvider* SocialProviders::For(SocialProviderKind kind) {
  const auto& set = Installed();
  switch (kind) {
    case SocialProviderKind::Network: return set.Network.get();
    case SocialProviderKind::GameCentre:
      return set.Phone == PhoneGameService::GameCentre ? set.PhoneProvider.get() : nullptr;
    case SocialProviderKind::PlayGames:
      return set.Phone == PhoneGameService::PlayGames ? set.PhoneProvider.get() : nullptr;
  }
  return nullptr;
}

void SocialProviders::InitAll(const Lifetime& lifetime) {
  const auto set = Installed();
  if (set.Network) set.Network->Init(lifetime);
  if (set.PhoneProvider) set.PhoneProvider->Init(lifetime);
}

}  // namespace orbisk
