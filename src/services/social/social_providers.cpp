/*
 * Keeps the installed providers in one function-local set that the lookups and the start-up read;
 * installing replaces it whole, and uninstalling drops its shared ownership, so a raw pointer from
 * a lookup should not be kept beyond that.
 */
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
    case SocialProviderKind::GameCentre: return set.GameCentre.get();
    case SocialProviderKind::PlayGames: return set.PlayGames.get();
  }
  return nullptr;
}

PhoneGameService SocialProviders::Phone() { return Installed().Phone; }

void SocialProviders::InitAll(const Lifetime& lifetime) {
  // A copy, so the providers stay alive while Init runs even if the installed set is replaced
  // meanwhile.
  const auto set = Installed();
  if (set.Network) set.Network->Init(lifetime);
  const auto& own = set.Phone == PhoneGameService::PlayGames ? set.PlayGames : set.GameCentre;
  if (own) own->Init(lifetime);
}

}  // namespace orbisk
