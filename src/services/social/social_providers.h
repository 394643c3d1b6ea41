// The providers of a build, found by the kind of social account. The network account serves everywhere; both phone
// accounts are installed, and the phone platform the build stands for (`Phone`: Android's play-games account or the
// iPhone's game-centre one) starts its own. Accessible from anywhere once the application has installed them; before
// that, and for kinds without one, the answer is null.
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
    std::shared_ptr<ISocialProvider> PlayGames, GameCentre;
  };
  static void Install(Set set);
  static void Uninstall();
  // Null for a kind without a provider in this build.
  static ISocialProvider* For(SocialProviderKind kind);
  // The phone platform's own account.
  static PhoneGameService Phone();
  // Starts the network provider and the phone platform's own, for the game lifetime.
  static void InitAll(const Lifetime& lifetime);
};

}  // namespace orbisk
