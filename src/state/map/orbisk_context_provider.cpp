#include "state/map/orbisk_context_provider.h"

#include "state/player_state.h"

namespace orbisk {

class OrbiskContextProvider::Connection final : public GameConnectionProvider {
 public:
  explicit Connection(const OrbiskContextProvider& owner) : _owner(owner) {}
  bool Connected() const override {
    // A connection nobody reports on counts as down.
    return _owner._services.Connected && _owner._services.Connected() && _owner.Rpc() != nullptr;
  }

 private:
  const OrbiskContextProvider& _owner;
};

class OrbiskContextProvider::StateAdapter final : public GameStateProvider {
 public:
  explicit StateAdapter(PlayerState& state) : _state(state) {}
  bool Initialized() const override { return _state.Initialized(); }
  void SubscribeOnInitialized(const orbisk::Lifetime& lifetime, std::function<void()> action) override {
    _state.SubscribeOnStateInitialized(lifetime, std::move(action));
  }

 private:
  PlayerState& _state;
};

OrbiskContextProvider::OrbiskContextProvider(const orbisk::Lifetime& lifetime, PlayerState& state, RpcSource rpc,
                                             std::function<LocalTicks()> now, MapServices services)
    : _lifetime(lifetime),
      _state(state),
      _rpc(std::move(rpc)),
      _now(std::move(now)),
      _services(std::move(services)),
      _connection(std::make_unique<Connection>(*this)),
      _stateProvider(std::make_unique<StateAdapter>(state)) {}

OrbiskContextProvider::~OrbiskContextProvider() = default;

GameConnectionProvider& OrbiskContextProvider::ConnectionProvider() { return *_connection; }

GameStateProvider& OrbiskContextProvider::StateProvider() { return *_stateProvider; }

}  // namespace orbisk
