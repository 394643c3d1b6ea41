// The engine's side of a component: delivering its callbacks under a guard and keeping its enabled state in step
// with its object. For the engine's own sources only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/component.h"

namespace orbisk::engine {

struct ComponentCalls {
  using Callback = void (Component::*)();

  // Runs one callback; an error that escapes it is logged with the component as context.
  static void Call(Component& component, Callback callback);
  template <class Arg>
  static void Call(Component& component, void (Component::*callback)(Arg), Arg arg) {
    try {
      (component.*callback)(arg);
    } catch (...) {
      Log::Exception(std::current_exception(), &component);
    }
  }

  // Delivers OnCreated, OnEnabled or OnDisabled as the component's and its object's state now ask.
  static void Sync(Component& component);

  static bool IsLive(const Component& component) noexcept { return component._live; }
  // Live and not on its way out: the per-frame callbacks reach it.
  static bool IsRunning(const Component& component) noexcept;
  static bool IsStarted(const Component& component) noexcept { return component._started; }
  static bool IsCreated(const Component& component) noexcept { return component._created; }
  static void MarkStarted(Component& component) noexcept { component._started = true; }
  static void MarkDestroying(Component& component) noexcept { component._destroying = true; }
  static void EndExistence(Component& component);
  static void Gone(Component& component) noexcept { component.MarkGone(); }

  static void Start(Component& component) { Call(component, &Component::OnStart); }
  static void Update(Component& component) { Call(component, &Component::OnUpdate); }
  static void LateUpdate(Component& component) { Call(component, &Component::OnLateUpdate); }
  static void EndOfFrame(Component& component) { Call(component, &Component::OnEndOfFrame); }
  static void Destroyed(Component& component) { Call(component, &Component::OnDestroyed); }
  static void Resized(Component& component) { Call(component, &Component::OnResized); }
  static void Pause(Component& component, bool paused) { Call(component, &Component::OnPause, paused); }
  static void Focus(Component& component, bool focused) { Call(component, &Component::OnFocus, focused); }
  static void Quit(Component& component) { Call(component, &Component::OnQuit); }

  // Counts every change to a roster's live members or to their order (a member going live or not, a live subtree
  // holding members moved); equal counts mean the same live members in the same order. Each member kept from one
  // count stays alive while the count stays the same, since a member is no longer live before it is destroyed.
  static uint64_t RosterChanges(const Stage& stage, Roster roster) noexcept;
  // The roster the component joined from its constructor (None for most).
  static Roster RosterOf(const Component& component) noexcept { return component._roster; }
  // The draw epoch of the moment (SceneObject::DrawVersionBelow): every mark after this call counts in a later one, so
  // an object whose version then exceeds it has changed since.
  static uint64_t DrawEpoch() noexcept;
  // Each root object of every scene on the stage, the loaded ones in load order and then the survivors', without
  // making handles: for walks that keep no reference.
  static void VisitRoots(const Stage& stage, const std::function<void(SceneObject&)>& visit);
};

}  // namespace orbisk::engine
