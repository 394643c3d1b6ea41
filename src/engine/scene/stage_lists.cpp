// The lists of live components the stage keeps between walks of the tree: for each pass of a frame the components
// it calls, and for each roster its members, all in tree order. A component that joins a list that is otherwise up to
// date is put in its place there; one that leaves stays listed until a reader skips it or the list is made again.
#include "engine/scene/stage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/scene/component_calls.h"
#include "engine/scene/stage_impl.h"

namespace orbisk::engine {

namespace {

// Wakes every canvas at and below the object but the one that goes.
void WakeCanvasesBelow(const SceneObject& object, const Component* gone) noexcept {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (&component != gone && ComponentCalls::RosterOf(component) == Roster::Canvases) component.WakeCalls();
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) WakeCanvasesBelow(object.ChildAt(i), gone);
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
  // keeps its place. Only a move takes a member's place away, and each move noted the members it took from, so the
  // list is looked through by its handles' keys alone, never reaching the members: the entries of members destroyed
  // since stay until the list is made again, skipped by its readers as every member that has left is.
  if (std::vector<size_t>& unplaced = rosterUnplaced[roster]; !unplaced.empty()) {
    std::sort(unplaced.begin(), unplaced.end());
    // Most entries are told apart from all the unplaced by one bit of their key.
    auto bit = [](size_t key) { return uint64_t{1} << (key >> 4 & 63); };
    uint64_t any = 0;
    for (const size_t key : unplaced) any |= bit(key);
    std::erase_if(list, [&](const Handle<Component>& handle) {
      const size_t key = handle.Hash();
      return (any & bit(key)) != 0 && std::binary_search(unplaced.begin(), unplaced.end(), key);
    });
    unplaced.clear();
  }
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

void Stage::Impl::InsertStepped(std::vector<Handle<Component>>& joined) {
  std::vector<Component*> coming = LiveJoiners(joined);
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

void Stage::MarkLiveChanged(const Component* component) noexcept {
  auto& impl = *_impl;
  ++impl.liveVersion;
  if (!component) {
    for (uint64_t& changes : impl.rosterChanges) ++changes;
    impl.steppedStale = true;
    ++impl.steppedChanges;
    impl.rosterStale.fill(true);
    return;
  }
  if (component->_object) component->_object->CountLiveChangeUp();
  ++impl.rosterChanges[static_cast<size_t>(component->_roster)];
  if (component->_live) {
    impl.Join(*const_cast<Component*>(component));
    return;
  }
  if (!impl.steppedStale && Impl::Steps(*component))
    impl.steppedLeft.push_back(HandleOf(*const_cast<Component*>(component)));
  // A canvas that goes while its object stays may leave canvases below it roots: they look again.
  if (component->_roster == Roster::Canvases && component->_object && component->_object->ActiveInHierarchy())
    WakeCanvasesBelow(*component->_object, component);
  if (component->_roster == Roster::None) return;
  const auto roster = static_cast<size_t>(component->_roster);
  if (impl.rosterStale[roster]) return;
  // Members that have left are dropped when there are many of them.
  if (++impl.rosterLeft[roster] > 64 + impl.rosters[roster].size() / 2) impl.rosterStale[roster] = true;
}

void Stage::Impl::JoinStepped(Component& component) {
  // While a walk in this frame has made the next frame's lists, joiners wait for those.
  if (Steps(component) && (!steppedStale || nextSteppedFor)) {
    if (steppedJoined.size() < MostJoined(Count(steppedStale ? nextStepped : stepped))) {
      steppedJoined.push_back(HandleOf(component));
    } else {
      steppedStale = true;
      ++steppedChanges;
    }
  }
}

void Stage::Impl::Wake(Component& component) {
  // Between the passes of a frame, and with the lists current, a started component is put in place before the next
  // pass; one that has not started waits for the frame that starts it, as every joiner does.
  if (inFrame && !steppedStale && component._started && Steps(component)) {
    steppedWoken.push_back(HandleOf(component));
  } else {
    JoinStepped(component);
  }
}

void Stage::Impl::Join(Component& component) {
  JoinStepped(component);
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

bool Stage::Impl::TakeNextStepped() {
  const bool current = nextSteppedFor == steppedChanges;
  if (current) {
    std::swap(stepped, nextStepped);
    steppedStale = false;
  }
  for (auto& list : nextStepped) list.clear();
  nextSteppedFor.reset();
  return current;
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
        _impl->Unplace(component);
        ++_impl->rosterChanges[static_cast<size_t>(component._roster)];
        if (at._activeInHierarchy && component._live) _impl->Join(component);
        // A canvas moved may have come out from under another, or gone under one: it looks again at what it is.
        if (component._roster == Roster::Canvases) component.WakeCalls();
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
  Impl& impl = *object._stage._impl;
  for (const auto& component : object._components) impl.Unplace(*component);
  for (const auto& child : object._children) ForgetRosterSlots(*child);
}

void Stage::Impl::Unplace(Component& component) noexcept {
  const auto roster = static_cast<size_t>(component._roster);
  const bool placed = component._rosterSlot != 0 && component._rosterSlot == rosterMade[roster];
  component._rosterSlot = 0;
  if (!placed || rosterStale[roster]) return;
  // A roster that is not read while many members move is made again when it is.
  std::vector<size_t>& unplaced = rosterUnplaced[roster];
  if (unplaced.size() >= MostJoined(rosters[roster].size())) {
    rosterStale[roster] = true;
    unplaced.clear();
    return;
  }
  unplaced.push_back(HandleOf(component).Hash());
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
    impl.rosterUnplaced[r].clear();
    ++impl.rosterMade[r];
  }
  // The stepped list is made at the start of a frame; a walk in the middle of one makes the next frame's.
  const bool next = !stepped && impl.steppedStale;
  Impl::SteppedLists& steppedInto = stepped ? impl.stepped : impl.nextStepped;
  if (stepped || next) {
    for (auto& list : steppedInto) list.clear();
    impl.steppedJoined.clear();
    impl.steppedWoken.clear();
  }
  const std::array<bool, kRosterCount> refill = impl.rosterStale;
  size_t walked = 0;
  auto walk = [&](auto& self, const SceneObject& object) -> void {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& owned : SceneAccess::Components(object)) {
      Component& component = *owned;
      if (!ComponentCalls::IsLive(component)) continue;
      ++walked;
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
  impl.walked = walked;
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

uint64_t ComponentCalls::RosterChanges(const Stage& stage, Roster roster) noexcept {
  return stage._impl->rosterChanges[static_cast<size_t>(roster)];
}

}  // namespace orbisk::engine
