#include "engine/ui/change_watch.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/lifetime.h"
#include "core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/stage.h"
#include "engine/scene/tree_version.h"

namespace orbisk::engine::ui {
namespace {

struct Watch {
  std::optional<LifetimeDefinition> lifetime;
  std::vector<Handle<Component>> watchers;
  std::vector<Handle<Component>> asking;  // kept between looks, so that its room is not made again for each
  uint64_t seen = ~uint64_t{0};
  bool looking = false;
  int looks = 0;
};

}  // namespace

void ChangeWatch::Join(Component& component, TreeWatcher& watcher) {
  if (watcher._slot != TreeWatcher::kNowhere) return;
  Stage& stage = component.Stage();
  Watch& watch = stage.Local<Watch>();
  if (!watch.lifetime) {
    watch.lifetime.emplace(Lifetimes::Define(Lifetime::Eternal(), "ChangeWatch"));
    Stage* owner = &stage;
    stage.AddFrameHook(FrameHook::AfterLateUpdate, watch.lifetime->Lifetime(), [owner] { Look(*owner); });
  }
  watcher._slot = watch.watchers.size();
  watch.watchers.push_back(HandleOf(component));
  CountTreeChange(stage);
}

void ChangeWatch::Leave(Component& component, TreeWatcher& watcher) {
  if (watcher._slot == TreeWatcher::kNowhere) return;
  Watch& watch = component.Stage().Local<Watch>();
  const size_t slot = watcher._slot;
  watcher._slot = TreeWatcher::kNowhere;
  if (slot + 1 != watch.watchers.size()) {
    watch.watchers[slot] = std::move(watch.watchers.back());
    if (auto* moved = dynamic_cast<TreeWatcher*>(watch.watchers[slot].Get())) moved->_slot = slot;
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
  std::vector<Handle<Component>> asking = std::move(watch.asking);
  asking.assign(watch.watchers.begin(), watch.watchers.end());
  for (const auto& handle : asking) {
    Component* component = handle.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    try {
      dynamic_cast<TreeWatcher&>(*component).OnTreeChanged();
    } catch (...) {
      Log::Exception(std::current_exception(), component);
    }
  }
  asking.clear();
  watch.asking = std::move(asking);
  watch.looking = false;
}

int ChangeWatch::LookCount(Stage& stage) { return stage.Local<Watch>().looks; }

}  // namespace orbisk::engine::ui
