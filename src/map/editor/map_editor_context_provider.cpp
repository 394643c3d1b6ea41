/*
 * Builds the editor's services once, in the constructor, and hands out references and pointers to
 * them for as long as the provider lives. The connection and the login state are one and the same
 * Inert object, while the timers and the player state are working objects on the eternal lifetime.
 * Tools start from a view controller and reach the provider through Of. The ray count goes through
 * the preference store when one was given, and otherwise stays in a field.
 */
#include "map/editor/map_editor_context_provider.h"

#include <chrono>

#include "engine/prefs/preference_store.h"
#include "game/timer_manager.h"
#include "map/view/map_view_controller.h"
#include "state/map/map_context.h"
#include "state/player_state.h"

namespace orbisk {

// The inert stand-ins of the game's services: nothing connects, nothing signs in.
class MapEditorContextProvider::Inert final : public GameConnectionProvider, public GameStateProvider {
 public:
  bool Connected() const override { return false; }
  bool Initialized() const override { return false; }
  void SubscribeOnInitialized(const orbisk::Lifetime&, std::function<void()>) override {}
};

MapEditorContextProvider::MapEditorContextProvider(IDispatcher& dispatcher, engine::IRoutineProvider& routines,
                                                   orbisk::MapSize size, engine::PreferenceStore* prefs)
    : _dispatcher(dispatcher),
      _size(size),
      _prefs(prefs),
      _rpc(std::make_unique<MapEditorRpc>(dispatcher)),
      _inert(std::make_unique<Inert>()),
      _timers(std::make_unique<TimerManager>(Lifetime::Eternal())) {
  // The clock callback captures this, so the state must not outlive the provider. As the last
  // member declared, the state is destroyed first.
  _state = std::make_unique<PlayerState>(Lifetime::Eternal(), PlayerState::Services{
                                                                  .Routines = routines,
                                                                  .Now = [this] { return Now(); },
                                                              });
}

// Defined here because the unique_ptr members need the complete Inert, TimerManager and
// PlayerState to delete them.
MapEditorContextProvider::~MapEditorContextProvider() = default;

MapEditorContextProvider* MapEditorContextProvider::Of(const MapViewController& controller) {
  // The cast yields null for any other kind of provider, so callers must check the result.
  return dynamic_cast<MapEditorContextProvider*>(&controller.Context().GameProvider());
}

GameConnectionProvider& MapEditorContextProvider::ConnectionProvider() { return *_inert; }
GameStateProvider& MapEditorContextProvider::StateProvider() { return *_inert; }

LocalTicks MapEditorContextProvider::Now() const {
  // The local clock stands in for the server's: ticks since the first day of year 1.
  constexpr std::int64_t unixEpoch = 621'355'968'000'000'000;
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 ns, hence ten per microsecond: one second after the Unix epoch adds 10,000,000.
  return LocalTicks(unixEpoch + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10);
}

std::int32_t MapEditorContextProvider::RayCountPerUnit() const {
  return _prefs ? _prefs->GetInt(RayCountKey, 10) : _rayCount;
}

void MapEditorContextProvider::SetRayCountPerUnit(std::int32_t value) {
  if (!_prefs) {
    _rayCount = value;
    return;
  }
  _prefs->SetInt(RayCountKey, value);
  _prefs->Save();
}

}  // namespace orbisk
