// IGameLife: the application's life cycle as the rest of the client reaches it (Game::Root()).
#pragma once

#include <memory>

namespace orbisk {

class IGameLife {
 public:
  virtual ~IGameLife() = default;
  // Ends the signed-in period and starts again from the login screen; needs no connection.
  virtual void RestartGame() = 0;
  // While a returned cookie lives, a long pause does not restart the client. Dropping it releases it.
  virtual std::shared_ptr<void> DoNotReloadOnAppPauseCookie() = 0;
};

}  // namespace orbisk
