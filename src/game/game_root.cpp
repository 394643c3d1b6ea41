/*
 * Runs the client through successive periods, each with its own lifetime, update signal and
 * timers. Init begins a period, CleanUp ends it, and RestartGame joins the two around the login
 * scene; a resume may lead there as well. After CleanUp the definition in _game stays set but
 * terminated, so code that needs a live period tests both.
 */
#include "game/game_root.h"

#include "core/catch.h"
#include "core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/game.h"
#include "game/timer_manager.h"

namespace orbisk {
namespace {

template <class F>
void RunHook(const F& hook, std::string_view name) {
  if (hook) Catch::Error(hook, std::string("Exception in the game's ") + std::string(name) + ": {0}");
}

}  // namespace

GameRoot::GameRoot(const IWallClock& clock, FrameDispatcher& dispatcher, Hooks hooks)
    : _clock(clock), _dispatcher(dispatcher), _hooks(std::move(hooks)) {}

GameRoot::~GameRoot() { Quit(); }

void GameRoot::Init() {
  _game.emplace(Lifetimes::Define(Lifetime::Eternal(), "Game"));
  const Lifetime& lifetime = _game->Lifetime();
  Game::Internal::SetLifetime(lifetime);
  _onUpdate = std::make_unique<Signal<>>(lifetime);
  Game::Internal::SetTimers(std::make_shared<TimerManager>(lifetime));
  // Runs last, so the hook already finds the new lifetime and timers in Game.
  if (_hooks.MakePeriod) _hooks.MakePeriod(lifetime);
}

// The root is deactivated while the period still lives; resources are released only after its
// lifetime has ended.
void GameRoot::CleanUp() {
  RunHook(_hooks.DeactivateCurrentRoot, "root deactivation");
  if (_game) _game->Terminate();
  RunHook(_hooks.ReleaseResources, "resource release");
  Game::SetIsPreloading(false);
}

void GameRoot::RestartGame() {
  Game::SetIsPreloading(true);
  if (_game && !_game->IsTerminated()) CleanUp();
  // CleanUp has just lowered the flag, so it is raised again for the scene load and Init.
  Game::SetIsPreloading(true);
  RunHook(_hooks.LoadLoginScene, "login scene load");
  Init();
  Game::SetIsPreloading(false);
}

GameRoot::DNROPCookie::DNROPCookie(std::weak_ptr<GameRoot> game) : _game(std::move(game)) {
  if (auto root = _game.lock()) ++root->_doNotReload;
}

void GameRoot::DNROPCookie::Dispose() {
  if (_disposed) return;
  _disposed = true;
  // The root may be gone before the cookie; the lock then fails and there is no count to lower.
  if (auto root = _game.lock()) --root->_doNotReload;
}

std::shared_ptr<void> GameRoot::DoNotReloadOnAppPauseCookie() {
  // Needs the root to be owned by a shared_ptr; otherwise the weak pointer is empty and the cookie
  // counts nothing.
  return std::make_shared<DNROPCookie>(weak_from_this());
}

void GameRoot::OnApplicationPause(bool paused) {
  const DateTime now = _clock.UtcNow();
  const double elapsed = _pauseTime ? (now - *_pauseTime).TotalSeconds() : 0.0;
  Log::Message("pause: " + std::string(paused ? "true" : "false") + ", time: " + std::to_string(elapsed) +
               ", cookie: " + std::to_string(_doNotReload) +
               ", restart after pause: " + (Game::ShouldRestartGameAfterPause() ? "true" : "false"));
  Game::Internal::SetOnPause(paused);
  if (paused) {
    // Cleared at each pause, so on resume the flag tells only of what happened since.
    Game::SetShouldRestartGameAfterPause(false);
    _pauseTime = now;
    try {
      Game::Prefs().Save();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
    return;
  }
  if (_firstLoad) {
    _firstLoad = false;
    return;
  }
  if (Game::IsPreloading() || !_game || _game->IsTerminated()) return;
  // With the default limit, 180 seconds exactly does not restart, 181 does unless a cookie lives,
  // and a raised flag restarts in either case.
  if (!Game::ShouldRestartGameAfterPause() && (elapsed <= MaxPauseSeconds || _doNotReload != 0)) return;
  Game::SetLastError(ErrorMessageId::Empty);
  _dispatcher.ClearActionQueue();
  RestartGame();
}

void GameRoot::Update() {
  if (_onUpdate && _game && !_game->IsTerminated()) _onUpdate->Fire();
}

// Init replaces the signal, so a listener must subscribe again after each restart.
void GameRoot::SubscribeOnUpdate(const Lifetime& lifetime, std::function<void()> listener) {
  if (!_onUpdate) throw InvalidOperationError("GameRoot::SubscribeOnUpdate before Init");
  _onUpdate->Subscribe(lifetime, std::move(listener));
}

void GameRoot::Quit() {
  if (_game && !_game->IsTerminated()) _game->Terminate();
}

}  // namespace orbisk
