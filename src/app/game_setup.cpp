#include "app/game_setup.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>

#include "app/debug/test_show_pop_up.h"
#include "app/game_audio.h"
#include "app/game_scenes.h"
#include "app/game_starter.h"
#include "app/identity_login_provider.h"
#include "app/services_setup.h"
#include "app/social_setup.h"
#include "assets/bundles/content_root.h"
#include "core/catch.h"
#include "core/log_handler.h"
#include "core/net_logs.h"
#include "core/whole_file.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/dispatcher_pump.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/stage.h"
#include "engine/system/device_info.h"
#include "game/connection_manager.h"
#include "game/game.h"
#include "game/game_root.h"
#include "game/keyring_token_store.h"
#include "game/quality_manager.h"
#include "game/remote_logger.h"
#include "game/settings_helper.h"
#include "game/settings_manager.h"
#include "game/state_manager.h"
#include "game/timer_manager.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "map/controllers/map_art_components.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/connection_observer.h"
#include "services/purchases/purchase_service.h"
#include "services/social/launcher_login.h"
#include "services/social/page_parameters.h"
#include "services/social/social_network_service.h"
#include "services/social/social_providers.h"
#include "state/action_timeline.h"
#include "state/player_state.h"
#include "state/purchase_readiness.h"
#include "tutorial/campaign/campaign_tutorial_steps.h"
#include "tutorial/campaign/game_tutorial_overlays.h"
#include "tutorial/mini/mini_tutorial_manager.h"
#include "tutorial/quests/quest_tutorial_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/frames/ui_root.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The private-network address that the launcher login reports in place of the client's own.
constexpr std::string_view kLauncherAddress = "192.168.0.1";

// A period's player state and the tutorial attached to it, freed together once the last holder of the state lets
// go: the tutorial first, as its steps read the state, then the state.
struct Period {
  std::shared_ptr<PlayerState> state;
  std::unique_ptr<TutorialManager> tutorial;
  ~Period() {
    tutorial.reset();
    state.reset();
  }
};

std::string DeviceId(engine::PreferenceStore& prefs) {
  constexpr std::string_view key = "DeviceId";
  if (prefs.HasKey(key)) return prefs.GetString(key);
  std::random_device device;
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[device() % 16];
  prefs.SetString(key, id);
  return id;
}

// The machine as the device-info event describes it: the processor is the machine type the system reports.
Analytics::DeviceFacts DeviceFactsOf(const engine::DeviceInfo& device) {
  return {.OperatingSystem = device.operatingSystem,
          .Phone = engine::IsMobile(device.platform),
          .Model = device.deviceModel,
          .RamMegabytes = static_cast<int32_t>(device.systemMemoryMb),
          .Cpu = device.deviceModel,
          .Gpu = EnumName(device.graphicsDevice),
          .ScreenWidth = device.screenWidth,
          .ScreenHeight = device.screenHeight,
          .Dpi = device.dpi};
}

// The platform that the push registration names for each build.
DevicePlatform PushPlatformOf(LaunchBuild build) {
  switch (build) {
    case LaunchBuild::Phone: return DevicePlatform::Android;
    case LaunchBuild::Browser: return DevicePlatform::Palv_WebGL;
    default: return DevicePlatform::Palv_Launcher;
  }
}

// The game-data bundle built into the application, read as raw bytes; none when the build packed none.
std::optional<Bytes> BuiltInGameData() {
  const auto bytes = ReadWholeFile<std::vector<std::byte>>(
      assets::ContentRoot::Resources() / (std::string(ClientInternalDataLoader::BuiltInResource) + ".bytes"));
  if (!bytes) return std::nullopt;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
  return Bytes(data, data + bytes->size());
}

// The social network's access token, which the network page's login sends; empty while nobody is signed in.
std::string NetworkAccessToken() {
  const auto* network = dynamic_cast<const SocialNetworkService*>(SocialProviders::For(SocialProviderKind::Network));
  return network ? network->CurrentAccessToken() : std::string();
}

}  // namespace

std::filesystem::path DataFolderOf(const LaunchOptions& options) {
  if (options.dataDir) return *options.dataDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orbisk";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "orbisk";
}

GameSetup::GameSetup(const LaunchOptions& options, ILogConsole& console, Seams seams)
    : _dataFolder(DataFolderOf(options)),
      _wallClock(seams.WallClock ? *seams.WallClock : SystemWallClock::Instance()),
      _clock(seams.Clock ? *seams.Clock : BootClock::Instance()) {
  Game::SetIsPCVersion(options.build != LaunchBuild::Phone);
  Game::Internal::SetIsDebug(options.debug);
  // The log handler comes first, with the two things its remote logger is made of: the deployment settings (the
  // collector's host) and the preferences (the device's id). From here on every record reaches the console, the
  // remote logger and the platform log.
  SettingsHelper::LoadDeployment(_dataFolder / SettingsHelper::DeploymentFileName);
  _prefs = std::make_shared<engine::PreferenceStore>(_dataFolder);
  const engine::DeviceInfo device =
      engine::Stage::HasCurrent() ? engine::Stage::Current().Device() : engine::DeviceInfo::FromSystem();
  InstallLogHandler(console, device);

  _dispatcher = std::make_shared<FrameDispatcher>();
  _dispatcher->BindToCurrentThread();
  _object = engine::SceneObject::Create("Game");
  _object->KeepAcrossLoads();
  _object->AddComponent<engine::DispatcherPump>(_dispatcher);
  auto host = _object->AddComponent<engine::EmptyBehaviour>();
  Game::Internal::SetDispatcher(_dispatcher);
  Game::Internal::SetRoutineProvider(std::make_shared<engine::RoutineProvider>(host));

  engine::PreferenceStore::SetMain(_prefs.get());
  Game::Internal::SetPrefs(_prefs);

  // The state of each period reads the settings and the timeline, so both come before the first period.
  Game::Internal::SetSettings(std::make_shared<SettingsManager>(
      Lifetime::Eternal(), *_prefs, QualityManager::DeviceLevel(device, options.build == LaunchBuild::Browser)));
  _timeline = std::make_unique<ActionTimeline>(engine::Stage::Current().Clock(), 20);
  // The services that the period's state and tutorial start come before the first period.
  _services = std::make_unique<ServicesSetup>(ServicesSetup::Options{
      .Prefs = _prefs.get(),
      .Wall = &_wallClock,
      .ServerHostname = [this] { return _connection ? _connection->ServerHostname() : std::string(); },
      .Platform = PushPlatformOf(options.build)});
  Analytics::LogAppStart(DeviceId(*_prefs));
  TestShowPopUp::SetService(&_services->RateApp());

  // The texts, the templates, the art and the resources come before anything that shows them.
  _scenes = std::make_unique<GameScenes>(
      GameScenes::Options{.kind = options.build == LaunchBuild::Phone ? BuildKind::Phone : BuildKind::Pc,
                          .timeline = _timeline.get(),
                          .wall = &_wallClock,
                          .quit = [this] { _quitRequested = true; },
                          .tutorial = [this] { return _tutorial.lock().get(); },
                          .audio = seams.Audio});

  GameRoot::Hooks hooks;
  hooks.MakePeriod = [this](const Lifetime& lifetime) { MakePeriod(lifetime); };
  hooks.LoadLoginScene = [this] { _scenes->LoadLoginScene(); };
  hooks.DeactivateCurrentRoot = [this] { _scenes->DeactivateCurrentRoot(); };
  _root = std::make_shared<GameRoot>(_wallClock, *_dispatcher, std::move(hooks));
  Game::Internal::SetRoot(_root);
  _manager = std::make_shared<StateManager>(host, _scenes->StateHooks());
  Game::Internal::SetManager(_manager);
  _root->Init();

  auto loader = std::make_shared<ClientInternalDataLoader>(_dataFolder, BuiltInGameData);
  Game::Internal::SetExternalDataLoader(loader);

  _tokens = OpenTokenStore(_dataFolder);
  ConnectionManager::Options connection;
  connection.Host = host;
  connection.Dispatcher = _dispatcher.get();
  connection.Prefs = _prefs.get();
  connection.Tokens = _tokens.get();
  connection.Loader = loader.get();
  connection.Clock = &_clock;
  connection.Rpc.Log = &Game::NetLogs();
  connection.Rpc.Clock = [clock = &_clock] { return clock->Ticks(); };
  connection.Rpc.Transport = std::move(seams.Transport);
  if (seams.Reachability) connection.Reachability = std::move(seams.Reachability);
  connection.DefaultServerHost = SettingsHelper::ServerHostname();
  connection.AppVersion = SettingsHelper::BuildVersion();
  connection.BrowserBuild = options.build == LaunchBuild::Browser;
  _social = std::make_unique<SocialSetup>(*_dispatcher);
  connection.InitServices = [prefs = _prefs, social = _social.get(), services = _services.get()] {
    services->RateApp().LogSessionStart();
    services->StartLogin();
    social->Start(Game::Lifetime());
    prefs->Save();
  };
  connection.Registered = [] { AnalyticsContext::MarkNewUser(); };
  connection.Done = [] {
    Analytics::LogServerConnectedEvent("");
    Analytics::LogSignInSuccessful();
    const engine::DeviceInfo device =
        engine::Stage::HasCurrent() ? engine::Stage::Current().Device() : engine::DeviceInfo::FromSystem();
    Analytics::LogDeviceInfo(DeviceFactsOf(device));
  };
  connection.Observer = &ConnectionObserver::Instance();
  connection.Lost = [](const std::string& reason) { Analytics::LogServerDisconnectedEvent(reason); };
  connection.LoadPlayerState = [this](const Ref<UserFullState>& state) { LoadState(state); };
  if (options.serverHost) {
    connection.ServerHostOverride = *options.serverHost + ":" + std::to_string(options.serverPort);
  }
  if (options.build == LaunchBuild::Pc && !options.launcherArguments.empty()) {
    _launcher = std::make_unique<PalvCTools>(options.launcherArguments, std::string(kLauncherAddress));
  }
  if (options.build == LaunchBuild::Browser) InstallPageParameters(SettingsHelper::Deployment().PageAppSecret);
  const IIFrameParameters* page = options.build == LaunchBuild::Browser ? &IFrameParameters::Instance() : nullptr;
  if (IdentityLoginProvider::For(_launcher.get(), page, *_prefs, NetworkAccessToken)) {
    // The first sign-in of a hosted player goes by the host's identity, which then issues the game's token.
    if (_tokens->Read(SettingsHelper::LoginTokenParamKey).value_or("").empty()) {
      _tokens->Write(SettingsHelper::LoginTokenParamKey, std::string(LoginProviderBase::DefaultLoginToken));
    }
    connection.MakeLoginProvider = [launcher = _launcher.get(), page, prefs = _prefs] {
      return IdentityLoginProvider::For(launcher, page, *prefs, NetworkAccessToken);
    };
  }
  _connection = std::make_shared<ConnectionManager>(Lifetime::Eternal(), std::move(connection));
  Game::Internal::SetConnection(_connection);
  {
    std::lock_guard lock(_connectionForLog->mutex);
    _connectionForLog->connection = _connection;
  }
  Game::Internal::SetRpc(_connection->RpcPtr());
  _scenes->Plug(*_connection, *_manager);
  _purchaseReadiness = std::make_unique<PurchaseReadiness>(Lifetime::Eternal());
  _purchases = std::make_unique<PurchaseService>(
      _connection->Http(), *_dispatcher,
      [](PriceTier tier) { return Game::HasData() ? Game::Data().GetFixedPrices(tier) : Ref<TierPriceData>(); },
      [tokens = _tokens.get()] { return tokens->Read(SettingsHelper::LoginTokenParamKey).value_or(""); },
      [] {
        const auto& deployment = SettingsHelper::Deployment();
        return PurchaseSettings{.StoreUrl = deployment.StoreUrl, .Currency = deployment.StoreCurrency};
      });
  PurchaseService::SetCurrent(_purchases.get());
  // The store starts only with an address that may carry the player's token; without one nothing can be bought,
  // and the bank does not put the special offer forward by itself.
  if (const auto refusal = PurchaseService::Refusal(SettingsHelper::Deployment().StoreUrl)) {
    Log::Message("The store is off: " + *refusal);
  } else {
    _purchaseReadiness->MarkReady();
  }

  _root->OnApplicationPause(false);  // the one resume of the start-up
  // A scene started by itself hands over to the same start-up.
  GameStarter::SetFirstScene([this] { _scenes->StartUp(SettingsHelper::BuildVersion()); });
  // The login screen starts the connection once it is up, after the start-up's bundles.
  _scenes->StartUp(SettingsHelper::BuildVersion());
}

GameSetup::~GameSetup() {
  GameStarter::SetFirstScene({});
  TestShowPopUp::SetService(nullptr);
  _connection->StopConnection();
  _root->Quit();
  _scenes.reset();
  _social.reset();
  Catch::Error([this] { _prefs->Save(); }, "Exception while saving the preferences: {0}");
  Game::Internal::Reset();
  // After the last period, whose state and tutorial start the push notifications.
  _services.reset();
  // The persistent object goes too, so that a later start on the same stage begins afresh.
  if (_object) _object->Destroy();
  PurchaseService::SetCurrent(nullptr);
  _purchases.reset();
  _connection.reset();
  _manager.reset();
  engine::PreferenceStore::SetMain(nullptr);
  // Last, so that what the shutdown logs still reaches every sink.
  Log::SetHandler(_previousLog);
  _logHandler.reset();
  _remote.reset();
}

void GameSetup::InstallLogHandler(ILogConsole& console, const engine::DeviceInfo& device) {
  const auto& deployment = SettingsHelper::Deployment();
  RemoteLogger::Options remote;
  remote.Host = deployment.LogServerHostname;
  remote.Port = deployment.LogServerPort;
  remote.Device = {.Name = device.deviceModel,
                   .Id = DeviceId(*_prefs),
                   .Model = device.deviceModel,
                   .Type = engine::IsDesktop(device.platform) ? "Desktop" : "Handheld",
                   .OperatingSystem = device.operatingSystem};
  remote.AppVersion = SettingsHelper::BuildVersion();
  remote.IsDebug = [] { return Game::IsDebug(); };
  remote.UserId = [] { return Game::InternalPlayerId(); };
  // "Prelogin" until the connection manager exists; records come from any thread, so the slot has a lock.
  remote.TargetServer = [slot = _connectionForLog] {
    std::shared_ptr<ConnectionManager> manager;
    {
      std::lock_guard lock(slot->mutex);
      manager = slot->connection.lock();
    }
    return manager ? manager->ServerHostname() : std::string("Prelogin");
  };
  _remote = std::make_shared<RemoteLogger>(std::move(remote));
  _logHandler = std::make_unique<LogHandler>(console, _remote);
  _previousLog = Log::SetHandler(_logHandler.get());
}

namespace {

// The tours that the game's tutorial runs outside the campaign.
TutorialRunners TourRunners(ICampaignTutorialSteps* campaign) {
  return {.Campaign = campaign,
          .MakeQuestRunner = [](const Lifetime& tutorial) -> std::unique_ptr<IQuestTutorialRunner> {
            return std::make_unique<QuestTutorialManager>(tutorial, Game::RoutineProvider());
          },
          .MakeMiniRunner = [](const Lifetime& tutorial) -> std::unique_ptr<IMiniTutorialRunner> {
            return std::make_unique<MiniTutorialManager>(tutorial, Game::RoutineProvider());
          }};
}

}  // namespace

void GameSetup::MakePeriod(const Lifetime& lifetime) {
  _periodLoaded = false;
  TimerManager* timers = &Game::Timers();
  PlayerState::Services services{
      .Routines = Game::RoutineProvider(),
      .Now =
          [wall = &_wallClock] {
            return Game::HasTimeSource() ? Game::TimeSource().Now() : LocalTicks(wall->UtcNow().Ticks());
          },
      .Timeline = _timeline.get(),
      .Data = []() -> const GameDataStorage* { return Game::HasData() ? &Game::Data() : nullptr; },
      .Timers = [timers](const Ref<TimerId>& id) { return id ? timers->GetTimerInfo(*id) : Ref<TimerInfo>(); },
      .TimerTable = timers,
      .Prefs = _prefs.get(),
      .InstallRequirements =
          [](std::shared_ptr<RequirementsManager> requirements) {
            Game::Internal::SetRequirementsManager(std::move(requirements));
          },
      .Rpc = []() -> ActionServiceClient* { return Game::HasRpc() ? &Game::Rpc() : nullptr; },
      .Wall = &_wallClock,
      .Settings = &Game::Settings(),
      .RarityColor = [](ItemRarityKind rarity) -> std::optional<engine::Color> {
        if (rarity == ItemRarityKind::None) return std::nullopt;
        return UIRoot::GetRarityColor(rarity);
      },
      .RestoreAccount =
          [this](const std::string& token) {
            _tokens->Write(SettingsHelper::LoginTokenParamKey, token);
            // The login screen of the restart connects with the new token.
            Game::Root().RestartGame();
          },
      .AllTimers = [timers] { return timers->GetAllTimers(); },
      // Made again at each look, over the interface's sprites and the game data of the moment.
      .Icons = [icons = std::make_shared<std::optional<IconPreloader>>()]() -> const IconPreloader* {
        icons->emplace(WidgetServices::Icons());
        return &**icons;
      },
      .Map = {.Dispatcher = _dispatcher.get(),
              .Connected = [] { return Game::HasRpc() && Game::Rpc().Connected(); },
              .IsPreloading = [] { return Game::IsPreloading(); },
              .Timers = timers,
              .RestartGame = [] { Game::Root().RestartGame(); }},
  };
  services.OpenMaintenancePopup = [this] { return _scenes->OpenPopup(PopupId::ServerMaintenancePopup); };
  services.InitPushNotifications = [push = &_services->Push()] { push->Init(); };
  services.RateApp = &_services->RateApp();
  services.Purchases = _purchaseReadiness.get();
  // The chests fetch the check-in calendar, and may open the daily bonus window, at the first completed switch.
  services.States = _manager.get();
  services.Frames = _dispatcher.get();
  services.ReportFetched = [rate = &_services->RateApp()](const Ref<ReportWrapperWithId>& report) {
    const auto& own = Game::HasState() ? Game::State().StartUserInfo() : nullptr;
    rate->ParseNewReport(report, own && own->UserId ? own->UserId->Id : 0);
  };
  auto period = std::make_shared<Period>();
  period->state = std::make_shared<PlayerState>(lifetime, std::move(services));
  if (!_campaignSteps) {
    _tutorialOverlays = std::make_unique<GameTutorialOverlays>();
    _campaignSteps = std::make_unique<CampaignTutorialSteps>(CampaignTutorialContext{
        .State = []() -> PlayerState* { return Game::HasState() ? &Game::State() : nullptr; },
        .Rpc = []() -> ActionServiceClient* { return Game::HasRpc() ? &Game::Rpc() : nullptr; },
        .Tutorial = [] { return TutorialManager::Current(); },
        .Overlays = *_tutorialOverlays,
        .Routines = Game::RoutineProvider(),
        .Timers = []() -> TimerManager* { return &Game::Timers(); },
        .Data = []() -> const GameDataStorage* { return Game::HasData() ? &Game::Data() : nullptr; },
        .States = [this]() -> IStateSwitcher* { return _manager.get(); },
        .IsPC = [] { return Game::IsPCVersion(); },
        .MapView = [] { return MapViewFollower::View(); },
        .OpenMapObject = [](const KingdomLocation& location) { KingdomNavigation::OpenMapObject(location); }});
  }
  period->tutorial =
      MakeTutorial(lifetime, *period->state,
                   {.Rpc = []() -> ActionServiceClient* { return Game::HasRpc() ? &Game::Rpc() : nullptr; },
                    .Routines = Game::RoutineProvider(),
                    .CityRoot = [this] { return _scenes->City(); },
                    .Data = []() -> const GameDataStorage* { return Game::HasData() ? &Game::Data() : nullptr; },
                    .CloseAllScreens = [this] { _scenes->CloseAllScreens(); },
                    .Push = &_services->Push(),
                    .Timeline = _timeline.get(),
                    .Runners = TourRunners(_campaignSteps.get())});
  _tutorial = std::shared_ptr<TutorialManager>(period, period->tutorial.get());
  Game::Internal::SetState(std::shared_ptr<PlayerState>(period, period->state.get()));
  // The music and the game's sounds follow this period's state, not the one that has ended.
  if (GameAudio* audio = _scenes->Audio()) audio->FollowPeriod(lifetime);
}

void GameSetup::LoadState(const Ref<UserFullState>& state) {
  if (_periodLoaded) _root->RestartGame();
  _periodLoaded = true;
  Game::State().Load(state, Game::Rpc().Notifications());
}

void GameSetup::Frame() {
  _services->Frame(engine::Stage::HasCurrent() ? engine::Stage::Current().Clock().UnscaledDeltaTime() : 0.0f);
  _timeline->Update();
  _root->Update();
  Game::RoutineProvider().PumpRoutineQueue();
}

std::optional<double> GameSetup::SecondsToNextWake() const { return _timeline->SecondsToNextWake(); }

void GameSetup::Pause(bool paused) {
  _root->OnApplicationPause(paused);
  _services->Pause(paused);
}

}  // namespace orbisk
