// Game: the static front through which every long-lived object of the client is reached.
//
// Game holds slots; it makes nothing of a higher floor itself. The application fills the slots at start-up (in the
// order of `docs/shell.md`), and the owners of late objects (the player state, the login's time source, the UI) fill
// theirs through Game::Internal. Types of higher floors are only declared here: the slots keep them by shared
// ownership, so a slot never dangles, and reading an unfilled slot throws UnfilledSlotError naming it instead of
// handing out null. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/lifetime.h"
#include "gamedata/i_external_data_loader.h"
#include "protocol/forward.h"

namespace orbisk {

class RpcClient2;
class GameDataStorage;
class TimeSource;
class NetLogs;
class IDispatcher;
class PlayerState;
class RequirementsManager;
class TimerManager;
class SettingsManager;
class ServerInfo;
class IStateSwitcher;
class IGameLife;
class IConnection;
class IStateRoot;
namespace assets {
class GameAsyncResourcesProvider;
}
namespace engine {
class IRoutineProvider;
class PreferenceStore;
}  // namespace engine

// The game states, read off which root is shown.
enum class GameState : std::int32_t { None = 0, Login = 1, City = 2, Kingdom = 3, KingdomsMap = 4 };
// The HUD chosen on the debug HUD selector.
enum class HudKind : std::int32_t { none = 0, Mobile = 1, Standalone = 2, WebGl = 3 };

std::string_view Name(GameState state);

// A slot of Game was read before anyone filled it.
class UnfilledSlotError : public InvalidOperationError {
 public:
  explicit UnfilledSlotError(std::string_view slot);
  std::string_view Kind() const noexcept override { return "UnfilledSlotError"; }
};

class Game {
 public:
  Game() = delete;

  // The connection's request client. Throws while no connection manager is installed (HasRpc is false).
  static RpcClient2& Rpc();
  static bool HasRpc() noexcept;
  // The connection manager: connect, stop, watcher, tokens.
  static IConnection& Connection();
  // The game data built at the last login; none before the first one (HasData).
  static GameDataStorage& Data();
  static bool HasData() noexcept;
  static std::shared_ptr<GameDataStorage> DataPtr() noexcept;
  // The player state of the current "Game" lifetime.
  static PlayerState& State();
  static bool HasState() noexcept;
  static RequirementsManager& Requirements();
  static bool HasRequirements() noexcept;
  // The server timers of the current "Game" lifetime.
  static TimerManager& Timers();
  // The server's clock, installed when the login's full state arrives.
  static class TimeSource& TimeSource();
  static bool HasTimeSource() noexcept;
  static SettingsManager& Settings();
  static bool HasSettings() noexcept;
  // The last login reply's facts about the server; made on first read.
  static class ServerInfo& ServerInfo();
  static IDispatcher& Dispatcher();
  static engine::IRoutineProvider& RoutineProvider();
  // The record of the RPC traffic (1000 records), made on first read.
  static class NetLogs& NetLogs();
  // The lifetime of the current signed-in period; ends at each restart.
  static const orbisk::Lifetime& Lifetime();
  // Switching between the game states.
  static IStateSwitcher& Manager();
  // Restart, clean-up, the pause rule.
  static IGameLife& Root();
  static IClientExternalDataLoader& ExternalDataLoader();
  // The player preferences of this device.
  static engine::PreferenceStore& Prefs();
  // The loader of the game's templates, sprites and sounds from its bundles; filled by the application.
  static assets::GameAsyncResourcesProvider& ResourceProvider();
  static bool HasResourceProvider() noexcept;
  // The login scene's root while it is loaded; none otherwise.
  static std::shared_ptr<IStateRoot> LoginRoot() noexcept;
  // The root of the state shown: the login's while it is loaded, else the one of the city, the kingdom or the
  // kingdoms' map that is switched on; none while there is none or no state manager.
  static std::shared_ptr<IStateRoot> CurrentRoot();

  // The reason a restart carries into the login screen; Empty when none.
  static ErrorMessageId LastError() noexcept;
  static void SetLastError(ErrorMessageId error) noexcept;

  static bool IsPCVersion() noexcept;
  static void SetIsPCVersion(bool value) noexcept;
  // Developer builds: debug screens, remote message records. Fixed at start-up.
  static bool IsDebug() noexcept;
  static bool InitDone() noexcept;
  static void SetInitDone() noexcept;
  static GameState PreferredFirstState() noexcept;
  static void SetPreferredFirstState(GameState state) noexcept;
  static HudKind DebugHudKind() noexcept;
  static void SetDebugHudKind(HudKind kind) noexcept;
  static bool OnPause() noexcept;
  static bool ShouldRestartGameAfterPause() noexcept;
  static void SetShouldRestartGameAfterPause(bool value) noexcept;
  static bool IsPreloading() noexcept;
  static void SetIsPreloading(bool value) noexcept;

  // The version pair of the last login reply; (0, 0) before it.
  static GDVersionFull CurrentGDVersionFull() noexcept;
  static void InitGDVersionFull(const UserInfo& userInfo);
  static void InitServetInfo(const ServerVersion& version);
  // Builds the game data over the loader and installs them. A failure is logged and leaves the data as they were;
  // returns whether the build succeeded.
  static bool LoadGameData(IClientExternalDataLoader& loader);
  // The stored "UserId", or "NRY" before the first sign-in.
  static std::string InternalPlayerId();

  // The setters of the owners of slots. Each stores its value only; an empty pointer clears the slot.
  class Internal {
   public:
    static void SetRpc(std::shared_ptr<RpcClient2> rpc);
    static void SetConnection(std::shared_ptr<IConnection> connection);
    static void SetData(std::shared_ptr<GameDataStorage> data);
    static void SetState(std::shared_ptr<PlayerState> state);
    static void SetRequirementsManager(std::shared_ptr<RequirementsManager> requirements);
    static void SetTimers(std::shared_ptr<TimerManager> timers);
    static void SetTimeSource(std::shared_ptr<class TimeSource> source);
    static void SetSettings(std::shared_ptr<SettingsManager> settings);
    static void SetServerInfo(std::shared_ptr<class ServerInfo> info);
    static void SetDispatcher(std::shared_ptr<IDispatcher> dispatcher);
    static void SetRoutineProvider(std::shared_ptr<engine::IRoutineProvider> provider);
    static void SetNetLogs(std::shared_ptr<class NetLogs> logs);
    static void SetLifetime(std::optional<orbisk::Lifetime> lifetime);
    static void SetManager(std::shared_ptr<IStateSwitcher> manager);
    static void SetRoot(std::shared_ptr<IGameLife> root);
    static void SetExternalDataLoader(std::shared_ptr<IClientExternalDataLoader> loader);
    static void SetPrefs(std::shared_ptr<engine::PreferenceStore> prefs);
    static void SetResourceProvider(std::shared_ptr<assets::GameAsyncResourcesProvider> provider);
    // The login root installs itself when its scene is loaded and clears itself when it is unloaded.
    static void LoginState(std::shared_ptr<IStateRoot> login);
    static void SetIsDebug(bool value) noexcept;
    static void SetOnPause(bool value) noexcept;
    static void SetCurrentGDVersionFull(GDVersionFull version) noexcept;
    // Empties every slot and flag: for tests, and for the application's exit.
    static void Reset();
  };
};

}  // namespace orbisk
