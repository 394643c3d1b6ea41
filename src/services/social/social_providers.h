// The providers of a build, found by the kind of social account. The network account serves everywhere; of the two
// phone accounts only the one the setting names exists, and the other kind has no provider. Accessible from anywhere
// once the application has installed them; before that, and for kinds without one, the answer is null.
#pragma once

#include <memory>

#include "services/social/phone_game_services.h"
#include "services/social/social_provider.h"

namespace orbisk {

// The social-link kinds that have providers, numbered as the server numbers them.
enum class SocialProviderKind { Network = 2, GameCentre = 5, PlayGames = 6 };

class SocialProviders {
 public:
  struct Set {
    std::shared_ptr<ISocialProvider> Network;
    PhoneGameService Phone = PhoneGameService::PlayGames;
    std::shared_ptr<ISocialProvider> PhoneProvider;
  };
  static void Install(Set set);
  static void Uninstall();
  // Null for a kind without a provider in this build.
  static ISocialProvider* For(SocialProviderKind kind);
  // Starts every installed provider for the game lifetime.
  static void InitAll(const Lifetime& lifetime);
};

}  // namespace orbisk
