// GameContextProvider: everything the map model needs from the rest of the game, and the map's constants, behind one
// object given to the MapManager. The map model reaches the game through nothing else, so it can run over other
// services (tests, tools) as well.
#pragma once

#include <cstdint>
#include <functional>

#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/local_ticks.h"

namespace orbisk {

class ActionServiceClient;
class PlayerState;
class TimerManager;

class GameConnectionProvider {
 public:
  virtual ~GameConnectionProvider() = default;
  virtual bool Connected() const = 0;
};

class GameStateProvider {
 public:
  virtual ~GameStateProvider() = default;
  // Whether the player's state has been filled from the login snapshot.
  virtual bool Initialized() const = 0;
  virtual void SubscribeOnInitialized(const Lifetime& lifetime, std::function<void()> action) = 0;
};

class GameContextProvider {
 public:
  virtual ~GameContextProvider() = default;

  // The request client of the current connection; none while there is none (the model then sends nothing).
  virtual ActionServiceClient* Rpc() const = 0;
  // The lifetime the whole map model lives on.
  virtual const orbisk::Lifetime& Lifetime() const = 0;
  // A new value on every read.
  virtual orbisk::MapSize MapSize() const = 0;
  virtual float MapCellSize() const = 0;
  // The main thread's dispatcher, for results of work done off it; none makes that work run inline.
  virtual IDispatcher* Dispatcher() const = 0;
  // How often a moving camera may ask for a new area, in milliseconds.
  virtual std::int32_t MoveRequestDelay() const = 0;
  // The size of the area asked for around the camera; a new value on every read.
  virtual orbisk::MapSize MapSubscribeArea() const = 0;
  virtual GameConnectionProvider& ConnectionProvider() = 0;
  virtual GameStateProvider& StateProvider() = 0;
  virtual bool GameIsPreloading() const = 0;
  // The game's server timers; none where there are none.
  virtual TimerManager* Timers() const = 0;
  // The server-aligned game clock.
  virtual LocalTicks Now() const = 0;
  // The signed-in player's state, read live.
  virtual const PlayerState& State() const = 0;
  // The city has been moved on the map (the teleport sound plays).
  virtual void CityTeleported() = 0;
  // Whether one of the game's tutorials is running.
  virtual bool TutorialInProgress() const = 0;
};

}  // namespace orbisk
