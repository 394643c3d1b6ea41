// ServicesSetup: the outside services of this build that live for the program's life, over their local stand-ins.
//
//   analytics  the front over a host that reads the game (the period's player state, the connection, the game
//              clock, the preferences), with the backends that write events to the log: the events backend, the
//              install tracker and the milestones; started again at each login (StartLogin), after the state has
//              loaded; the frame-rate meter runs from the first login on;
//   rate       the rate-the-app prompt over the preferences and the device's clock, which counts each connection
//              done and hears the player's successes through the period's state;
//   push       the notifications manager over the local platform (a stand-in token made on the machine), which
//              registers the token with the game server through the connection of the moment. It is started for a
//              player past the tutorial's first step, or at the tutorial's end, and registers on the frame after.
//
// Nothing leaves the machine but the registration request to the game server. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/forward.h"
#include "services/analytics/fps_meter.h"
#include "services/analytics/ping_meter.h"
#include "services/push/push_notifications.h"
#include "services/support/rate_app_service.h"

namespace orbisk {

class IAnalyticsHost;
class IWallClock;
namespace engine {
class PreferenceStore;
}

class ServicesSetup {
 public:
  struct Options {
    // Both outlive the setup.
    engine::PreferenceStore* Prefs = nullptr;
    const IWallClock* Wall = nullptr;
    // The game server's host in use, as the connection knows it.
    std::function<std::string()> ServerHostname;
    // The device as the push registration describes it.
    DevicePlatform Platform = DevicePlatform::Android;
    std::string SystemLanguage = "English";
    // The stand-in push token; one made on the machine when empty.
    std::string PushToken;
  };

  explicit ServicesSetup(Options options);
  ~ServicesSetup();
  ServicesSetup(const ServicesSetup&) = delete;
  ServicesSetup& operator=(const ServicesSetup&) = delete;

  // At each login: starts analytics at once when the player's state has loaded, else on the first frame after.
  void StartLogin();
  // Once per frame, with the unscaled frame time.
  void Frame(float frameTime);
  void Pause(bool paused);

  PushNotificationsManager& Push() noexcept { return *_push; }
  RateAppService& RateApp() noexcept { return *_rate; }

 private:
  class Host;
  class Registrar;

  void StartAnalyticsOnceLoaded();

  Options _options;
  std::unique_ptr<Host> _host;
  std::unique_ptr<Registrar> _registrar;
  std::unique_ptr<PushNotificationsManager> _push;
  std::unique_ptr<IRateAppView> _rateView;
  std::unique_ptr<RateAppService> _rate;
  bool _analyticsPending = false;
  bool _pushStarted = false;
  std::optional<FpsMeter> _fps;
  float _sinceMeter = 0;
  // The round trip to the server, measured once per process.
  std::unique_ptr<IPingPlatform> _pingPlatform;
  std::unique_ptr<PingMeter> _ping;
};

// The hosting page's stand-in parameters: a viewer drawn once per process, and the key made with `appSecret`.
void InstallPageParameters(std::string appSecret);

}  // namespace orbisk
