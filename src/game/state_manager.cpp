/*
 * Runs each state change as a routine: fade in, close the screens, put the old root away, activate
 * the new one, fade out, then tell the listeners. SwitchState is the entry; while a routine is
 * between its start and the listeners' call, it only notes the target, and the routine hands that
 * target back to SwitchState. Preloading the scenes is a separate routine, which does not touch
 * the switching flag.
 */
#include "game/state_manager.h"

#include <span>

#include "core/catch.h"
#include "game/game.h"

namespace orbisk {
namespace {

using engine::NextFrame;
using engine::Routine;

constexpr std::string_view kSceneUi = "Scene_UI";
constexpr std::string_view kSceneCity = "Scene_City";
// The HUD's scene is the build kind's.
constexpr std::string_view kPreloadedMobile[] = {"Scene_UI", "Scene_Hud_Mobile", "Scene_City"};
constexpr std::string_view kPreloadedStandalone[] = {"Scene_UI", "Scene_Hud_Standalone", "Scene_City"};

// Skips a hook that is not set, so a manager with only some hooks still works.
template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

StateManager::StateManager(engine::Handle<engine::Component> host, Hooks hooks)
    : _host(std::move(host)), _hooks(std::move(hooks)) {}

// The routine uses this object's members, so it must not resume after the object is gone.
StateManager::~StateManager() { _switch.Stop(); }

std::shared_ptr<IStateRoot> StateManager::RootOf(GameState state) const {
  return _hooks.Root ? _hooks.Root(state) : nullptr;
}

// Login is decided by the mere existence of its root and comes first, so it hides an active city
// or map root. The other states need their root's own flag to be on.
GameState StateManager::CurrentState() const {
  if (RootOf(GameState::Login)) return GameState::Login;
  for (GameState state : {GameState::City, GameState::Kingdom, GameState::KingdomsMap}) {
    auto root = RootOf(state);
    if (root && root->IsActiveSelf()) return state;
  }
  return GameState::None;
}

std::shared_ptr<IStateRoot> StateManager::ActiveRoot() const {
  GameState state = CurrentState();
  return state == GameState::None ? nullptr : RootOf(state);
}

void StateManager::SwitchState(GameState target) {
  if (_switching) {
    // A later request overwrites an earlier one: Kingdom and then City leaves only City. The
    // comparison with the current state is made when the target is taken up, so a request for the
    // state just reached does nothing.
    _pending = target;
    return;
  }
  if (target == CurrentState()) return;
  std::string_view scene;
  switch (target) {
    case GameState::City: scene = kSceneCity; break;
    case GameState::Kingdom:
    case GameState::KingdomsMap: scene = kSceneUi; break;
    case GameState::None:
    // These two cannot be reached by a switch; asking for them is silently ignored.
    case GameState::Login: return;
  }
  auto root = RootOf(target);
  if (!root) throw InvalidOperationError("No root for the state " + std::string(Name(target)));
  _switch = _host->StartRoutine(EnableSceneAsync(root, scene));
  Call(_hooks.PlayTheme, target);
}

void StateManager::PreloaderFadeIn(std::function<void()> done) {
  if (_hooks.FadeIn) {
    _hooks.FadeIn(std::move(done));
  } else if (done) {
    done();
  }
}

void StateManager::SwitchToFirstState() {
  GameState preferred = Game::PreferredFirstState();
  SwitchState(preferred != GameState::None ? preferred : GameState::City);
}

Routine StateManager::EnableSceneAsync(std::shared_ptr<IStateRoot> root, std::string_view scene) {
  // Leaves before the switching flag is set; otherwise the flag would stay on and every later
  // request would only be noted.
  if (root->IsActiveInHierarchy()) co_return;
  _switching = true;
  const double started = _hooks.RealSeconds ? _hooks.RealSeconds() : 0.0;
  const GameState old = CurrentState();
  // A switch belongs to the game it was asked in: a game restarted behind the fade has a login of its own, which
  // this switch must neither unload nor hide.
  const Lifetime game = Game::Lifetime();
  // Each switch waits for its own fade-in; a flag shared with an earlier switch could be cleared by the wrong one.
  auto covered = std::make_shared<bool>(!_hooks.FadeIn);
  if (_hooks.FadeIn) _hooks.FadeIn([covered] { *covered = true; });
  co_await engine::WaitUntil{[covered] { return *covered; }};
  // A noted target belongs to the ended game too, so it is dropped, and the fade is lifted so that
  // the display does not stay covered.
  if (game.IsTerminated()) {
    _switching = false;
    _pending.reset();
    Call(_hooks.FadeOut);
    co_return;
  }

  // An exception from a screen is caught here so that the switch still goes on to the roots.
  Catch::Error([&] { Call(_hooks.CloseAllScreens); }, "Exception while closing the screens: {0}");
  // CurrentState answers Login as long as this root is found, so it goes before ActiveRoot is
  // asked for the old state.
  if (auto login = RootOf(GameState::Login)) login->Unload();
  // The old root goes off before the new one goes on: with City and Kingdom both active,
  // CurrentState would answer City.
  if (auto active = ActiveRoot()) active->Deactivate();
  Call(_hooks.ReleaseResources);
  root->Activate();
  Call(_hooks.FadeOut);
  if (!scene.empty()) Call(_hooks.SetActiveScene, scene);
  // Cleared before the listeners run, so a listener that calls SwitchState starts a switch instead
  // of having its target noted.
  _switching = false;
  _listeners.Fire();
  if (_pending) {
    GameState next = *_pending;
    // Emptied before the call, so the target is taken up only once, even if SwitchState throws.
    _pending.reset();
    SwitchState(next);
  }
  co_await NextFrame{};
  // The time covers the fade-in and one more frame: a start at 10.0 and an end at 12.5 log 2.5
  // seconds.
  const double now = _hooks.RealSeconds ? _hooks.RealSeconds() : 0.0;
  Call(_hooks.LogChange, old, CurrentState(), now - started);
}

void StateManager::ListenStateChanged(const Lifetime& lifetime, std::function<void()> listener) {
  _listeners.Add(Game::Lifetime(), lifetime, std::move(listener));
}

engine::RoutineHandle StateManager::PreloadScenes(std::function<void(float)> progress) {
  return _host->StartRoutine(Preload(std::move(progress)), Game::Lifetime());
}

Routine StateManager::Preload(std::function<void(float)> progress) {
  co_await NextFrame{};
  for (std::string_view scene : Game::IsPCVersion() ? std::span(kPreloadedStandalone) : std::span(kPreloadedMobile)) {
    if (_hooks.LoadSceneBundle) {
      auto loaded = std::make_shared<bool>(false);
      _hooks.LoadSceneBundle(scene, [loaded] { *loaded = true; });
      // The hook may report at once, and then there is nothing to wait for. The flag is shared
      // because the callback can outlive this routine.
      if (!*loaded) co_await engine::WaitUntil{[loaded] { return *loaded; }};
    }
    Call(_hooks.LoadSceneAdditive, scene);
    // This is a step, not a total: the three scenes add up to 0.15.
    if (progress) progress(0.05f);
    co_await NextFrame{};
    co_await NextFrame{};
  }
}

}  // namespace orbisk
