// MapEditorContextProvider: what the map module gets in the editor in place of the game: no server (every request
// stays unanswered), no login (the state never initializes, the connection is down), local clocks and files, and
// the editor's own list of view controllers. The tools find the editor's shared objects here (Of).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "map/editor/texture_mask.h"
#include "net/action_service_client.h"
#include "state/map/game_context_provider.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
class PreferenceStore;
}  // namespace engine
class IMapEditorInput;
class MapEngineBrushProvider;
class MapEngineTickBehaviour;
class MapViewController;
class PlayerState;

// A request client that sends nothing: every request's task stays unfinished, and no error is raised.
class MapEditorRpc final : public ActionServiceClient {
 public:
  explicit MapEditorRpc(IDispatcher& dispatcher) : ActionServiceClient(dispatcher) {}

 protected:
  void Send(std::string_view, const ProtocolValue&, PendingReply) override {}
};

class MapEditorContextProvider final : public GameContextProvider {
 public:
  static constexpr const char* RayCountKey = "RCPU";

  MapEditorContextProvider(IDispatcher& dispatcher, engine::IRoutineProvider& routines, orbisk::MapSize size,
                           engine::PreferenceStore* prefs = nullptr);
  ~MapEditorContextProvider() override;

  // The editor's provider of the map that the controller shows; none in the game.
  static MapEditorContextProvider* Of(const MapViewController& controller);

  ActionServiceClient* Rpc() const override { return _rpc.get(); }
  const orbisk::Lifetime& Lifetime() const override { return Lifetime::Eternal(); }
  orbisk::MapSize MapSize() const override { return _size; }
  float MapCellSize() const override { return 2.0f; }
  IDispatcher* Dispatcher() const override { return &_dispatcher; }
  std::int32_t MoveRequestDelay() const override { return 1000; }
  orbisk::MapSize MapSubscribeArea() const override { return {30, 20}; }
  GameConnectionProvider& ConnectionProvider() override;
  GameStateProvider& StateProvider() override;
  bool GameIsPreloading() const override { return false; }
  TimerManager* Timers() const override { return _timers.get(); }
  LocalTicks Now() const override;
  const PlayerState& State() const override { return *_state; }
  void CityTeleported() override {}
  bool TutorialInProgress() const override { return false; }

  bool MapEditor() const { return true; }
  float SelectCellDuration() const { return 0.2f; }
  float CitadelFireLifetimeSeconds() const { return 30.0f; }
  // Rays per weather cell, kept in the preferences; 10 until set.
  std::int32_t RayCountPerUnit() const;
  void SetRayCountPerUnit(std::int32_t value);

  // The editor's shared objects, set by its start.
  MapEngineBrushProvider* Brush = nullptr;
  engine::Handle<MapEngineTickBehaviour> Tick;
  const IMapEditorInput* Input = nullptr;
  // The lake mask image of a ground tile's mask path; none leaves the tile's decor alone.
  std::function<MaskTexture(const std::string&)> LakeMasks;

 private:
  class Inert;

  IDispatcher& _dispatcher;
  orbisk::MapSize _size;
  engine::PreferenceStore* _prefs;
  std::int32_t _rayCount = 10;
  std::unique_ptr<MapEditorRpc> _rpc;
  std::unique_ptr<Inert> _inert;
  std::unique_ptr<TimerManager> _timers;
  std::unique_ptr<PlayerState> _state;
};

}  // namespace orbisk
