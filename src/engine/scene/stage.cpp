#include "engine/scene/stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/signal.h"
#include "engine/scene/component_calls.h"
#include "engine/scene/routine_runner.h"

namespace orbisk::engine {

namespace {
Stage* gCurrent = nullptr;
// Destruction that keeps asking for more destruction stops here, with an error.
constexpr int kMaxDestroyRounds = 100;
}  // namespace

// The stage's reading of the tree's own lists.
struct SceneAccess {
  static const auto& Components(const SceneObject& object) { return object._components; }
  static const auto& Children(const SceneObject& object) { return object._children; }
  static const auto& Roots(const Scene& scene) { return scene._roots; }
  static const SceneObject* Parent(const SceneObject& object) { return object._parent; }
  static const Scene* SceneOf(const SceneObject& object) { return object._scene; }
};

namespace {
std::array<bool, kRosterCount> AllStale() {
  std::array<bool, kRosterCount> stale{};
  stale.fill(true);
  return stale;
}
}  // namespace

struct Stage::Impl {
  explicit Impl(DeviceInfo device) : device(std::move(device)) {}
  ~Impl() { life.Terminate(); }

  std::thread::id mainThread = std::this_thread::get_id();
  SteppedFrameClock clock;
  RoutineRunner routines{clock};
  DeviceInfo device;

  std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
  std::unique_ptr<Scene> survivors;
  Scene* active = nullptr;
  Scene* building = nullptr;  // the scene whose builder runs
  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::vector<Ref<SceneLoad>> loads;
  std::vector<Handle<Scene>> unloads;
  // The stage's own lifetime, which its signals belong to.
  LifetimeDefinition life = Lifetimes::Define(Lifetime::Eternal());
  Signal<Scene&> sceneLoaded{life.Lifetime()};

  std::vector<Handle<SceneObject>> destroyObjects;
  std::vector<Handle<Component>> destroyComponents;

  Signal<int, int> screenResized{life.Lifetime()};
  Signal<> hooks[3]{Signal<>(life.Lifetime()), Signal<>(life.Lifetime()), Signal<>(life.Lifetime())};
  bool inFrame = false;
  bool ending = false;  // the stage is being destroyed
  bool resumeSent = false;
  bool paused = false;
  bool focused = true;

  std::unordered_map<std::type_index, std::shared_ptr<void>> locals;
  TemplateInstantiator builtInTemplates;

  // An entry of a stepped list: the component as it was listed, and its handle, which tells whether it still exists.
  struct Stepped {
    Component* component = nullptr;
    Handle<Component> handle;
  };
  // The passes of a frame over the components, each with a list of its own: the starts, the updates, the late
  // updates and the ends of the frame.
  enum Pass : std::uint8_t { kStart, kUpdate, kLateUpdate, kEndOfFrame, kPassCount };
  using SteppedLists = std::array<std::vector<Stepped>, kPassCount>;
  // Whether a pass calls the component: one that has not started yet, or whose callback has not turned out to do
  // nothing. What a pass calls no longer (it started, or the callback did nothing) never returns to it.
  static bool TakesPart(const Component& component, size_t pass) noexcept {
    switch (pass) {
      case kStart: return !component._started;
      case kUpdate: return !(component._idle & Component::kIdleUpdate);
      case kLateUpdate: return !(component._idle & Component::kIdleLateUpdate);
      default: return !(component._idle & Component::kIdleEndOfFrame);
    }
  }
  static bool Steps(const Component& component) noexcept {
    return !(component._started && component._idle == Component::kIdle);
  }
  static size_t Count(const SteppedLists& lists) noexcept {
    size_t count = 0;
    for (const auto& list : lists) count += list.size();
    return count;
  }

  // The components each pass calls, in the order of the scenes: the live ones that take part in it. Made again at the
  // start of a frame after a change to what is live or to the order; between, each pass drops what has gone, has
  // left or takes no more part in it, and the end of the frame what has left since its pass.
  SteppedLists stepped;
  bool steppedStale = true;
  // Counts the times the stepped lists went out of date. A walk for the rosters in a frame that has made them out of
  // date also makes the next ones; the next frame takes them if nothing has put them out of date since.
  uint64_t steppedChanges = 0;
  SteppedLists nextStepped;
  std::optional<uint64_t> nextSteppedFor;
  // Components in the stepped lists that have left during this frame: at its end, those still away leave the lists.
  std::vector<Handle<Component>> steppedLeft;
  // The rosters' live members, in the same order; made again when one is read after a change.
  std::array<std::vector<Handle<Component>>, kRosterCount> rosters;
  std::array<bool, kRosterCount> rosterStale = AllStale();
  std::array<size_t, kRosterCount> rosterLeft{};         // members that have left since the list was made
  std::array<std::uint32_t, kRosterCount> rosterMade{};  // how many times each list was made
  // Components that have joined a list that is otherwise up to date, but not where it holds a place for them (new,
  // or moved while away): they are put in their places when the list is next read, without a walk.
  std::array<std::vector<Handle<Component>>, kRosterCount> rosterJoined;
  // The same for the stepped lists (or for the next frame's, while a walk in this frame has made them).
  std::vector<Handle<Component>> steppedJoined;
  uint64_t liveVersion = 0;

  // Beyond this many joiners a walk is cheaper than putting each in its place.
  static size_t MostJoined(size_t listed) { return 64 + listed / 4; }
  size_t SceneRank(const Scene* scene) const {
    for (size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i].get() == scene) return i;
    }
    return scenes.size();
  }
  // A live component that has joined, or stands in a new place: the lists that hold it take it in its place.
  void Join(Component& component);
  // Puts the joiners of a roster in their places; members listed where they no longer stand go.
  void InsertJoined(size_t roster);
  void InsertSteppedJoined();

  bool HasPendingDestruction() const {
    return !destroyObjects.empty() || !destroyComponents.empty() || !unloads.empty() || !loads.empty();
  }
};

namespace {

// Every component of the stage, scene by scene, depth first, in component order. The walk calls nothing out, so it
// reads the tree directly.
std::vector<Handle<Component>> AllComponents(const std::vector<std::unique_ptr<Scene>>& scenes, const Scene& survivors,
                                             bool liveOnly) {
  std::vector<Handle<Component>> all;
  auto walk = [&](auto& self, const SceneObject& object) -> void {
    if (liveOnly && !object.ActiveInHierarchy()) return;
    for (const auto& component : SceneAccess::Components(object)) {
      if (!liveOnly || ComponentCalls::IsLive(*component)) all.push_back(HandleOf(*component));
    }
    for (const auto& child : SceneAccess::Children(object)) self(self, *child);
  };
  for (const auto& scene : scenes) {
    for (const auto& root : SceneAccess::Roots(*scene)) walk(walk, *root);
  }
  for (const auto& root : SceneAccess::Roots(survivors)) walk(walk, *root);
  return all;
}

// Every object of a subtree, parents first.
void Collect(SceneObject& object, std::vector<Handle<SceneObject>>& into) {
  into.push_back(object.Self());
  for (auto& child : object.Children()) Collect(*child, into);
}

// Where components stand in the order of the scenes, each depth first: the scene's rank, each object's index among
// its siblings from the root down, then -1 and the component's index on its object (an object's own components come
// before its children's). In a long list of siblings each object is looked for once for the life of the reader, and the
// list is indexed once when many are.
class TreeOrder {
 public:
  // A component's place: its key, and the objects from its root down to its own.
  struct Place {
    std::vector<std::int64_t> key;
    std::vector<const SceneObject*> path;
  };

  explicit TreeOrder(std::function<size_t(const Scene*)> rank) : _rank(std::move(rank)) {}

  void Locate(const Component& component, Place& place) {
    const SceneObject& object = component.Object();
    auto& [key, path] = place;
    key.clear();
    path.clear();
    key.reserve(kTypicalDepth);
    path.reserve(kTypicalDepth);
    for (const SceneObject* at = &object; at; at = SceneAccess::Parent(*at)) {
      key.push_back(IndexOf(*at));
      path.push_back(at);
    }
    key.push_back(static_cast<std::int64_t>(_rank(SceneAccess::SceneOf(object))));
    std::reverse(key.begin(), key.end());
    std::reverse(path.begin(), path.end());
    key.push_back(-1);
    key.push_back(IndexOn(component));
  }

  // Whether the component stands before the place. Their paths are compared from the root down, and only where they
  // part is an index among siblings looked up: the same answer as comparing keys.
  bool Before(const Component& component, const Place& place) {
    const SceneObject& object = component.Object();
    const Scene* scene = SceneAccess::SceneOf(object);
    if (scene != SceneAccess::SceneOf(*place.path.front())) {
      return static_cast<std::int64_t>(_rank(scene)) < place.key.front();
    }
    _up.clear();
    for (const SceneObject* at = &object; at; at = SceneAccess::Parent(*at)) _up.push_back(at);
    const size_t depth = _up.size();
    size_t shared = 0;
    while (shared < depth && shared < place.path.size() && _up[depth - 1 - shared] == place.path[shared]) ++shared;
    if (shared < depth && shared < place.path.size()) return IndexOf(*_up[depth - 1 - shared]) < place.key[1 + shared];
    // One object holds the other, or both are the same: an object's own components come before its children's.
    if (shared < depth) return false;
    if (shared < place.path.size()) return true;
    return IndexOn(component) < place.key.back();
  }

 private:
  static std::int64_t IndexOn(const Component& component) {
    const auto& own = SceneAccess::Components(component.Object());
    const auto found = std::find_if(own.begin(), own.end(), [&](const auto& c) { return c.get() == &component; });
    return found - own.begin();
  }

  static constexpr size_t kShortList = 32;
  static constexpr size_t kTypicalDepth = 16;
  // Objects found in a long list before it is indexed.
  static constexpr size_t kFoundBeforeIndex = 64;
  using Indexed = std::vector<std::pair<const SceneObject*, std::int64_t>>;
  struct Long {
    const void* owner;
    Indexed found;  // the objects looked for so far, or, once sorted, the whole list
    bool indexed = false;
  };

  std::int64_t IndexOf(const SceneObject& object) {
    const SceneObject* parent = SceneAccess::Parent(object);
    const auto& siblings = parent ? SceneAccess::Children(*parent) : SceneAccess::Roots(*SceneAccess::SceneOf(object));
    if (siblings.size() <= kShortList) {
      const auto found =
          std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == &object; });
      return found - siblings.begin();
    }
    const void* owner = parent ? static_cast<const void*>(parent) : SceneAccess::SceneOf(object);
    auto list = std::find_if(_lists.begin(), _lists.end(), [owner](const auto& entry) { return entry.owner == owner; });
    if (list == _lists.end()) {
      _lists.push_back({owner, {}});
      list = _lists.end() - 1;
    }
    Indexed& found = list->found;
    if (list->indexed) {
      return std::lower_bound(found.begin(), found.end(), std::pair<const SceneObject*, std::int64_t>(&object, 0))
          ->second;
    }
    for (const auto& [at, index] : found) {
      if (at == &object) return index;
    }
    if (found.size() < kFoundBeforeIndex) {
      const auto at =
          std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == &object; });
      found.emplace_back(&object, at - siblings.begin());
      return found.back().second;
    }
    found.clear();
    found.reserve(siblings.size());
    for (size_t i = 0; i < siblings.size(); ++i) found.emplace_back(siblings[i].get(), static_cast<std::int64_t>(i));
    std::sort(found.begin(), found.end());
    list->indexed = true;
    return IndexOf(object);
  }

  std::function<size_t(const Scene*)> _rank;
  std::vector<Long> _lists;
  std::vector<const SceneObject*> _up;
};

}  // namespace

namespace {

// The joiners that are still live, each once, by address.
std::vector<Component*> LiveJoiners(std::vector<Handle<Component>>& joined) {
  std::vector<Component*> coming;
  coming.reserve(joined.size());
  for (const auto& handle : joined) {
    if (Component* component = handle.Get(); component && ComponentCalls::IsLive(*component)) {
      coming.push_back(component);
    }
  }
  joined.clear();
  std::sort(coming.begin(), coming.end());
  coming.erase(std::unique(coming.begin(), coming.end()), coming.end());
  return coming;
}

using Keyed = std::vector<std::pair<TreeOrder::Place, Component*>>;

// The components with their places in the tree, in tree order.
Keyed InTreeOrder(const std::vector<Component*>& components, TreeOrder& order) {
  Keyed keyed(components.size());
  for (size_t i = 0; i < components.size(); ++i) {
    keyed[i].second = components[i];
    order.Locate(*components[i], keyed[i].first);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first.key < b.first.key; });
  return keyed;
}

// Where each joiner goes in `list`, whose entries stand in tree order where `ordered` gives their component (others,
// passed over, give none): before the first ordered entry that follows it, or at the end. The joiners come in tree
// order, so each search starts where the one before was placed and widens from there; joiners that come together
// in the tree (a new subtree) land together, at the cost of a look or two each.
template <class Ordered>
std::vector<size_t> Places(size_t size, const std::vector<const TreeOrder::Place*>& keys, TreeOrder& order,
                           Ordered ordered) {
  std::vector<size_t> places(keys.size());
  // The first ordered entry in [at, end), or end.
  auto nextOrdered = [&](size_t at, size_t end) -> std::pair<size_t, const Component*> {
    for (; at < end; ++at) {
      if (const Component* component = ordered(at)) return {at, component};
    }
    return {end, nullptr};
  };
  size_t from = 0;
  for (size_t j = 0; j < keys.size(); ++j) {
    const TreeOrder::Place& key = *keys[j];
    auto before = [&](const Component& component) { return order.Before(component, key); };
    // Every ordered entry in [from, low) comes before the joiner; the place is the first ordered entry in [low, high)
    // that does not, or else `place`.
    size_t low = from, high = size, place = size;
    for (size_t step = 1; low < size; step *= 2) {
      const size_t at = std::min(low + step - 1, size - 1);
      const auto [found, component] = nextOrdered(at, size);
      if (!component) {
        high = at;
        break;
      }
      if (!before(*component)) {
        place = found;
        high = at;
        break;
      }
      low = found + 1;
    }
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      const auto [found, component] = nextOrdered(mid, high);
      if (!component) {
        high = mid;
      } else if (before(*component)) {
        low = found + 1;
      } else {
        place = found;
        high = mid;
      }
    }
    places[j] = place;
    from = place;
  }
  return places;
}

// Puts `coming[j]` before the entry `places[j]` of `list` (the end for its size); the places do not decrease.
template <class Entry>
void MergeIn(std::vector<Entry>& list, const std::vector<size_t>& places, std::vector<Entry>& coming) {
  size_t read = list.size();
  list.resize(list.size() + coming.size());
  size_t write = list.size();
  for (size_t j = coming.size(); j-- > 0;) {
    while (read > places[j]) list[--write] = std::move(list[--read]);
    list[--write] = std::move(coming[j]);
  }
}

}  // namespace

void Stage::Impl::InsertJoined(size_t roster) {
  auto& list = rosters[roster];
  const std::uint32_t made = rosterMade[roster];
  std::vector<Component*> coming = LiveJoiners(rosterJoined[roster]);
  // A member listed where it no longer stands (it moved while away, or is a joiner now) goes; one that left in place
  // keeps its place.
  std::erase_if(list, [made](const Handle<Component>& handle) {
    const Component* component = handle.Get();
    return !component || component->_rosterSlot != made;
  });
  if (coming.empty()) return;
  TreeOrder order([this](const Scene* scene) { return SceneRank(scene); });
  Keyed keyed = InTreeOrder(coming, order);
  std::vector<const TreeOrder::Place*> keys;
  std::vector<Handle<Component>> entries;
  keys.reserve(keyed.size());
  entries.reserve(keyed.size());
  for (auto& [key, component] : keyed) {
    keys.push_back(&key);
    entries.push_back(HandleOf(*component));
    component->_rosterSlot = made;
  }
  const auto places = Places(list.size(), keys, order, [&list](size_t i) { return list[i].Get(); });
  MergeIn(list, places, entries);
}

void Stage::Impl::InsertSteppedJoined() {
  std::vector<Component*> coming = LiveJoiners(steppedJoined);
  if (coming.empty()) return;
  // The joiners' earlier entries go; the address is enough, as an entry of a component that has gone since may only
  // go sooner than its pass would drop it.
  for (auto& list : stepped) {
    std::erase_if(list, [&coming](const Stepped& entry) {
      return std::binary_search(coming.begin(), coming.end(), entry.component);
    });
  }
  TreeOrder order([this](const Scene* scene) { return SceneRank(scene); });
  Keyed keyed = InTreeOrder(coming, order);
  std::vector<const TreeOrder::Place*> keys;
  std::vector<Stepped> entries;
  for (size_t pass = 0; pass < kPassCount; ++pass) {
    keys.clear();
    entries.clear();
    for (const auto& [key, component] : keyed) {
      if (!TakesPart(*component, pass)) continue;
      keys.push_back(&key);
      entries.push_back({component, HandleOf(*component)});
    }
    if (keys.empty()) continue;
    auto& list = stepped[pass];
    // Entries that are not running may stand where their objects no longer are; only the running ones are in order.
    const auto places = Places(list.size(), keys, order, [&list](size_t i) -> const Component* {
      const Component* component = list[i].handle.Get();
      return component && ComponentCalls::IsRunning(*component) ? component : nullptr;
    });
    MergeIn(list, places, entries);
  }
}

Stage::Stage(DeviceInfo device, std::string firstScene) : _impl(std::make_unique<Impl>(std::move(device))) {
  if (gCurrent) throw InvalidOperationError("Only one stage may exist at a time");
  _impl->survivors.reset(new Scene(*this, "Survivors", true));
  _impl->scenes.emplace_back(new Scene(*this, std::move(firstScene), false));
  _impl->active = _impl->scenes.back().get();
  gCurrent = this;
}

Stage::~Stage() {
  auto& impl = *_impl;
  // Everything goes now, loaded scenes first, then the survivors; what the handlers make on the way goes too.
  impl.ending = true;
  impl.loads.clear();
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    for (auto& scene : impl.scenes) {
      for (auto& root : scene->Roots()) root->Destroy();
    }
    for (auto& root : impl.survivors->Roots()) root->Destroy();
    impl.loads.clear();
    if (!impl.HasPendingDestruction()) break;
    for (auto& scene : impl.scenes) impl.unloads.push_back(HandleOf(*scene));
    RunDestruction();
    impl.scenes.clear();
    impl.active = nullptr;
  }
  impl.routines.Clear();
  impl.locals.clear();
  gCurrent = nullptr;
}

Stage& Stage::Current() {
  if (!gCurrent) throw InvalidOperationError("There is no stage");
  return *gCurrent;
}

bool Stage::HasCurrent() noexcept { return gCurrent != nullptr; }

const IFrameClock& Stage::Clock() const noexcept { return _impl->clock; }

void Stage::SetTimeScale(double scale) {
  if (!(scale >= 0) || !std::isfinite(scale)) {
    throw ArgumentOutOfRangeError("scale", std::to_string(scale), "The time scale must be finite and not negative");
  }
  _impl->clock.SetTimeScale(static_cast<float>(scale));
}

void Stage::AddFrameHook(FrameHook hook, const Lifetime& owner, std::function<void()> step) {
  _impl->hooks[static_cast<int>(hook)].Subscribe(owner, std::move(step));
}

void Stage::Step(double deltaSeconds) {
  auto& impl = *_impl;
  RequireMainThread("Step");
  if (impl.inFrame) throw InvalidOperationError("A frame cannot start inside another");
  if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds)) {
    throw ArgumentOutOfRangeError("deltaSeconds", std::to_string(deltaSeconds), "A frame lasts a finite time");
  }
  impl.inFrame = true;
  struct FrameEnd {
    Impl& impl;
    ~FrameEnd() { impl.inFrame = false; }
  } frameEnd{impl};

  impl.clock.BeginFrame(static_cast<float>(deltaSeconds));

  // The components live at the start of the frame take part in its passes, each checked again before its call. The
  // lists change only here, in their own passes and at the end of the frame, so what the handlers do cannot move
  // them under the passes.
  if (impl.steppedStale) {
    if (impl.nextSteppedFor == impl.steppedChanges) {
      std::swap(impl.stepped, impl.nextStepped);
      impl.steppedStale = false;
    } else {
      RefreshLists(true);
    }
    for (auto& list : impl.nextStepped) list.clear();
    impl.nextSteppedFor.reset();
  }
  // What has joined since takes its place.
  if (!impl.steppedJoined.empty()) impl.InsertSteppedJoined();
  impl.steppedLeft.clear();
  auto& lists = impl.stepped;

  // Every entry of the starts' list either starts now or is not running; one that runs later joins again.
  for (const auto& entry : lists[Impl::kStart]) {
    Component* component = entry.handle.Get();
    if (component && ComponentCalls::IsRunning(*component) && !ComponentCalls::IsStarted(*component)) {
      ComponentCalls::MarkStarted(*component);
      ComponentCalls::Start(*component);
    }
  }
  if (!impl.resumeSent) {
    // Nothing has started before the first frame, so all that it steps is in the starts' list.
    impl.resumeSent = true;
    for (const auto& entry : lists[Impl::kStart]) {
      Component* component = entry.handle.Get();
      if (component && ComponentCalls::IsRunning(*component) && ComponentCalls::IsStarted(*component)) {
        ComponentCalls::Pause(*component, false);
      }
    }
  }
  lists[Impl::kStart].clear();

  // A pass keeps what it called and still takes part; what has gone, is not running or not started is dropped, as it
  // joins again when it runs.
  auto pass = [](std::vector<Impl::Stepped>& list, auto call, std::uint8_t idle) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      Component* component = list[i].handle.Get();
      if (!component || (component->_idle & idle) || !ComponentCalls::IsRunning(*component) ||
          !ComponentCalls::IsStarted(*component)) {
        continue;
      }
      call(*component);
      if (component->_idle & idle) continue;
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
    list.resize(kept);
  };

  impl.hooks[static_cast<int>(FrameHook::BeforeUpdate)].Fire();
  pass(lists[Impl::kUpdate], ComponentCalls::Update, Component::kIdleUpdate);
  pass(lists[Impl::kLateUpdate], ComponentCalls::LateUpdate, Component::kIdleLateUpdate);
  impl.hooks[static_cast<int>(FrameHook::AfterLateUpdate)].Fire();

  impl.routines.ResumeFrame();

  impl.hooks[static_cast<int>(FrameHook::BeforeEndOfFrame)].Fire();
  pass(lists[Impl::kEndOfFrame], ComponentCalls::EndOfFrame, Component::kIdleEndOfFrame);
  impl.routines.ResumeEndOfFrame();

  RunDestruction();

  // What has left since its pass and is still away is called no more; it joins again when it comes back.
  if (!impl.steppedStale && !impl.steppedLeft.empty()) {
    std::vector<Component*> away;
    for (const auto& handle : impl.steppedLeft) {
      if (Component* component = handle.Get(); component && !ComponentCalls::IsRunning(*component)) {
        away.push_back(component);
      }
    }
    std::sort(away.begin(), away.end());
    if (!away.empty()) {
      for (size_t p = Impl::kUpdate; p < Impl::kPassCount; ++p) {
        std::erase_if(lists[p], [&away](const Impl::Stepped& entry) {
          return std::binary_search(away.begin(), away.end(), entry.component);
        });
      }
    }
  }
  impl.steppedLeft.clear();
}

void Stage::MarkLiveChanged(const Component* component) noexcept {
  auto& impl = *_impl;
  ++impl.liveVersion;
  if (!component) {
    impl.steppedStale = true;
    ++impl.steppedChanges;
    impl.rosterStale.fill(true);
    return;
  }
  if (component->_object) component->_object->CountLiveChangeUp();
  if (component->_live) {
    impl.Join(*const_cast<Component*>(component));
    return;
  }
  if (!impl.steppedStale && Impl::Steps(*component))
    impl.steppedLeft.push_back(HandleOf(*const_cast<Component*>(component)));
  if (component->_roster == Roster::None) return;
  const auto roster = static_cast<size_t>(component->_roster);
  if (impl.rosterStale[roster]) return;
  // Members that have left are dropped when there are many of them.
  if (++impl.rosterLeft[roster] > 64 + impl.rosters[roster].size() / 2) impl.rosterStale[roster] = true;
}

void Stage::Impl::Join(Component& component) {
  // While a walk in this frame has made the next frame's lists, joiners wait for those.
  if (Steps(component) && (!steppedStale || nextSteppedFor)) {
    if (steppedJoined.size() < MostJoined(Count(steppedStale ? nextStepped : stepped))) {
      steppedJoined.push_back(HandleOf(component));
    } else {
      steppedStale = true;
      ++steppedChanges;
    }
  }
  if (component._roster == Roster::None) return;
  const auto roster = static_cast<size_t>(component._roster);
  if (rosterStale[roster]) return;
  // A member that left stays listed (readers skip it): coming back where it stood, it is in its place already.
  if (component._rosterSlot == rosterMade[roster]) {
    if (rosterLeft[roster] > 0) --rosterLeft[roster];
  } else if (rosterJoined[roster].size() < MostJoined(rosters[roster].size())) {
    rosterJoined[roster].push_back(HandleOf(component));
  } else {
    rosterStale[roster] = true;
  }
}

void Stage::NoteMove(SceneObject& object, bool liveBefore, bool liveAfter) noexcept {
  if (liveBefore && liveAfter) {
    // The live components of the subtree now stand elsewhere in the order: each list takes them again as joiners,
    // in their new places. Members of the subtree that have left stand nowhere now.
    ++_impl->liveVersion;
    object.CountLiveChangeUp();
    auto walk = [this](auto& self, SceneObject& at) -> void {
      for (const auto& owned : at._components) {
        Component& component = *owned;
        component._rosterSlot = 0;
        if (at._activeInHierarchy && component._live) _impl->Join(component);
      }
      for (const auto& child : at._children) self(self, *child);
    };
    walk(walk, object);
    return;
  }
  // What was live leaves where it lands and what becomes live joins there, each told as it goes; the move itself
  // changes no order of live components.
  if (liveBefore) ++_impl->liveVersion;
  ForgetRosterSlots(object);
}

void Stage::ForgetRosterSlots(SceneObject& object) noexcept {
  for (const auto& component : object._components) component->_rosterSlot = 0;
  for (const auto& child : object._children) ForgetRosterSlots(*child);
}

void Stage::RefreshLists(bool stepped) {
  auto& impl = *_impl;
  bool anyRoster = false;
  for (size_t r = 1; r < kRosterCount; ++r) {
    if (!impl.rosterStale[r]) continue;
    anyRoster = true;
    impl.rosters[r].clear();
    impl.rosterJoined[r].clear();
    impl.rosterLeft[r] = 0;
    ++impl.rosterMade[r];
  }
  // The stepped list is made at the start of a frame; a walk in the middle of one makes the next frame's.
  const bool next = !stepped && impl.steppedStale;
  Impl::SteppedLists& steppedInto = stepped ? impl.stepped : impl.nextStepped;
  if (stepped || next) {
    for (auto& list : steppedInto) list.clear();
    impl.steppedJoined.clear();
  }
  const std::array<bool, kRosterCount> refill = impl.rosterStale;
  auto walk = [&](auto& self, const SceneObject& object) -> void {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& owned : SceneAccess::Components(object)) {
      Component& component = *owned;
      if (!ComponentCalls::IsLive(component)) continue;
      if (stepped || next) {
        for (size_t pass = 0; pass < Impl::kPassCount; ++pass) {
          if (Impl::TakesPart(component, pass)) steppedInto[pass].push_back({&component, HandleOf(component)});
        }
      }
      const auto roster = static_cast<size_t>(component._roster);
      if (anyRoster && refill[roster] && component._roster != Roster::None) {
        impl.rosters[roster].push_back(HandleOf(component));
        component._rosterSlot = impl.rosterMade[roster];
      }
    }
    for (const auto& child : SceneAccess::Children(object)) self(self, *child);
  };
  for (const auto& scene : impl.scenes) {
    for (const auto& root : SceneAccess::Roots(*scene)) walk(walk, *root);
  }
  for (const auto& root : SceneAccess::Roots(*impl.survivors)) walk(walk, *root);
  if (stepped) impl.steppedStale = false;
  if (next) impl.nextSteppedFor = impl.steppedChanges;
  impl.rosterStale.fill(false);
}

const std::vector<Handle<Component>>& Stage::Listed(Roster roster) {
  const auto r = static_cast<size_t>(roster);
  if (roster == Roster::None || r >= kRosterCount) throw ArgumentOutOfRangeError("roster", "None", "Not a roster");
  auto& impl = *_impl;
  if (impl.rosterStale[r]) {
    RefreshLists(false);
  } else if (!impl.rosterJoined[r].empty()) {
    impl.InsertJoined(r);
  }
  return impl.rosters[r];
}

uint64_t Stage::LiveVersion() const noexcept { return _impl->liveVersion; }

// ---- Destruction

namespace {

void DestroyComponentNow(Component& component, RoutineRunner& routines) {
  ComponentCalls::MarkDestroying(component);
  routines.StopAll(component);
  ComponentCalls::Sync(component);
  if (ComponentCalls::IsCreated(component)) ComponentCalls::Destroyed(component);
  ComponentCalls::EndExistence(component);
  ComponentCalls::Gone(component);
}

}  // namespace

void Stage::RunDestruction() {
  auto& impl = *_impl;
  int round = 0;
  // Freeing a routine's frame may ask for more destruction, so the frames count as pending too.
  for (; round < kMaxDestroyRounds && (impl.HasPendingDestruction() || impl.routines.HasEnded()); ++round) {
    auto components = std::exchange(impl.destroyComponents, {});
    for (auto& handle : components) {
      Component* component = handle.Get();
      if (!component || component->Object()._destroying) continue;
      DestroyComponentNow(*component, impl.routines);
      auto& owned = component->Object()._components;
      auto it = std::find_if(owned.begin(), owned.end(), [component](const auto& c) { return c.get() == component; });
      std::unique_ptr<Component> freed = std::move(*it);
      owned.erase(it);
    }

    auto objects = std::exchange(impl.destroyObjects, {});
    for (auto& handle : objects) {
      if (SceneObject* object = handle.Get()) DestroyObjectNow(*object);
    }

    auto unloads = std::exchange(impl.unloads, {});
    for (auto& handle : unloads) {
      if (Scene* scene = handle.Get()) DropScene(*scene);
    }

    auto loads = std::exchange(impl.loads, {});
    for (auto& load : loads) BuildScene(*load);

    impl.routines.FreeEnded();
  }
  if (round == kMaxDestroyRounds) {
    Log::Error("Destruction at the end of the frame kept asking for more; stopped");
    // What is still to be destroyed has stopped running without leaving: the next frame walks for its lists.
    impl.steppedStale = true;
    ++impl.steppedChanges;
  }
}

void Stage::DestroyObjectNow(SceneObject& object) {
  auto& impl = *_impl;
  if (object._destroying) return;
  std::vector<Handle<SceneObject>> subtree;
  Collect(object, subtree);
  for (auto& node : subtree) {
    node->_destroying = true;
    node->_destroyRequested = true;
    for (auto& component : node->_components) ComponentCalls::MarkDestroying(*component);
  }
  // Children first, in reverse component order, as disabling goes.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    for (auto& component : (*it)->_components) impl.routines.StopAll(*component);
  }
  object.PropagateActivity();
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    std::vector<Handle<Component>> components = (*it)->Components();
    for (auto c = components.rbegin(); c != components.rend(); ++c) {
      if (Component* component = c->Get()) {
        ComponentCalls::Sync(*component);
        if (ComponentCalls::IsCreated(*component)) ComponentCalls::Destroyed(*component);
      }
    }
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject& node = **it;
    for (auto& component : node._components) {
      ComponentCalls::EndExistence(*component);
      ComponentCalls::Gone(*component);
    }
    if (node._existence) node._existence->Terminate();
    node.MarkGone();
  }
  std::unique_ptr<SceneObject> freed = object.TakeFromSiblings();
}

void Stage::DropScene(Scene& scene) {
  auto& impl = *_impl;
  for (int round = 0; round < kMaxDestroyRounds && scene.RootCount() > 0; ++round) {
    for (auto& root : scene.Roots()) {
      root->Destroy();
      DestroyObjectNow(*root);
    }
  }
  auto it = std::find_if(impl.scenes.begin(), impl.scenes.end(), [&scene](const auto& s) { return s.get() == &scene; });
  if (it == impl.scenes.end()) return;
  std::unique_ptr<Scene> dropped = std::move(*it);
  impl.scenes.erase(it);
  dropped->MarkGone();
  if (impl.active == &scene) impl.active = impl.scenes.empty() ? nullptr : impl.scenes.front().get();
}

void Stage::BuildScene(SceneLoad& load) {
  auto& impl = *_impl;
  auto builder = impl.builders.find(load.name);
  if (load.mode == LoadSceneMode::Single) {
    std::vector<Handle<Scene>> old;
    old.reserve(impl.scenes.size());
    for (auto& scene : impl.scenes) old.push_back(HandleOf(*scene));
    for (auto& scene : old) {
      if (Scene* live = scene.Get()) DropScene(*live);
    }
  }
  impl.scenes.emplace_back(new Scene(*this, load.name, false));
  Scene& scene = *impl.scenes.back();
  if (load.mode == LoadSceneMode::Single || !impl.active) impl.active = &scene;
  Scene* outer = std::exchange(impl.building, &scene);
  try {
    if (builder != impl.builders.end()) builder->second(scene);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  impl.building = outer;
  load.isDone = true;
  load.scene = HandleOf(scene);
  impl.sceneLoaded.Fire(scene);
}

void Stage::RequestDestroy(SceneObject& object) { _impl->destroyObjects.push_back(object.Self()); }
void Stage::RequestDestroy(Component& component) { _impl->destroyComponents.push_back(HandleOf(component)); }

// ---- Scenes

void Stage::RegisterScene(std::string name, SceneBuilder builder) {
  if (!builder) throw ArgumentNullError("builder");
  _impl->builders.insert_or_assign(std::move(name), std::move(builder));
}

bool Stage::HasScene(std::string_view name) const { return _impl->builders.contains(name); }

Ref<SceneLoad> Stage::LoadScene(std::string_view name, LoadSceneMode mode) {
  RequireMainThread("LoadScene");
  if (_impl->ending) throw InvalidOperationError("No scene loads while the stage ends");
  if (!HasScene(name)) throw KeyNotFoundError("No scene is registered as '" + std::string(name) + "'");
  auto load = MakeRef<SceneLoad>();
  load->name = std::string(name);
  load->mode = mode;
  if (mode == LoadSceneMode::Single) {
    for (auto& scene : _impl->scenes) scene->_unloadRequested = true;
  }
  _impl->loads.push_back(load);
  return load;
}

void Stage::UnloadScene(Scene& scene) {
  RequireMainThread("UnloadScene");
  if (scene.IsSurvivors()) throw InvalidOperationError("The survivors' scene is never unloaded");
  if (scene._unloadRequested) return;
  size_t staying =
      std::count_if(_impl->scenes.begin(), _impl->scenes.end(), [](const auto& s) { return !s->_unloadRequested; });
  if (staying <= 1 && _impl->loads.empty()) throw InvalidOperationError("The last loaded scene cannot be unloaded");
  scene._unloadRequested = true;
  _impl->unloads.push_back(HandleOf(scene));
}

Scene& Stage::ActiveScene() const {
  if (!_impl->active) throw InvalidOperationError("No scene is loaded");
  return *_impl->active;
}

void Stage::SetActiveScene(Scene& scene) {
  if (scene.IsSurvivors() || !scene.IsLoaded()) throw InvalidOperationError("Only a loaded scene can be active");
  _impl->active = &scene;
}

Scene& Stage::Survivors() const { return *_impl->survivors; }

Scene& Stage::CreationScene() const { return _impl->building ? *_impl->building : ActiveScene(); }

std::vector<Handle<Scene>> Stage::Scenes() const {
  std::vector<Handle<Scene>> scenes;
  for (auto& scene : _impl->scenes) scenes.push_back(HandleOf(*scene));
  scenes.push_back(HandleOf(*_impl->survivors));
  return scenes;
}

Handle<Scene> Stage::FindScene(std::string_view name) const {
  for (auto& scene : _impl->scenes) {
    if (scene->Name() == name) return HandleOf(*scene);
  }
  return {};
}

void Stage::SubscribeSceneLoaded(const Lifetime& owner, std::function<void(Scene&)> handler) {
  _impl->sceneLoaded.Subscribe(owner, std::move(handler));
}

void Stage::VisitAll(Inactive inactive, const std::function<bool(Component&)>& visit) const {
  auto visitScene = [&](const Scene& scene) {
    for (const auto& root : scene._roots) {
      bool found = false;
      root->Visit(SceneObject::Scope::Children, inactive, [&](Component& component) {
        found = visit(component);
        return found;
      });
      if (found) return true;
    }
    return false;
  };
  for (const auto& scene : _impl->scenes) {
    if (visitScene(*scene)) return;
  }
  visitScene(*_impl->survivors);
}

Handle<SceneObject> Stage::FindObject(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  auto search = [&](const Scene& scene) -> Handle<SceneObject> {
    for (const auto& root : scene._roots) {
      if (root->Name() != rootName) continue;
      if (rest.empty()) return root->Self();
      if (auto found = root->FindChild(rest)) return found;
    }
    return {};
  };
  for (const auto& scene : _impl->scenes) {
    if (auto found = search(*scene)) return found;
  }
  return search(*_impl->survivors);
}

// ---- Events

void Stage::NotifyPause(bool paused) {
  _impl->paused = paused;
  for (auto& handle : AllComponents(_impl->scenes, *_impl->survivors, true)) {
    if (Component* component = handle.Get(); component && ComponentCalls::IsLive(*component)) {
      ComponentCalls::Pause(*component, paused);
    }
  }
}

void Stage::NotifyFocus(bool focused) {
  _impl->focused = focused;
  for (auto& handle : AllComponents(_impl->scenes, *_impl->survivors, true)) {
    if (Component* component = handle.Get(); component && ComponentCalls::IsLive(*component)) {
      ComponentCalls::Focus(*component, focused);
    }
  }
}

void Stage::NotifyQuit() {
  for (auto& handle : AllComponents(_impl->scenes, *_impl->survivors, true)) {
    if (Component* component = handle.Get(); component && ComponentCalls::IsLive(*component)) {
      ComponentCalls::Quit(*component);
    }
  }
}

bool Stage::IsPaused() const noexcept { return _impl->paused; }
bool Stage::HasFocus() const noexcept { return _impl->focused; }

void Stage::SendResized(const std::vector<Handle<Component>>& components) {
  for (const auto& handle : components) {
    if (Component* component = handle.Get(); component && ComponentCalls::IsLive(*component)) {
      ComponentCalls::Resized(*component);
    }
  }
}

// ---- Device, threads, locals

const DeviceInfo& Stage::Device() const noexcept { return _impl->device; }
void Stage::SetDevice(DeviceInfo device) { _impl->device = std::move(device); }
void Stage::SetScreenSize(int width, int height) {
  auto& device = _impl->device;
  if (device.screenWidth == width && device.screenHeight == height) return;
  device.screenWidth = width;
  device.screenHeight = height;
  _impl->screenResized.Fire(width, height);
}

void Stage::SubscribeScreenResized(const Lifetime& owner, std::function<void(int width, int height)> handler) {
  _impl->screenResized.Subscribe(owner, std::move(handler));
}

bool Stage::IsMainThread() const noexcept { return std::this_thread::get_id() == _impl->mainThread; }

void Stage::RequireMainThread(std::string_view what) const {
  if (!IsMainThread()) throw InvalidOperationError(std::string(what) + " may only be called on the main thread");
}

std::shared_ptr<void>& Stage::LocalSlot(std::type_index type) { return _impl->locals[type]; }

void Stage::SetBuiltInTemplates(TemplateInstantiator instantiate) { _impl->builtInTemplates = std::move(instantiate); }

Handle<SceneObject> Stage::InstantiateBuiltIn(std::string_view name) const {
  return _impl->builtInTemplates ? _impl->builtInTemplates(name) : Handle<SceneObject>();
}

RoutineRunner& Stage::Routines() noexcept { return _impl->routines; }

}  // namespace orbisk::engine
