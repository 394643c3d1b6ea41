// Components asleep until an object's placement in the world changes.
//
// A component whose per-frame callbacks only follow where something stands on the screen puts them to sleep until
// that object's placement changes (SleepUntilMoved): a change to the object or to anything above it (a move, a turn,
// a scale, a resize, a new parent) reaches it as its kept world placement goes out of date
// (Transform::MarkWorldChanged), and wakes the component (Component::WakeCalls). So do the object's going, a new
// screen or viewport (WakeEveryMoveWatcher), and WakeMoveWatchers on the object, for a component whose object stands
// for more than its transform, as a camera's size does for its view. The placement is worked out as the component
// falls asleep, so that the next change to it or above it reaches the object. Each watch wakes once and is then
// gone: a component woken looks again and sleeps again. Main thread only.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace orbisk::engine {

class SceneObject;

// Puts the component's `calls` to sleep (Component::SleepCalls) until `watched`'s placement changes. Several objects
// may be watched; the first to change wakes the component.
void SleepUntilMoved(Component& component, const SceneObject& watched, Component::Calls calls);
// Wakes what sleeps until the object's placement changes, as a move would.
void WakeMoveWatchers(const SceneObject& object) noexcept;
// The screen changed (its size, or the interface's viewport): everything asleep until a placement changes wakes,
// since what it follows is seen through the screen.
void WakeEveryMoveWatcher() noexcept;

namespace detail {
// A bit for each watched object by its address, so that the placements that go out of date (many a frame in a drag)
// look up the watches only for the few objects that may have one.
inline std::uint64_t moveWatchedBits = 0;
inline std::uint64_t MoveWatchBit(const void* object) noexcept {
  return std::uint64_t{1} << ((reinterpret_cast<std::uintptr_t>(object) >> 4) & 63);
}
inline bool MayBeMoveWatched(const void* object) noexcept { return moveWatchedBits & MoveWatchBit(object); }
}  // namespace detail

}  // namespace orbisk::engine
