// GameScenes: the program's scenes and what the screens need around them. It loads the texts in the settings'
// language (English behind every other, a change of the setting shows at once), the screens' templates, the art and
// the resources provider (which fills the icons), and builds, by name:
//
//   "Scene_Login"       the login screen over its own canvas (the connection's watcher while it lives);
//   "Scene_UI"          the game's interface: the UI root with its frames (the watcher during play), the state's
//                       calls to the screens attached for its life, the managers' queued start-up;
//   "Scene_Hud_Mobile"  the HUD over the city and the map, on a phone ("Scene_Hud_Standalone" on the PC);
//   "Scene_City"        the city over the player's state, its camera drawing the world, its taps opening the city's
//                       windows;
// and the kingdom map in the interface's scene.
//
// It answers the state switcher's and the life cycle's questions: the roots of the states, the fade behind every
// switch, closing the screens, loading the login scene in place of all others. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/stage.h"
#include "game/state_manager.h"
#include "protocol/messages.h"
#include "screens/login/login_services.h"
#include "ui/screen_catalogue.h"

namespace orbisk {

class ActionTimeline;
class AtlasSprites;
class ConnectionManager;
class CityRoot;
class GameAudio;
class IWallClock;
class LoginRoot;
class UIRoot;
class SwapSceneScreen;
class TutorialManager;
class HudController;
namespace assets {
class BundleManager;
}
namespace engine {
class AudioSystem;
class SceneObject;
class TemplateLibrary;
}  // namespace engine

class GameScenes {
 public:
  struct Options {
    BuildKind kind = BuildKind::Phone;
    ActionTimeline* timeline = nullptr;
    const IWallClock* wall = nullptr;
    // The program ends after this frame.
    std::function<void()> quit;
    // The current period's tutorial; none before the first period.
    std::function<TutorialManager*()> tutorial;
    // The sound output, which outlives the scenes; none: no sound at all.
    engine::AudioSystem* audio = nullptr;
  };

  explicit GameScenes(Options options);
  ~GameScenes();
  GameScenes(const GameScenes&) = delete;
  GameScenes& operator=(const GameScenes&) = delete;

  // The switcher's hooks over these scenes.
  StateManager::Hooks StateHooks();
  // Registers the scenes and hands the login screen its connection and switcher; then the login scene may load.
  void Plug(ConnectionManager& connection, StateManager& states);
  // The start-up: the bundles' manifest (BundleManager::Init) and the bundles "preloader", "music" and "scene_login",
  // all at once, then the login scene on the first frame at which all have ended, whatever their outcome.
  void StartUp(const std::string& buildVersion);
  // In place of every loaded scene; the survivors stay.
  void LoadLoginScene();
  void DeactivateCurrentRoot();
  void CloseAllScreens();

  // Opens a popup of the game's interface; false while there is none.
  bool OpenPopup(PopupId id, const std::any& data = {});
  // The cover of a state switch is up (fading in, shown or fading out): nothing below takes a tap.
  bool Fading() const;
  engine::Handle<UIRoot> Ui() const;
  // The game's sound; null without an audio system.
  GameAudio* Audio() const;
  // The screens' templates.
  engine::TemplateLibrary& Templates() const;
  // The scenes' bundles and those of the start-up.
  const assets::BundleManager& Bundles() const;
  // The art's sprite pages; none when the art did not load.
  AtlasSprites* Art() const;
  engine::Handle<LoginRoot> Login() const;
  engine::Handle<CityRoot> City() const;
  engine::Handle<HudController> Hud() const;

 private:
  struct Impl;
  void BuildLogin(engine::Scene& scene);
  void BuildUi(engine::Scene& scene);
  void BuildHud(engine::Scene& scene);
  void BuildCity(engine::Scene& scene);
  TutorialManager* Tutorial() const;
  void BuildMap();
  void UseAvatarSources();
  void SetWorldCamera();
  void OpenMapAt(const Ref<KingdomLocation>& location);
  // What the login asks of the first start's intro.
  LoginServices::Intro IntroHooks();
  std::shared_ptr<IStateRoot> RootOf(GameState state);
  SwapSceneScreen& Fade();
  void BuildCover(const engine::Handle<engine::SceneObject>& screen);
  // Whether the state shown has what its first frame shows.
  bool Settled() const;

  std::unique_ptr<Impl> _impl;
};

}  // namespace orbisk
