// Component: a unit of behaviour or data on a scene object.
//
// The engine calls a component back through the protected On… members below, always on the main thread:
//
//   OnCreated     once, when its object is first active in the hierarchy (at once if it already is)
//   OnEnabled     right after OnCreated, and whenever it becomes active and enabled again
//   OnStart       once, at the start of the first frame in which it is active and enabled
//   OnUpdate, OnLateUpdate, OnEndOfFrame   every frame while active and enabled (see Stage for the order)
//   OnDisabled    when it stops being active and enabled, also just before it is destroyed
//   OnDestroyed   when it is destroyed, at the end of a frame, if OnCreated ran
//   OnResized     when its rectangle transform changes size
//   OnPause, OnFocus, OnQuit   the application's events; one OnPause(false) is sent in the first frame
//
// An error that escapes a callback is logged with the component as context and goes no further.
//
// A component's existence is a Lifetime (Existence()) that ends when it is destroyed: the owner to name for
// subscriptions and routines that belong to it. Destroying one (or its object) takes effect at the end of the frame;
// until then it stays in place but gets no more per-frame callbacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/log.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace orbisk::engine {

class SceneObject;
class Stage;
class Transform;

// Whether a search looks into objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };
ORBISK_ENUM_NAMES(Inactive, Skip, Include)

// The lists the stage keeps of its live components of a kind, in the order of the scenes, so that the world's drawing
// finds what it draws without walking the whole stage (Stage::Listed).
enum class Roster : std::uint8_t { None, WorldSprites, WorldPieces, Skeletons, ParticleEmitters, Canvases };
inline constexpr int kRosterCount = 6;

class Component : public Tracked, public LogContext {
 public:
  ~Component() override;
  Component& operator=(const Component&) = delete;

  // The object that carries it, from attachment on (InvalidOperationError before, as in a constructor).
  SceneObject& Object() const;
  bool IsAttached() const noexcept { return _object != nullptr; }
  Handle<SceneObject> ObjectHandle() const;
  engine::Transform& Transform() const;
  engine::Stage& Stage() const;

  bool Enabled() const noexcept { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and OnEnabled has been delivered.
  bool IsActiveAndEnabled() const noexcept { return _live; }
  // Destroy() on it, its object or an ancestor has been asked for; the end of the frame carries it out.
  bool IsDestroyPending() const noexcept;

  // Ends when the component is destroyed. Made on first use.
  const Lifetime& Existence();

  // Asks for the component to be destroyed at the end of the frame. A second call does nothing.
  void Destroy();

  // ---- Routines run on this component. Starting needs an object active in the hierarchy (InvalidOperationError
  // otherwise); the first step runs inside the call. They stop for good when the object is deactivated or the
  // component destroyed.
  RoutineHandle StartRoutine(Routine routine);
  // The same, stopped also when `owner` ends.
  RoutineHandle StartRoutine(Routine routine, const Lifetime& owner);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // ---- Sleeping. A component whose per-frame callbacks only watch for a change that comes seldom puts them to
  // sleep, and whatever brings the change wakes it: the stage passes over the sleeping callbacks until WakeCalls(),
  // after which they run again from the next frame at the latest. The component stays live as before (its other
  // callbacks, routines and subscriptions run); a sleep lasts until woken, also across being disabled and enabled
  // again. Main thread only.
  enum class Calls : std::uint8_t { Update = 1, LateUpdate = 2, EndOfFrame = 4, All = 7 };
  void SleepCalls(Calls calls = Calls::All) noexcept;
  void WakeCalls() noexcept;
  bool IsSleeping() const noexcept { return _asleep != 0; }

  // ---- Finding components; see SceneObject.
  template <class T>
  Handle<T> GetComponent() const;
  template <class T>
  Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const;
  template <class T>
  Handle<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const;

  // The bare class name, without namespaces: "Button".
  virtual std::string ClassName() const;
  // "Canvas/Panel/Button (Button)" for log records.
  std::string LogName() const override;

 protected:
  Component() = default;
  // For a copy of a component's settings: the copy is a new, unattached component.
  Component(const Component& other);
  // Puts the component on one of the stage's rosters, from its constructor.
  void JoinRoster(Roster roster) noexcept { _roster = roster; }

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  // The stage stops calling a per-frame callback that a component leaves as it is here.
  virtual void OnUpdate() { _idle |= kIdleUpdate; }
  virtual void OnLateUpdate() { _idle |= kIdleLateUpdate; }
  virtual void OnEndOfFrame() { _idle |= kIdleEndOfFrame; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnResized() {}
  virtual void OnPause(bool paused) { (void)paused; }
  virtual void OnFocus(bool focused) { (void)focused; }
  virtual void OnQuit() {}

 private:
  friend class SceneObject;
  friend class Stage;
  friend class Transform;
  friend struct ComponentCalls;

  static constexpr std::uint8_t kIdleUpdate = 1, kIdleLateUpdate = 2, kIdleEndOfFrame = 4, kIdle = 7;

  SceneObject* _object = nullptr;  // the owner; set while attached
  Roster _roster = Roster::None;
  std::uint8_t _idle = 0;    // the per-frame callbacks found to do nothing or asleep
  std::uint8_t _asleep = 0;  // the per-frame callbacks put to sleep, that waking gives back
  // Which making of its roster's list holds it where it stands in the tree (0: none): one that leaves stays listed,
  // so coming back to the same place needs no new list.
  std::uint32_t _rosterSlot = 0;
  bool _enabled = true;
  bool _created = false;  // OnCreated delivered
  bool _live = false;     // OnEnabled delivered and not yet matched by OnDisabled
  bool _started = false;
  bool _destroyRequested = false;  // its own Destroy()
  bool _destroying = false;        // the end of the frame is destroying it
  std::optional<LifetimeDefinition> _existence;
};

constexpr Component::Calls operator|(Component::Calls a, Component::Calls b) noexcept {
  return static_cast<Component::Calls>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// The bare name of a class, without namespaces or templates' arguments' namespaces: "Button".
std::string BareClassName(const std::type_info& type);

}  // namespace orbisk::engine

// The find templates need the object, and are defined with it; this header and that one can be included in either
// order.
#include "engine/scene/scene_object.h"  // IWYU pragma: export
