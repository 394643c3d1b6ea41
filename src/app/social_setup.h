// SocialSetup: the social-account providers of this build, installed for the program's life. The network account
// and the phone platform's game account run over the machine's stand-ins, and reach the game server through the
// connection's requests. Each signed-in period starts them again.
#pragma once

#include <memory>

#include "core/lifetime.h"
#include "services/social/phone_game_services.h"
#include "services/social/social_network_service.h"

namespace orbisk {

class IDispatcher;

class SocialSetup {
 public:
  explicit SocialSetup(IDispatcher& dispatcher);
  ~SocialSetup();
  SocialSetup(const SocialSetup&) = delete;
  SocialSetup& operator=(const SocialSetup&) = delete;

  // Once the player's state is loaded.
  void Start(const Lifetime& lifetime);

  // The stand-in accounts of the running program, for tests; null when none runs.
  static SocialSetup* Current() noexcept;
  LocalPlayGamesClient& PlayGames() noexcept { return _playGames; }
  LocalGameCentre& GameCentre() noexcept { return _gameCentre; }
  LocalSocialNetworkSdk& Network() noexcept { return _network; }

 private:
  std::unique_ptr<ISocialRequests> _requests;
  LocalPlayGamesClient _playGames;
  LocalGameCentre _gameCentre;
  LocalSocialNetworkSdk _network;
};

}  // namespace orbisk
