// GameStarter: lets a scene be started by itself during development. A scene that carries one, when it is loaded
// before the start-up has run, switches off everything loaded, marks the start-up done, keeps the starter's game
// state as the one to enter after the login (in place of the city) and runs the normal start-up. In a scene that the
// running game loads (every login loads the city and the interface), the starter only removes itself.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/game.h"

namespace orbisk {

namespace engine {
template <class T>
class Members;
}

class GameStarter final : public engine::Component {
 public:
  static void Describe(engine::Members<GameStarter>& members);

  GameStarter() = default;
  explicit GameStarter(GameState preferred) : _preferredState(preferred) {}
  GameStarter(const GameStarter& other) : engine::Component(other), _preferredState(other._preferredState) {}

  // The game state to enter first.
  GameState _preferredState = GameState::None;

  // The program's start-up, which a starter runs in place of the first scene; none: a starter starts nothing.
  static void SetFirstScene(std::function<void()> startUp);
  // Places a starter for `preferred` in the scene being built; true when it took over the start (the start-up had
  // not run), so that the scene builds nothing more.
  static bool TakesOver(GameState preferred);

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
