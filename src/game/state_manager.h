// StateManager: switches between the game states behind a full-screen fade (Game::Manager()).
//
// The roots, the fade screen, the screens, the scenes and the music belong to higher floors and are plugged in as
// hooks. The current state is never stored: it is read off which root exists or is active. A switch asked for
// while another runs is not lost and does not disturb the running one: the latest such target is taken up once
// the running switch has told its listeners.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "game/i_state_switcher.h"
#include "game/listener_list.h"

namespace orbisk {

// The root of one state's scene objects.
class IStateRoot {
 public:
  virtual ~IStateRoot() = default;
  // The root object's own active flag.
  virtual bool IsActiveSelf() const = 0;
  virtual bool IsActiveInHierarchy() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // Switches the root's objects off and unloads its scene (the login root).
  virtual void Unload() = 0;
};

class StateManager final : public IStateSwitcher {
 public:
  struct Hooks {
    // The root of a state: for Login the login root while it exists, else the city, map and kingdoms-map roots;
    // empty when there is none.
    std::function<std::shared_ptr<IStateRoot>(GameState)> Root;
    // Starts the fade-in; `done` runs once it covers the display.
    std::function<void(std::function<void()> done)> FadeIn;
    std::function<void()> FadeOut;
    std::function<void()> CloseAllScreens;
    // A full collection and unloading of unused assets.
    std::function<void()> ReleaseResources;
    std::function<void(std::string_view scene)> SetActiveScene;
    // Makes sure the bundle of a scene is loaded, where the scene has one; `done` runs once it has ended, loaded
    // or not (at once when it is loaded already or when the scene has none).
    std::function<void(std::string_view scene, std::function<void()> done)> LoadSceneBundle;
    // Loads a scene beside the others, its root switched off.
    std::function<void(std::string_view scene)> LoadSceneAdditive;
    std::function<void(GameState)> PlayTheme;
    // Old and new state and the real seconds the switch took, for analytics.
    std::function<void(GameState, GameState, double)> LogChange;
    std::function<double()> RealSeconds;
  };

  StateManager(engine::Handle<engine::Component> host, Hooks hooks);
  ~StateManager() override;

  GameState CurrentState() const override;
  std::shared_ptr<IStateRoot> ActiveRoot() const override;
  void SwitchState(GameState target) override;
  void SwitchToFirstState() override;
  bool SwitchInProcess() const override { return _switching; }
  void ListenStateChanged(const Lifetime& lifetime, std::function<void()> listener) override;
  // Covers the display with the fade screen; `done` runs once it covers it (at once without a fade).
  void PreloaderFadeIn(std::function<void()> done);
  // Loads the scenes of the signed-in game beside the login scene, each once its bundle is loaded; `progress` gets
  // 0.05 after each.
  engine::RoutineHandle PreloadScenes(std::function<void(float)> progress);

 private:
  engine::Routine EnableSceneAsync(std::shared_ptr<IStateRoot> root, std::string_view scene);
  engine::Routine Preload(std::function<void(float)> progress);
  std::shared_ptr<IStateRoot> RootOf(GameState state) const;

  engine::Handle<engine::Component> _host;
  Hooks _hooks;
  ListenerList<> _listeners{"Exception while firing event StateManager->NotifyStateChanged: {0}"};
  engine::RoutineHandle _switch;
  bool _switching = false;
  std::optional<GameState> _pending;
};

}  // namespace orbisk
