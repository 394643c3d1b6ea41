// The stage's own state, shared by its frame loop and scenes and by its lists of live components; nothing outside
// the stage includes it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/signal.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

// The stage's reading of the tree's own lists.
struct SceneAccess {
  static const auto& Components(const SceneObject& object) { return object._components; }
  static const auto& Children(const SceneObject& object) { return object._children; }
  static const auto& Roots(const Scene& scene) { return scene._roots; }
  static const SceneObject* Parent(const SceneObject& object) { return object._parent; }
  static const Scene* SceneOf(const SceneObject& object) { return object._scene; }
};

struct Stage::Impl {
  explicit Impl(DeviceInfo device) : device(std::move(device)) {}
  ~Impl() { life.Terminate(); }

  static std::array<bool, kRosterCount> AllStale() {
    std::array<bool, kRosterCount> stale{};
    stale.fill(true);
    return stale;
  }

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
  // The soonest frame asked for by WakeIn, in unscaled time; cleared as each frame begins.
  std::optional<double> wakeAt;
  bool ending = false;  // the stage is being destroyed
  bool resumeSent = false;
  bool paused = false;
  bool focused = true;

  std::unordered_map<std::type_index, std::shared_ptr<void>> locals;
  // The slots last found, by the address of their type's name: the map hashes the whole name, which costs more than
  // most of the callers that ask each frame. Two addresses of one type's name find the same slot; the map's nodes
  // stay where they are until it is cleared.
  struct LocalHit {
    const char* name = nullptr;
    std::shared_ptr<void>* slot = nullptr;
  };
  std::array<LocalHit, 64> localHits{};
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
  // nothing and is not asleep. What a pass calls no longer (it started, or the callback did nothing) returns to it
  // only when it wakes.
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
  // The members that have lost their places in the list since it was last read (their subtrees moved), by their
  // handles' keys: the list drops their entries before joiners take their places.
  std::array<std::vector<size_t>, kRosterCount> rosterUnplaced;
  // Components that have joined a list that is otherwise up to date, but not where it holds a place for them (new,
  // or moved while away): they are put in their places when the list is next read, without a walk.
  std::array<std::vector<Handle<Component>>, kRosterCount> rosterJoined;
  // The same for the stepped lists (or for the next frame's, while a walk in this frame has made them).
  std::vector<Handle<Component>> steppedJoined;
  // Started components whose callbacks woke during this frame: they take their places before the next pass, which
  // calls them in the same frame.
  std::vector<Handle<Component>> steppedWoken;
  uint64_t liveVersion = 0;
  // Each roster's count of changes to its live members or their order (ComponentCalls::RosterChanges).
  std::array<uint64_t, kRosterCount> rosterChanges{};

  // The live components the last walk of the stage went through: a walk's cost.
  size_t walked = 0;
  // Beyond this many joiners a walk is cheaper than putting each in its place. A walk goes through every live
  // component, and putting one joiner in its place costs about as much as walking a few dozen: over a large tree (the
  // map's cells, some 25,000 live components) a few hundred joiners are put in place, not walked for.
  size_t MostJoined(size_t listed) const { return 64 + std::max(listed / 4, walked / 32); }
  size_t SceneRank(const Scene* scene) const {
    for (size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i].get() == scene) return i;
    }
    return scenes.size();
  }
  // A live component that has joined, or stands in a new place: the lists that hold it take it in its place.
  void Join(Component& component);
  // The component no longer stands where its roster lists it.
  void Unplace(Component& component) noexcept;
  // The same for the stepped lists alone.
  void JoinStepped(Component& component);
  // A live component whose callbacks woke: it joins the stepped lists before the next pass of this frame, or with the
  // next frame's joiners.
  void Wake(Component& component);
  // Puts the joiners of a roster in their places; members listed where they no longer stand go.
  void InsertJoined(size_t roster);
  void InsertSteppedJoined() { InsertStepped(steppedJoined); }
  void InsertStepped(std::vector<Handle<Component>>& joined);
  // Takes the lists a walk in the last frame made for this one when nothing has put them out of date since, and says
  // whether it did; either way the next frame's lists are emptied.
  bool TakeNextStepped();

  bool HasPendingDestruction() const {
    return !destroyObjects.empty() || !destroyComponents.empty() || !unloads.empty() || !loads.empty();
  }
};

}  // namespace orbisk::engine
