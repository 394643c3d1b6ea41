#include "app/services_setup.h"

#include <functional>
#include <random>

#include "app/rate_app_view.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "engine/scene/routine_provider.h"
#include "game/game.h"
#include "gamedata/time_source.h"
#include "net/rpc_client2.h"
#include "protocol/messages.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/log_analytics.h"
#include "services/analytics/socket_ping.h"
#include "services/analytics/tracker_analytics.h"
#include "services/social/page_parameters.h"
#include "services/translation/machine_translation.h"
#include "state/alliances_manager.h"
#include "state/client_vip_status_manager.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

// The application's identifier in the stores.
constexpr std::string_view kApplicationId = "org.orbisk.client";

// The player of the current period, read afresh at each question.
class StatePlayer final : public IAnalyticsPlayer {
 public:
  std::optional<int64_t> UserId() const override {
    const auto& user = Game::State().StartUserInfo();
    if (!user || !user->UserId) return std::nullopt;
    return user->UserId->Id;
  }
  std::optional<int32_t> CitadelLevel() const override {
    const auto& user = Game::State().StartUserInfo();
    return user ? std::optional(user->CitadelLevel) : std::nullopt;
  }
  std::optional<int32_t> KingdomId() const override {
    const auto& user = Game::State().StartUserInfo();
    return user ? std::optional(user->KingdomId) : std::nullopt;
  }
  std::optional<int32_t> AllianceId() const override {
    const auto id = Game::State().AlliancesManager().UserAllianceId();
    return id ? std::optional(id->Id) : std::nullopt;
  }
  std::optional<Vip> VipState() const override {
    const auto& vip = Game::State().VipStatusManager();
    if (!vip.GetState() || !Game::State().Inventory().VipPoints()) return std::nullopt;
    return Vip{.Active = vip.VipStatusIsActive(), .Points = vip.VipPoints()};
  }
};

// A push token of the machine's own: 32 hexadecimal digits, drawn once per process.
std::string StandInToken() {
  std::random_device device;
  std::string token;
  for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[device() % 16];
  return token;
}

}  // namespace

class ServicesSetup::Host final : public IAnalyticsHost {
 public:
  Host(const Options& options, std::function<void(const std::string&)> startMeters)
      : _options(options), _startMeters(std::move(startMeters)) {}

  const IAnalyticsPlayer* Player() const override { return Game::HasState() ? &_player : nullptr; }
  std::string ServerHostname() const override {
    return _options.ServerHostname ? _options.ServerHostname() : std::string();
  }
  // No server of this build grants debugging, so every backend reports.
  bool AnalyticsDisabled() const override { return false; }
  DateTime GameNow() const override {
    if (Game::HasTimeSource()) return DateTime(Game::TimeSource().Now().Ticks());
    return _options.Wall->UtcNow();
  }
  engine::PreferenceStore& Preferences() override { return *_options.Prefs; }
  void StartMeters(const std::string& serverHostname) override { _startMeters(serverHostname); }

 private:
  const Options& _options;
  std::function<void(const std::string&)> _startMeters;
  StatePlayer _player;
};

// The registration goes as an ordinary request on the connection of the moment; without one it is dropped.
class ServicesSetup::Registrar final : public IDeviceRegistrar {
 public:
  void RegisterDeviceData(const DeviceData& data) override {
    if (Game::HasRpc() && Game::Rpc().HasConnection()) Game::Rpc().RegisterDeviceData(MakeRef<DeviceData>(data));
  }
};

ServicesSetup::ServicesSetup(Options options) : _options(std::move(options)) {
  _host = std::make_unique<Host>(_options, [this](const std::string& serverHostname) {
    if (!_fps) _fps.emplace();
    if (!_ping) {
      _pingPlatform = std::make_unique<SocketPingPlatform>(SocketPingPlatform::PortOf(serverHostname));
      _ping = std::make_unique<PingMeter>(*_pingPlatform, serverHostname, &Analytics::LogPing, 5.0);
    }
  });
  auto tracker = std::make_shared<TrackerAnalytics>(*_options.Prefs, *_options.Wall, SystemTimeZone::Instance());
  AnalyticsContext::Install(*_host, {.List = {std::make_shared<LogAnalytics>(), tracker},
                                     .Tracker = tracker,
                                     .Milestones = std::make_shared<MilestoneAnalytics>()});

  _registrar = std::make_unique<Registrar>();
  auto token = _options.PushToken.empty() ? StandInToken() : _options.PushToken;
  _push = std::make_unique<PushNotificationsManager>(
      [token] { return std::make_unique<LocalPushPlatform>(token); }, *_registrar,
      PushDevice{.SystemLanguage = _options.SystemLanguage, .Platform = _options.Platform, .Clock = _options.Wall});
  _rateView = std::make_unique<RateAppView>();
  _rate = std::make_unique<RateAppService>(*_options.Prefs, *_options.Wall, *_rateView, std::string(kApplicationId));
  RateAppService::Install(_rate.get());
  MachineTranslation::Install(std::make_shared<StandInMachineTranslation>(
      [](engine::Routine routine) { Game::RoutineProvider().StartRoutine(std::move(routine)); }));
}

ServicesSetup::~ServicesSetup() {
  RateAppService::Install(nullptr);
  MachineTranslation::Install(nullptr);
  AnalyticsContext::Uninstall();
}

void ServicesSetup::StartLogin() {
  _analyticsPending = true;
  StartAnalyticsOnceLoaded();
}

// The debug login's panel holds the snapshot back until the tester chooses: analytics waits for the state with it.
void ServicesSetup::StartAnalyticsOnceLoaded() {
  if (!_analyticsPending || !Game::HasState() || !Game::State().Initialized()) return;
  _analyticsPending = false;
  AnalyticsContext::Init();
}

void ServicesSetup::Frame(float frameTime) {
  StartAnalyticsOnceLoaded();
  // The manager's first frame after it was started registers the token.
  if (_push->Inited() && !_pushStarted) {
    _pushStarted = true;
    _push->OnStart();
  }
  if (_fps) {
    _sinceMeter += frameTime;
    _fps->Frame(frameTime, _sinceMeter);
  }
  if (_ping && !_ping->Finished()) _ping->Update(frameTime);
}

void ServicesSetup::Pause(bool paused) { _push->OnApplicationPause(paused); }

void InstallPageParameters(std::string appSecret) {
  std::random_device seed;
  IFrameParameters::Install(std::make_unique<LocalPageParameters>(std::uniform_int_distribution<int32_t>(1, 9999)(seed),
                                                                  std::move(appSecret)));
}

}  // namespace orbisk
