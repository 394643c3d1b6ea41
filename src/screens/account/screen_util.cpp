/*
 * Keeps one shared state behind static functions: the root provider, the providers that follow it,
 * the listeners and the last announced value. Setting a mode only commands the providers;
 * listeners are told later, when Watch compares the root with the announced value. Subscribing,
 * asking or setting starts the per-frame routine through Initialize, while SetRoot and AddProvider
 * change the state without starting it.
 */
#include "screens/account/screen_util.h"

#include <algorithm>

#include "core/errors.h"
#include "core/log.h"
#include "engine/platform/display.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"

namespace orbisk {
namespace {

struct State {
  engine::Handle<engine::SceneObject> object;
  bool lastState = false;
  std::vector<ScreenUtil::Listener> listeners;
  std::shared_ptr<IFullscreen> root = std::make_shared<EngineFullscreen>();
  // Declared after root, since members are initialized in declaration order and this list starts
  // with it.
  std::vector<std::shared_ptr<IFullscreen>> providers{root};
};

State& Shared() {
  static State state;
  return state;
}

// The first look is in the frame after the first use, so that whoever subscribed with it hears the start.
engine::Routine WatchEveryFrame() {
  for (;;) {
    co_await engine::NextFrame{};
    ScreenUtil::Watch();
  }
}

}  // namespace

bool EngineFullscreen::IsFullscreen() const {
  return engine::Display::CanSwitchFullscreen() && engine::Display::Fullscreen();
}
void EngineFullscreen::SetFullscreen() {
  if (engine::Display::CanSwitchFullscreen()) engine::Display::SetFullscreen(true);
}
void EngineFullscreen::SetNormal() {
  if (engine::Display::CanSwitchFullscreen()) engine::Display::SetFullscreen(false);
}

ScreenUtil::Disposable& ScreenUtil::Disposable::operator=(Disposable&& other) noexcept {
  if (this != &other) {
    Dispose();
    _action = std::exchange(other._action, {});
  }
  return *this;
}

void ScreenUtil::Disposable::Dispose() {
  // Emptied before it is called, so a disposal from inside the action does not run it again.
  if (auto action = std::exchange(_action, {})) action();
}

void ScreenUtil::Initialize() {
  auto& state = Shared();
  // An existing object means the routine was started already, so later calls do nothing.
  if (state.object) return;
  state.object = engine::SceneObject::Create("ScreenUtils");
  state.object->KeepAcrossLoads();
  auto host = state.object->AddComponent<engine::EmptyBehaviour>();
  host->StartRoutine(WatchEveryFrame());
}

ScreenUtil::Disposable ScreenUtil::SubscribeOnChange(const Listener& listener) {
  Initialize();
  auto& listeners = Shared().listeners;
  // Listeners are compared as pointers: two that wrap the same function are still different
  // subscriptions.
  if (std::ranges::find(listeners, listener) != listeners.end()) {
    throw ArgumentError("The listener is subscribed already");
  }
  listeners.push_back(listener);
  return Disposable([listener] { std::erase(Shared().listeners, listener); });
}

bool ScreenUtil::IsFullscreen() {
  Initialize();
  return Shared().root->IsFullscreen();
}

void ScreenUtil::SetIsFullscreen(bool) {
  if (IsFullscreen()) {
    SetNormal();
  } else {
    SetFullscreen();
  }
}

void ScreenUtil::SetFullscreen() {
  Initialize();
  for (const auto& provider : Shared().providers) provider->SetFullscreen();
}

void ScreenUtil::SetNormal() {
  Initialize();
  for (const auto& provider : Shared().providers) provider->SetNormal();
}

void ScreenUtil::TryInvoke(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

void ScreenUtil::SetRoot(std::shared_ptr<IFullscreen> root) {
  auto& state = Shared();
  // The old root stops being a provider as well, and the new one takes the front of the list.
  std::erase(state.providers, state.root);
  state.root = std::move(root);
  state.providers.insert(state.providers.begin(), state.root);
}

void ScreenUtil::AddProvider(std::shared_ptr<IFullscreen> provider) {
  Shared().providers.push_back(std::move(provider));
}

void ScreenUtil::Watch() {
  auto& state = Shared();
  const bool now = state.root->IsFullscreen();
  for (const auto& provider : state.providers) {
    // The root agrees with its own state here, so it is the followers that get corrected.
    if (provider->IsFullscreen() == now) continue;
    if (now) {
      provider->SetFullscreen();
    } else {
      provider->SetNormal();
    }
  }
  if (now == state.lastState) return;
  // Stored before the listeners run, so a Watch called from one of them does not announce the same
  // change twice. From false, a root gone full screen is announced in one frame; in the next, true
  // equals true and the check above returns.
  state.lastState = now;
  // A listener may unsubscribe while it is told.
  const auto listeners = state.listeners;
  for (const auto& listener : listeners) TryInvoke(*listener);
}

void ScreenUtil::Reset() {
  auto& state = Shared();
  if (state.object) state.object->Destroy();
  state = State{};
}

}  // namespace orbisk
