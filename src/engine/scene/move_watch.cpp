#include "engine/scene/move_watch.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine {
namespace {

using Watchers = std::unordered_map<const SceneObject*, std::vector<Handle<Component>>>;

// Every stage's watches, by the object watched; kept for the life of the program, since objects may go as late as
// the end of the program's statics.
Watchers& Watches() {
  static auto* watches = new Watchers();
  return *watches;
}

void KeepBits(const Watchers& watches) noexcept {
  std::uint64_t bits = 0;
  for (const auto& [object, watchers] : watches) bits |= detail::MoveWatchBit(object);
  detail::moveWatchedBits = bits;
}

void Wake(const std::vector<Handle<Component>>& watchers) noexcept {
  for (const auto& handle : watchers) {
    if (Component* watcher = handle.Get()) watcher->WakeCalls();
  }
}

}  // namespace

void SleepUntilMoved(Component& component, const SceneObject& watched, Component::Calls calls) {
  component.SleepCalls(calls);
  if (!component.IsSleeping()) return;
  // Worked out now, so that a change to it or above it reaches the object as it goes out of date.
  (void)watched.Transform().WorldPosition();
  auto& watchers = Watches()[&watched];
  std::erase_if(watchers, [](const Handle<Component>& handle) { return !handle; });
  if (std::ranges::none_of(watchers, [&](const Handle<Component>& handle) { return handle.Get() == &component; }))
    watchers.push_back(HandleOf(component));
  detail::moveWatchedBits |= detail::MoveWatchBit(&watched);
}

void WakeMoveWatchers(const SceneObject& object) noexcept {
  if (!detail::MayBeMoveWatched(&object)) return;
  auto& watches = Watches();
  const auto found = watches.find(&object);
  if (found == watches.end()) return;
  const std::vector<Handle<Component>> watchers = std::move(found->second);
  watches.erase(found);
  KeepBits(watches);
  Wake(watchers);
}

void WakeEveryMoveWatcher() noexcept {
  Watchers all = std::exchange(Watches(), {});
  detail::moveWatchedBits = 0;
  for (const auto& [object, watchers] : all) Wake(watchers);
}

}  // namespace orbisk::engine
