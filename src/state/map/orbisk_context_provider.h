// OrbiskContextProvider: the game's GameContextProvider, over the player's state and the services the game hands it.
#pragma once

#include <functional>
#include <memory>

#include "state/map/game_context_provider.h"
#include "state/rpc_source.h"

namespace orbisk {

class TimerManager;

// What the game gives the map model besides the player's state; any member may be absent.
struct MapServices {
  // The main thread's dispatcher; without one area replies are decoded on the thread that receives them.
  IDispatcher* Dispatcher = nullptr;
  // Whether the connection is up; without it the map counts the connection as down.
  std::function<bool()> Connected;
  std::function<bool()> IsPreloading;
  TimerManager* Timers = nullptr;
  std::function<void()> PlayTeleportSound;
  std::function<bool()> TutorialInProgress;
  // Ends the signed-in period (after a move to another kingdom).
  std::function<void()> RestartGame;
};

class OrbiskContextProvider;

// The connection as the map sees it: up while the game reports it up and a request client is there.
class OrbiskConnectionProvider final : public GameConnectionProvider {
 public:
  explicit OrbiskConnectionProvider(const OrbiskContextProvider& owner) : _owner(owner) {}
  bool Connected() const override;
  // The request client's connected and closed signals, for the client current at the call.
  void SubscribeOnConnect(const orbisk::Lifetime& lifetime, std::function<void()> action) override;
  void SubscribeOnClose(const orbisk::Lifetime& lifetime, std::function<void()> action) override;

 private:
  const OrbiskContextProvider& _owner;
};

// The game's states through its state manager (none shown while there is none), and the player's state's
// initialization.
class OrbiskGameStateProvider final : public GameStateProvider {
 public:
  explicit OrbiskGameStateProvider(PlayerState& state) : _state(state) {}
  GameState CurrentState() const override;
  bool Initialized() const override;
  void SubscribeOnInitialized(const orbisk::Lifetime& lifetime, std::function<void()> action) override;
  void SwitchState(GameState state) override;

 private:
  PlayerState& _state;
};

class OrbiskContextProvider final : public GameContextProvider {
 public:
  // The state must outlive the provider.
  OrbiskContextProvider(const orbisk::Lifetime& lifetime, PlayerState& state, RpcSource rpc,
                        std::function<LocalTicks()> now, MapServices services);
  ~OrbiskContextProvider() override;

  ActionServiceClient* Rpc() const override { return CurrentRpc(_rpc); }
  const orbisk::Lifetime& Lifetime() const override { return _lifetime; }
  orbisk::MapSize MapSize() const override { return {512, 1024}; }
  float MapCellSize() const override { return 2.0f; }
  IDispatcher* Dispatcher() const override { return _services.Dispatcher; }
  std::int32_t MoveRequestDelay() const override { return 1000; }
  orbisk::MapSize MapSubscribeArea() const override { return {60, 40}; }
  GameConnectionProvider& ConnectionProvider() override;
  GameStateProvider& StateProvider() override;
  bool GameIsPreloading() const override { return _services.IsPreloading && _services.IsPreloading(); }
  TimerManager* Timers() const override { return _services.Timers; }
  LocalTicks Now() const override { return _now ? _now() : LocalTicks(); }
  const PlayerState& State() const override { return _state; }
  void CityTeleported() override {
    if (_services.PlayTeleportSound) _services.PlayTeleportSound();
  }
  bool TutorialInProgress() const override { return _services.TutorialInProgress && _services.TutorialInProgress(); }

 private:
  friend class OrbiskConnectionProvider;

  orbisk::Lifetime _lifetime;
  PlayerState& _state;
  RpcSource _rpc;
  std::function<LocalTicks()> _now;
  MapServices _services;
  std::unique_ptr<OrbiskConnectionProvider> _connection;
  std::unique_ptr<OrbiskGameStateProvider> _stateProvider;
};

}  // namespace orbisk
