#include "engine/ui/change_watch.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/tree_version.h"

namespace orbisk::engine::ui {
namespace {

// A watcher on the watch: the component, and itself as a watcher, found once as it joins.
struct Watcher {
  Handle<Component> component;
  TreeWatcher* watcher;
};

struct Watch {
  std::optional<LifetimeDefinition> lifetime;
  std::vector<Watcher> watchers;
  // While a look goes through the watchers: the slot it asks. A watcher that leaves meanwhile hands its slot to the
  // last one; when the look has passed that slot already, the one moved into it waits in `late` for the look's end.
  size_t cursor = 0;
  std::vector<Watcher> late;
  // The watchers of their own objects' children, by object, and those of them to ask at the next look whatever
  // changed (joined since the last, or asking again).
  std::unordered_map<const SceneObject*, std::vector<Watcher>> byObject;
  std::vector<Watcher> asked;
  std::vector<Watcher> scratch;
  uint64_t seen = ~uint64_t{0};
  bool looking = false;
  int looks = 0;
};

}  // namespace

void ChangeWatch::Join(Component& component, TreeWatcher& watcher, Reads reads) {
  if (watcher._slot != TreeWatcher::kNowhere) return;
  Stage& stage = component.Stage();
  Watch& watch = stage.Local<Watch>();
  if (!watch.lifetime) {
    watch.lifetime.emplace(Lifetimes::Define(Lifetime::Eternal(), "ChangeWatch"));
    Stage* owner = &stage;
    stage.AddFrameHook(FrameHook::AfterLateUpdate, watch.lifetime->Lifetime(), [owner] { Look(*owner); });
  }
  watcher._ownChildren = reads == Reads::OwnChildren;
  if (watcher._ownChildren) {
    watcher._slot = 0;
    SceneObject& object = component.Object();
    watch.byObject[&object].push_back({HandleOf(component), &watcher});
    WatchChildren(object, true);
    watch.asked.push_back({HandleOf(component), &watcher});
  } else {
    watcher._slot = watch.watchers.size();
    watch.watchers.push_back({HandleOf(component), &watcher});
  }
  CountTreeChange(stage);
}

void ChangeWatch::Leave(Component& component, TreeWatcher& watcher) {
  if (watcher._slot == TreeWatcher::kNowhere) return;
  Watch& watch = component.Stage().Local<Watch>();
  if (watcher._ownChildren) {
    watcher._slot = TreeWatcher::kNowhere;
    SceneObject& object = component.Object();
    auto found = watch.byObject.find(&object);
    if (found == watch.byObject.end()) return;
    std::erase_if(found->second, [&watcher](const Watcher& entry) { return entry.watcher == &watcher; });
    if (found->second.empty()) {
      watch.byObject.erase(found);
      WatchChildren(object, false);
    }
    return;
  }
  const size_t slot = watcher._slot;
  watcher._slot = TreeWatcher::kNowhere;
  const size_t last = watch.watchers.size() - 1;
  if (slot != last) {
    Watcher& moved = watch.watchers[slot];
    moved = std::move(watch.watchers.back());
    if (moved.component) moved.watcher->_slot = slot;
    if (watch.looking && slot <= watch.cursor && last > watch.cursor) watch.late.push_back(moved);
  }
  watch.watchers.pop_back();
}

void ChangeWatch::Look(Stage& stage) {
  Watch& watch = stage.Local<Watch>();
  const uint64_t version = TreeVersion(stage);
  if (version == watch.seen || watch.looking) return;
  // What the watchers change while they look counts for the next look.
  watch.seen = version;
  watch.looking = true;
  ++watch.looks;
  const auto ask = [](Component& component, TreeWatcher& watcher) {
    try {
      watcher.OnTreeChanged();
    } catch (...) {
      Log::Exception(std::current_exception(), &component);
    }
  };
  // The watchers are gone through where they stand, without copying the watch: most find nothing changed around
  // them, and a look is mostly the reading of each. Those that join meanwhile are asked too (as the next look does).
  // The watchers lie all over memory: each component is asked for a few slots ahead of its turn.
  constexpr size_t kAhead = 8;
  for (watch.cursor = 0; watch.cursor < watch.watchers.size(); ++watch.cursor) {
    if (watch.cursor + kAhead < watch.watchers.size())
      __builtin_prefetch(watch.watchers[watch.cursor + kAhead].component.Get());
    const Watcher& entry = watch.watchers[watch.cursor];
    Component* component = entry.component.Get();
    TreeWatcher* watcher = entry.watcher;
    if (component && component->IsActiveAndEnabled()) ask(*component, *watcher);
  }
  while (!watch.late.empty()) {
    const std::vector<Watcher> late = std::exchange(watch.late, {});
    for (const Watcher& entry : late) {
      Component* component = entry.component.Get();
      if (component && component->IsActiveAndEnabled()) ask(*component, *entry.watcher);
    }
  }
  // Then the watchers of the objects whose children changed, and those joined or asking since the last look. One
  // asked twice finds nothing new the second time.
  const auto askAll = [&ask](const std::vector<Watcher>& entries) {
    for (const Watcher& entry : entries) {
      Component* component = entry.component.Get();
      if (component && component->IsActiveAndEnabled()) ask(*component, *entry.watcher);
    }
  };
  for (const Handle<SceneObject>& object : TakeChildrenChanged(stage)) {
    if (!object) continue;
    auto found = watch.byObject.find(object.Get());
    if (found == watch.byObject.end()) continue;
    // A watcher may leave, or another join, as it is asked.
    watch.scratch.assign(found->second.begin(), found->second.end());
    askAll(watch.scratch);
  }
  while (!watch.asked.empty()) {
    std::swap(watch.scratch, watch.asked);
    watch.asked.clear();
    askAll(watch.scratch);
  }
  watch.looking = false;
}

void ChangeWatch::AskAgain(Component& component, TreeWatcher& watcher) {
  if (watcher._ownChildren && watcher._slot != TreeWatcher::kNowhere)
    component.Stage().Local<Watch>().asked.push_back({HandleOf(component), &watcher});
  CountTreeChange(component.Stage());
}

int ChangeWatch::LookCount(Stage& stage) { return stage.Local<Watch>().looks; }

}  // namespace orbisk::engine::ui
