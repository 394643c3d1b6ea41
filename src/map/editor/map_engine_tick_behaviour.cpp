/*
 * Keeps two lists of callbacks and runs them in order of subscription, one per update and one per
 * late update. The end of a subscription's lifetime removes its entry, even in the middle of a
 * pass.
 */
#include "map/editor/map_engine_tick_behaviour.h"

#include <algorithm>

#include "engine/scene/component_types.h"

namespace orbisk {

ORBISK_COMPONENT_TYPE(MapEngineTickBehaviour);

void MapEngineTickBehaviour::Add(const std::shared_ptr<Listeners>& list, const Lifetime& lifetime,
                                 std::function<void()> action) {
  auto entry = std::make_shared<std::function<void()>>(std::move(action));
  list->push_back(entry);
  // The weak pointer lets the lifetime end after the component has gone. The entry's address
  // identifies it, since std::function objects cannot be compared with each other.
  lifetime.AddAction([weakList = std::weak_ptr(list), raw = entry.get()] {
    if (const auto owner = weakList.lock()) std::erase_if(*owner, [&](const auto& item) { return item.get() == raw; });
  });
}

void MapEngineTickBehaviour::SubscribeOnUpdate(const Lifetime& lifetime, std::function<void()> action) {
  Add(_update, lifetime, std::move(action));
}
void MapEngineTickBehaviour::SubscribeOnLateUpdate(const Lifetime& lifetime, std::function<void()> action) {
  Add(_lateUpdate, lifetime, std::move(action));
}

void MapEngineTickBehaviour::Run(const Listeners& list) {
  // A copy: listeners may end subscriptions while the pass runs, and `list` changes under it.
  const Listeners pass = list;  // NOLINT(performance-unnecessary-copy-initialization)
  for (const auto& action : pass) {
    // Skips an entry removed earlier in this pass; one added during the pass waits for the next.
    if (std::ranges::find(list, action) != list.end()) (*action)();
  }
}

void MapEngineTickBehaviour::Tick() { Run(*_update); }
void MapEngineTickBehaviour::LateTick() { Run(*_lateUpdate); }

void MapEngineTickBehaviour::OnDestroyed() {
  _update->clear();
  _lateUpdate->clear();
}

}  // namespace orbisk
