/*
 * Connects the map to the running game: its connection, its state switcher and the player's state.
 * The context provider owns two smaller providers that look things up at each call, the connection
 * one through its owner, the other through the game's switcher or the player state. Their answers
 * therefore follow changes made after construction.
 */
#include "state/map/orbisk_context_provider.h"

#include "game/i_state_switcher.h"
#include "net/rpc_client2.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

// The game's state switcher; none before the game installs one.
IStateSwitcher* States() {
  try {
    // Asked anew on each call, so a switcher installed later is picked up.
    return &Game::Manager();
  } catch (const UnfilledSlotError&) {
    return nullptr;
  }
}

}  // namespace

// The callback is tested before it is called, since calling an empty std::function throws.
bool OrbiskConnectionProvider::Connected() const {
  // A connection nobody reports on counts as down.
  return _owner._services.Connected && _owner._services.Connected() && _owner.Rpc() != nullptr;
}

void OrbiskConnectionProvider::SubscribeOnConnect(const orbisk::Lifetime& lifetime, std::function<void()> action) {
  // Without an RpcClient2 at this moment nothing is subscribed and the action is dropped. The
  // subscription belongs to the client found now, not to one that replaces it.
  if (auto* rpc = dynamic_cast<RpcClient2*>(_owner.Rpc())) {
    rpc->OnConnected().Subscribe(lifetime, [action = std::move(action)](bool) { action(); });
  }
}

void OrbiskConnectionProvider::SubscribeOnClose(const orbisk::Lifetime& lifetime, std::function<void()> action) {
  if (auto* rpc = dynamic_cast<RpcClient2*>(_owner.Rpc())) {
    rpc->OnClosed().Subscribe(lifetime, [action = std::move(action)](bool) { action(); });
  }
}

GameState OrbiskGameStateProvider::CurrentState() const {
  const IStateSwitcher* states = States();
  // Without a switcher the state reads as None, and SwitchState below does nothing.
  return states ? states->CurrentState() : GameState::None;
}

bool OrbiskGameStateProvider::Initialized() const { return _state.Initialized(); }

void OrbiskGameStateProvider::SubscribeOnInitialized(const orbisk::Lifetime& lifetime, std::function<void()> action) {
  _state.SubscribeOnStateInitialized(lifetime, std::move(action));
}

void OrbiskGameStateProvider::SwitchState(GameState state) {
  if (IStateSwitcher* states = States()) states->SwitchState(state);
}

OrbiskContextProvider::OrbiskContextProvider(const orbisk::Lifetime& lifetime, PlayerState& state, RpcSource rpc,
                                             std::function<LocalTicks()> now, MapServices services)
    : _lifetime(lifetime),
      _state(state),
      _rpc(std::move(rpc)),
      _now(std::move(now)),
      _services(std::move(services)),
      _connection(std::make_unique<OrbiskConnectionProvider>(*this)),
      _stateProvider(std::make_unique<OrbiskGameStateProvider>(state)) {}

OrbiskContextProvider::~OrbiskContextProvider() = default;

GameConnectionProvider& OrbiskContextProvider::ConnectionProvider() { return *_connection; }

GameStateProvider& OrbiskContextProvider::StateProvider() { return *_stateProvider; }

}  // namespace orbisk
