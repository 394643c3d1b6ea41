#include "game/game.h"

#include <utility>

#include "core/log.h"
#include "core/net_logs.h"
#include "engine/prefs/preference_store.h"
#include "game/i_state_switcher.h"
#include "game/server_info.h"
#include "game/settings_helper.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {
namespace {

constexpr int32_t kNetLogLimit = 1000;

struct Slots {
  std::shared_ptr<RpcClient2> rpc;
  std::shared_ptr<IConnection> connection;
  std::shared_ptr<GameDataStorage> data;
  std::shared_ptr<PlayerState> state;
  std::shared_ptr<RequirementsManager> requirements;
  std::shared_ptr<TimerManager> timers;
  std::shared_ptr<TimeSource> timeSource;
  std::shared_ptr<SettingsManager> settings;
  std::shared_ptr<ServerInfo> serverInfo;
  std::shared_ptr<IDispatcher> dispatcher;
  std::shared_ptr<engine::IRoutineProvider> routines;
  std::shared_ptr<NetLogs> netLogs;
  std::optional<Lifetime> lifetime;
  std::shared_ptr<IStateSwitcher> manager;
  std::shared_ptr<IGameLife> root;
  std::shared_ptr<IClientExternalDataLoader> loader;
  std::shared_ptr<engine::PreferenceStore> prefs;
  std::shared_ptr<assets::GameAsyncResourcesProvider> resources;
  std::shared_ptr<IStateRoot> login;
  ErrorMessageId lastError = ErrorMessageId::Empty;
  GDVersionFull gdVersion;
  GameState preferredFirstState = GameState::None;
  HudKind hudKind = HudKind::none;
  bool isPc = false, isDebug = false, initDone = false, onPause = false, restartAfterPause = false, preloading = false;
};

Slots& S() {
  static Slots slots;
  return slots;
}

template <class T>
T& Filled(const std::shared_ptr<T>& slot, std::string_view name) {
  if (!slot) throw UnfilledSlotError(name);
  return *slot;
}

}  // namespace

std::string_view Name(GameState state) {
  static constexpr std::string_view names[] = {"None", "Login", "City", "Kingdom", "KingdomsMap"};
  auto index = static_cast<size_t>(state);
  return index < std::size(names) ? names[index] : std::string_view("Unknown");
}

UnfilledSlotError::UnfilledSlotError(std::string_view slot)
    : InvalidOperationError("Game::" + std::string(slot) + " is used before it was filled") {}

RpcClient2& Game::Rpc() { return Filled(S().rpc, "Rpc"); }
bool Game::HasRpc() noexcept { return static_cast<bool>(S().rpc); }
IConnection& Game::Connection() { return Filled(S().connection, "Connection"); }
GameDataStorage& Game::Data() { return Filled(S().data, "Data"); }
bool Game::HasData() noexcept { return static_cast<bool>(S().data); }
std::shared_ptr<GameDataStorage> Game::DataPtr() noexcept { return S().data; }
PlayerState& Game::State() { return Filled(S().state, "State"); }
bool Game::HasState() noexcept { return static_cast<bool>(S().state); }
RequirementsManager& Game::Requirements() { return Filled(S().requirements, "Requirements"); }
bool Game::HasRequirements() noexcept { return static_cast<bool>(S().requirements); }
TimerManager& Game::Timers() { return Filled(S().timers, "Timers"); }
TimeSource& Game::TimeSource() { return Filled(S().timeSource, "TimeSource"); }
bool Game::HasTimeSource() noexcept { return static_cast<bool>(S().timeSource); }
SettingsManager& Game::Settings() { return Filled(S().settings, "Settings"); }
bool Game::HasSettings() noexcept { return static_cast<bool>(S().settings); }
ServerInfo& Game::ServerInfo() {
  if (!S().serverInfo) S().serverInfo = std::make_shared<class ServerInfo>();
  return *S().serverInfo;
}
IDispatcher& Game::Dispatcher() { return Filled(S().dispatcher, "Dispatcher"); }
engine::IRoutineProvider& Game::RoutineProvider() { return Filled(S().routines, "RoutineProvider"); }
NetLogs& Game::NetLogs() {
  if (!S().netLogs) S().netLogs = std::make_shared<class NetLogs>(kNetLogLimit);
  return *S().netLogs;
}
const Lifetime& Game::Lifetime() {
  const auto& lifetime = S().lifetime;
  if (!lifetime) throw UnfilledSlotError("Lifetime");
  return *lifetime;
}
IStateSwitcher& Game::Manager() { return Filled(S().manager, "Manager"); }
IGameLife& Game::Root() { return Filled(S().root, "Root"); }
IClientExternalDataLoader& Game::ExternalDataLoader() { return Filled(S().loader, "ExternalDataLoader"); }
engine::PreferenceStore& Game::Prefs() { return Filled(S().prefs, "Prefs"); }
assets::GameAsyncResourcesProvider& Game::ResourceProvider() { return Filled(S().resources, "ResourceProvider"); }
bool Game::HasResourceProvider() noexcept { return static_cast<bool>(S().resources); }
std::shared_ptr<IStateRoot> Game::LoginRoot() noexcept { return S().login; }

std::shared_ptr<IStateRoot> Game::CurrentRoot() {
  if (S().login) return S().login;
  return S().manager ? S().manager->ActiveRoot() : nullptr;
}

ErrorMessageId Game::LastError() noexcept { return S().lastError; }
void Game::SetLastError(ErrorMessageId error) noexcept { S().lastError = error; }
bool Game::IsPCVersion() noexcept { return S().isPc; }
void Game::SetIsPCVersion(bool value) noexcept { S().isPc = value; }
bool Game::IsDebug() noexcept { return S().isDebug; }
bool Game::InitDone() noexcept { return S().initDone; }
void Game::SetInitDone() noexcept { S().initDone = true; }
GameState Game::PreferredFirstState() noexcept { return S().preferredFirstState; }
void Game::SetPreferredFirstState(GameState state) noexcept { S().preferredFirstState = state; }
HudKind Game::DebugHudKind() noexcept { return S().hudKind; }
void Game::SetDebugHudKind(HudKind kind) noexcept { S().hudKind = kind; }
bool Game::OnPause() noexcept { return S().onPause; }
bool Game::ShouldRestartGameAfterPause() noexcept { return S().restartAfterPause; }
void Game::SetShouldRestartGameAfterPause(bool value) noexcept { S().restartAfterPause = value; }
bool Game::IsPreloading() noexcept { return S().preloading; }
void Game::SetIsPreloading(bool value) noexcept { S().preloading = value; }

GDVersionFull Game::CurrentGDVersionFull() noexcept { return S().gdVersion; }
void Game::InitGDVersionFull(const UserInfo& userInfo) {
  S().gdVersion = GDVersionFull{userInfo.GDVersion, userInfo.KingdomLevel};
}

bool Game::LoadGameData(IClientExternalDataLoader& loader) {
  try {
    S().data = std::make_shared<GameDataStorage>(loader);
    return true;
  } catch (const Error& error) {
    Log::Error(error.Message() + error.StackTrace());
  } catch (const std::exception& error) {
    Log::Error(error.what());
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  return false;
}

void Game::InitServetInfo(const ServerVersion& version) { ServerInfo().Init(version); }

std::string Game::InternalPlayerId() {
  auto& prefs = S().prefs;
  if (prefs && prefs->HasKey(SettingsHelper::UserIdParamKey)) return prefs->GetString(SettingsHelper::UserIdParamKey);
  return "NRY";
}

void Game::Internal::SetRpc(std::shared_ptr<RpcClient2> rpc) { S().rpc = std::move(rpc); }
void Game::Internal::SetConnection(std::shared_ptr<IConnection> connection) { S().connection = std::move(connection); }
void Game::Internal::SetData(std::shared_ptr<GameDataStorage> data) { S().data = std::move(data); }
void Game::Internal::SetState(std::shared_ptr<PlayerState> state) { S().state = std::move(state); }
void Game::Internal::SetRequirementsManager(std::shared_ptr<RequirementsManager> requirements) {
  S().requirements = std::move(requirements);
}
void Game::Internal::SetTimers(std::shared_ptr<TimerManager> timers) { S().timers = std::move(timers); }
void Game::Internal::SetTimeSource(std::shared_ptr<class TimeSource> source) { S().timeSource = std::move(source); }
void Game::Internal::SetSettings(std::shared_ptr<SettingsManager> settings) { S().settings = std::move(settings); }
void Game::Internal::SetServerInfo(std::shared_ptr<class ServerInfo> info) { S().serverInfo = std::move(info); }
void Game::Internal::SetDispatcher(std::shared_ptr<IDispatcher> dispatcher) { S().dispatcher = std::move(dispatcher); }
void Game::Internal::SetRoutineProvider(std::shared_ptr<engine::IRoutineProvider> provider) {
  S().routines = std::move(provider);
}
void Game::Internal::SetNetLogs(std::shared_ptr<class NetLogs> logs) { S().netLogs = std::move(logs); }
void Game::Internal::SetLifetime(std::optional<orbisk::Lifetime> lifetime) { S().lifetime = std::move(lifetime); }
void Game::Internal::SetManager(std::shared_ptr<IStateSwitcher> manager) { S().manager = std::move(manager); }
void Game::Internal::SetRoot(std::shared_ptr<IGameLife> root) { S().root = std::move(root); }
void Game::Internal::SetExternalDataLoader(std::shared_ptr<IClientExternalDataLoader> loader) {
  S().loader = std::move(loader);
}
void Game::Internal::SetPrefs(std::shared_ptr<engine::PreferenceStore> prefs) { S().prefs = std::move(prefs); }
void Game::Internal::SetResourceProvider(std::shared_ptr<assets::GameAsyncResourcesProvider> provider) {
  S().resources = std::move(provider);
}
void Game::Internal::LoginState(std::shared_ptr<IStateRoot> login) { S().login = std::move(login); }
void Game::Internal::SetIsDebug(bool value) noexcept { S().isDebug = value; }
void Game::Internal::SetOnPause(bool value) noexcept { S().onPause = value; }
void Game::Internal::SetCurrentGDVersionFull(GDVersionFull version) noexcept { S().gdVersion = version; }
void Game::Internal::Reset() { S() = Slots{}; }

}  // namespace orbisk
