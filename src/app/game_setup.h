// GameSetup: fills the slots of Game at start-up, in the order the shell needs them, and empties them at exit.
//
// Order: the build flags, the log handler (after the deployment settings and the preferences its remote logger
// reads), the dispatcher (with its pump) and the routine provider on the persistent "Game" object,
// the settings and the action timeline, the scenes with the texts, templates, art and resources, the life cycle and
// the state switcher, the first "Game" lifetime, the game-data loader, the tokens and the connection manager, and
// last the login scene, which starts the connection as its watcher. Each "Game" lifetime gets
// its own player state, which the connection's login loads once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/launch_options.h"
#include "core/frame_dispatcher.h"
#include "core/lifetime.h"
#include "core/log.h"
#include "core/log_console.h"
#include "core/monotonic_clock.h"
#include "core/wall_clock.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/system/network_reachability.h"
#include "net/rpc_client2.h"
#include "protocol/forward.h"

namespace orbisk {

class ActionTimeline;
class CampaignTutorialSteps;
class ConnectionManager;
class GameRoot;
class GameScenes;
class ITokenStore;
class ITutorialOverlays;
class PalvCTools;
class LogHandler;
class PurchaseReadiness;
class PurchaseService;
class RemoteLogger;
class ServicesSetup;
class SocialSetup;
class StateManager;
class TutorialManager;
namespace engine {
class AudioSystem;
class PreferenceStore;
struct DeviceInfo;
}  // namespace engine

// The data folder: the option's, else $XDG_DATA_HOME/orbisk, else ~/.local/share/orbisk.
std::filesystem::path DataFolderOf(const LaunchOptions& options);

// What a test puts in place of the system's; each one left empty is the system's. The clocks must outlive the
// setup; `Clock` counts the calls' ages and starts the game clock.
struct GameSeams {
  const IWallClock* WallClock = nullptr;
  const IMonotonicClock* Clock = nullptr;
  RpcClient2::TransportFactory Transport;
  // Whether the network is there; the system's answer when empty.
  std::function<engine::NetworkReachability()> Reachability;
  // The sound output, which must outlive the setup; none: no sound at all (the client loop gives its own).
  engine::AudioSystem* Audio = nullptr;
};

class GameSetup {
 public:
  using Seams = GameSeams;

  // Needs a stage on this thread. The console, the first sink of the log handler that the setup installs before
  // anything else, must outlive the setup.
  GameSetup(const LaunchOptions& options, ILogConsole& console, Seams seams = {});
  ~GameSetup();
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;

  // Once per frame, within the stage's step before its updates: the services, the timeline's actions that are due,
  // the per-frame signal and the routines handed over from other threads.
  void Frame();
  // Game seconds until the timeline's next action that changes something, whatever the frames so far added to it;
  // none while none does. The stage asks it when the loop thinks of sleeping.
  std::optional<double> SecondsToNextWake() const;
  void Pause(bool paused);
  ConnectionManager& Connection() noexcept { return *_connection; }
  FrameDispatcher& Dispatcher() noexcept { return *_dispatcher; }
  GameScenes& Scenes() noexcept { return *_scenes; }
  // The player chose to leave (a declined user agreement): the program ends after this frame.
  bool QuitRequested() const noexcept { return _quitRequested; }

 private:
  // Makes the period's player state on the new "Game" lifetime.
  void MakePeriod(const Lifetime& lifetime);
  // Loads the login's snapshot into the period's state; a period whose state was handed a snapshot before (a retry
  // after a failed load, a sign-in after a lost connection) is restarted first, so that no push binds twice.
  void LoadState(const Ref<UserFullState>& state);
  void InstallLogHandler(ILogConsole& console, const engine::DeviceInfo& device);

  std::filesystem::path _dataFolder;
  const IWallClock& _wallClock;
  const IMonotonicClock& _clock;
  std::shared_ptr<FrameDispatcher> _dispatcher;
  engine::Handle<engine::SceneObject> _object;
  std::shared_ptr<engine::PreferenceStore> _prefs;
  std::unique_ptr<ITokenStore> _tokens;
  // The PC launcher's sign-in, when the launcher started this run.
  std::unique_ptr<PalvCTools> _launcher;
  std::shared_ptr<GameRoot> _root;
  std::shared_ptr<StateManager> _manager;
  // The game's delayed and repeating actions, advanced once per frame before the per-frame signal.
  std::unique_ptr<ActionTimeline> _timeline;
  std::unique_ptr<GameScenes> _scenes;
  // The period's tutorial, which lives as long as the period's player state.
  std::weak_ptr<TutorialManager> _tutorial;
  // What the campaign tutorial shows, and its steps; one for every period.
  std::unique_ptr<ITutorialOverlays> _tutorialOverlays;
  std::unique_ptr<CampaignTutorialSteps> _campaignSteps;
  bool _quitRequested = false;
  bool _periodLoaded = false;
  std::unique_ptr<SocialSetup> _social;
  std::unique_ptr<ServicesSetup> _services;
  std::shared_ptr<ConnectionManager> _connection;
  // The store's stand-in, over the connection's HTTP client, and the notice that it has started.
  std::unique_ptr<PurchaseReadiness> _purchaseReadiness;
  std::unique_ptr<PurchaseService> _purchases;
  std::shared_ptr<RemoteLogger> _remote;
  std::unique_ptr<LogHandler> _logHandler;
  ILogHandler* _previousLog = nullptr;
  // The connection manager as the remote logger reads it, from any thread.
  struct ConnectionForLog {
    std::mutex mutex;
    std::weak_ptr<ConnectionManager> connection;
  };
  std::shared_ptr<ConnectionForLog> _connectionForLog = std::make_shared<ConnectionForLog>();
};

}  // namespace orbisk
