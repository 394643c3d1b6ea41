/*
 * Drives a component's state: requests change its flags, and ComponentCalls::Sync compares what
 * the flags and the object ask for with what was delivered, then sends OnCreated, OnEnabled or
 * OnDisabled. SetEnabled calls Sync itself, while Destroy only marks the component and queues it
 * with the stage. Routine calls reach the stage's runner through Object(), which throws while the
 * component is unattached.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/errors.h"
#include "engine/scene/component_calls.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/stage_impl.h"

namespace orbisk::engine {

Component::~Component() = default;

// Attachment, the delivered-callback flags, the sleep masks and the existence lifetime start
// afresh, so a copy of a live component can still get its own OnCreated.
Component::Component(const Component& other)
    : Tracked(other), LogContext(other), _roster(other._roster), _enabled(other._enabled) {}

SceneObject& Component::Object() const {
  if (!_object) throw InvalidOperationError(ClassName() + " is not attached to an object yet");
  return *_object;
}

Handle<SceneObject> Component::ObjectHandle() const { return HandleOf(Object()); }
Transform& Component::Transform() const { return Object().Transform(); }
Stage& Component::Stage() const { return Object().Stage(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // While unattached, the flag is only remembered: Sync dereferences _object.
  if (_object) ComponentCalls::Sync(*this);
}

const Lifetime& Component::Existence() {
  if (!_existence) _existence.emplace(Lifetimes::Define(Lifetime::Eternal()));
  return _existence->Lifetime();
}

bool Component::IsDestroyPending() const noexcept {
  return _destroyRequested || (_object && _object->IsDestroyPending());
}

void Component::Destroy() {
  if (_destroyRequested || !_object) return;
  _destroyRequested = true;
  Stage().RequestDestroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Stage().RequireMainThread("StartRoutine");
  // _object is set here, since Stage() above throws without one. Only the object's activity
  // counts, so a disabled component may start routines.
  if (!_object->ActiveInHierarchy() || _destroying) {
    throw InvalidOperationError("A routine cannot start on " + ClassName() + " because '" + _object->Path() +
                                "' is not active");
  }
  return Stage().Routines().Start(std::move(routine), *this);
}

RoutineHandle Component::StartRoutine(Routine routine, const Lifetime& owner) {
  if (owner.IsTerminated()) return {};
  RoutineHandle started = StartRoutine(std::move(routine));
  Stage().Routines().Bind(started, owner);
  return started;
}

void Component::StopRoutine(const RoutineHandle& routine) {
  Stage().RequireMainThread("StopRoutine");
  Stage().Routines().Stop(routine);
}

void Component::StopAllRoutines() { Stage().Routines().StopAll(*this); }

void Component::SleepCalls(Calls calls) noexcept {
  // Bits already idle are left out of _asleep, so waking does not revive a callback found to do
  // nothing. With _idle 2 and Calls::All, sleeping is 7 & 7 & ~2 = 5 and _idle becomes 7;
  // WakeCalls then clears 5 and leaves 2.
  const auto sleeping = static_cast<std::uint8_t>(static_cast<std::uint8_t>(calls) & kIdle & ~_idle);
  _asleep |= sleeping;
  _idle |= sleeping;
}

void Component::WakeCalls() noexcept {
  if (!_asleep) return;
  _idle &= static_cast<std::uint8_t>(~_asleep);
  _asleep = 0;
  // A component that is not live joins the lists when it comes back.
  if (_live && _object) Stage()._impl->Wake(*this);
}

std::string Component::ClassName() const { return BareClassName(typeid(*this)); }

std::string Component::LogName() const {
  return (_object ? _object->Path() : std::string("(detached)")) + " (" + ClassName() + ")";
}

std::string BareClassName(const std::type_info& type) {
  int status = 0;
  // The demangler's buffer comes from malloc, hence std::free; on failure the mangled name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // The last qualifier outside template brackets starts the bare name.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // For a::Box<b::C> the first :: sets start to 3 and the one at depth 1 is passed over, giving
    // Box<b::C>.
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

// ---- ComponentCalls

void ComponentCalls::Call(Component& component, Callback callback) {
  try {
    (component.*callback)();
  } catch (...) {
    Log::Exception(std::current_exception(), &component);
  }
}

bool ComponentCalls::IsRunning(const Component& component) noexcept {
  return component._live && !component.IsDestroyPending();
}

void ComponentCalls::Sync(Component& component) {
  SceneObject& object = *component._object;
  if (!component._created && object.ActiveInHierarchy() && !component._destroying) {
    // Set before the call, so that a handler that reaches Sync again, say through SetEnabled, does
    // not get OnCreated twice.
    component._created = true;
    Call(component, &Component::OnCreated);
  }
  // The handler may have changed anything; decide from what holds now.
  bool wanted = component.IsAlive() && component._created && !component._destroying && component._enabled &&
                object.ActiveInHierarchy();
  if (wanted && !component._live) {
    // The flag flips before the handler runs: SetEnabled(false) inside OnEnabled re-enters Sync,
    // finds _live true and delivers OnDisabled before this call returns.
    component._live = true;
    object._stage.MarkLiveChanged(&component);
    Call(component, &Component::OnEnabled);
  } else if (!wanted && component._live) {
    component._live = false;
    object._stage.MarkLiveChanged(&component);
    Call(component, &Component::OnDisabled);
  }
}

void ComponentCalls::EndExistence(Component& component) {
  // There is nothing to end when Existence() was not called.
  if (component._existence) component._existence->Terminate();
}

}  // namespace orbisk::engine
