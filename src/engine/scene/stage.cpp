/*
 * Runs the frames of one stage and, at the end of each, carries out the destruction, unloading and
 * loading that was asked for on the way. Step works through lists of component handles, one list
 * per pass, and looks each handle up right before its call, because an earlier handler may have
 * changed what runs. Requests to destroy, unload or load wait in queues in Impl until
 * RunDestruction empties them in a fixed order, called by Step and by the destructor. Searches and
 * application events walk the scenes in load order, with the survivors last.
 */
#include "engine/scene/stage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/component_calls.h"
#include "engine/scene/move_watch.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/stage_impl.h"
#include "engine/scene/wake_sources.h"

namespace orbisk::engine {

namespace {
// Set as the constructor's last step, so a constructor that throws leaves it as it was, and
// cleared as the destructor's last step, so handlers that run during the teardown still reach the
// stage through Current().
Stage* gCurrent = nullptr;
// Destruction that keeps asking for more destruction stops here, with an error.
constexpr int kMaxDestroyRounds = 100;

// How many entries ahead a pass asks for the component it will call. The components lie all over memory, and what a
// pass reads of each (whether it is running, started, idle) is little besides; waiting for each in turn was a good
// part of the passes' own time.
constexpr size_t kPassAhead = 8;

// Asks for the cache lines of a component. Only asked for: the component may have gone by the time its entry comes,
// and a prefetch reads nothing.
void PrefetchComponent(const Component* component) {
  // The loop steps by 64 bytes, and the last byte is asked for separately because a component need
  // not begin on a line boundary. For instance, 100 bytes starting 60 into a line touch three
  // lines: the loop asks for bytes 60 and 124, and only the final call reaches byte 159 in the
  // third.
  const auto* at = reinterpret_cast<const char*>(component);
  for (size_t offset = 0; offset < sizeof(Component); offset += 64) __builtin_prefetch(at + offset);
  __builtin_prefetch(at + sizeof(Component) - 1);
}

// Every component of the stage, scene by scene, depth first, in component order. The walk calls nothing out, so it
// reads the tree directly.
std::vector<Handle<Component>> AllComponents(const std::vector<std::unique_ptr<Scene>>& scenes, const Scene& survivors,
                                             bool liveOnly) {
  // The walk gathers handles instead of calling handlers itself, so a handler run later by the
  // caller may change the tree. The callers look up each handle again before they use it.
  std::vector<Handle<Component>> all;
  auto walk = [&](auto& self, const SceneObject& object) -> void {
    // Returning here leaves out the whole subtree, since nothing below an inactive object is
    // active in the hierarchy.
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
  // Parents first lets callers walk the list backwards to meet children before their parents: A
  // with children B and C gives A, B, C, and reversed C, B, A.
  into.push_back(object.Self());
  for (auto& child : object.Children()) Collect(*child, into);
}

}  // namespace

Stage::Stage(DeviceInfo device, std::string firstScene) : _impl(std::make_unique<Impl>(std::move(device))) {
  // When this throws, the destructor does not run for the half-made stage, so gCurrent goes on
  // pointing to the stage that already exists.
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
  // With `ending` set, LoadScene throws, and dropping the loads queued earlier keeps
  // RunDestruction from building a scene during the teardown.
  impl.loads.clear();
  // Each round asks for the destruction of every root there is. Handlers may make new roots while
  // they run, so the rounds go on until one leaves nothing pending, or until the limit.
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
  // localHits points at slots inside `locals`, so it is emptied before those slots go. gCurrent is
  // still set at this point, so the destructors of the stored values can call Current().
  impl.localHits = {};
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
  // Written as a negated comparison so that NaN is refused too: every comparison with NaN is
  // false, and `scale < 0` would let it through.
  if (!(scale >= 0) || !std::isfinite(scale)) {
    throw ArgumentOutOfRangeError("scale", std::to_string(scale), "The time scale must be finite and not negative");
  }
  _impl->clock.SetTimeScale(static_cast<float>(scale));
}

void Stage::AddFrameHook(FrameHook hook, const Lifetime& owner, std::function<void()> step) {
  // The enum's value is the index into impl.hooks, so a new FrameHook needs an element of its own
  // there and a Fire in Step.
  _impl->hooks[static_cast<int>(hook)].Subscribe(owner, std::move(step));
}

void Stage::WakeIn(double seconds) {
  auto& impl = *_impl;
  // Kept as a point in time so that the earliest request wins: at 10 s, WakeIn(2) and then
  // WakeIn(0.5) leave 10.5. Negative and NaN `seconds` fail the comparison and count as 0.
  const double at = impl.clock.UnscaledTime() + (seconds > 0 ? seconds : 0.0);
  if (!std::isnan(at)) impl.wakeAt = impl.wakeAt ? std::min(*impl.wakeAt, at) : at;
}

std::optional<double> Stage::NextWake() const {
  const auto& impl = *_impl;
  std::optional<double> soonest = impl.routines.SecondsToNextDue();
  if (impl.wakeAt) {
    // Turns the point in time back into seconds from the clock's present time, the unit the
    // routines and the sources answer in: 10.5 asked for at 10.2 gives 0.3.
    const double asked = std::max(0.0, *impl.wakeAt - impl.clock.UnscaledTime());
    soonest = soonest ? std::min(*soonest, asked) : asked;
  }
  // The sources are asked only here, when the loop thinks of sleeping; a stage that has none made none.
  if (const auto found = impl.locals.find(typeid(WakeSources)); found != impl.locals.end() && found->second) {
    if (const auto asked = static_cast<const WakeSources*>(found->second.get())->Soonest())
      soonest = soonest ? std::min(*soonest, *asked) : *asked;
  }
  return soonest;
}

void Stage::Step(double deltaSeconds) {
  auto& impl = *_impl;
  RequireMainThread("Step");
  if (impl.inFrame) throw InvalidOperationError("A frame cannot start inside another");
  if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds)) {
    throw ArgumentOutOfRangeError("deltaSeconds", std::to_string(deltaSeconds), "A frame lasts a finite time");
  }
  impl.inFrame = true;
  // Clears inFrame on every way out, a handler's exception included. Without it, one throwing
  // handler would make each later Step fail as a frame inside another.
  struct FrameEnd {
    Impl& impl;
    ~FrameEnd() { impl.inFrame = false; }
  } frameEnd{impl};

  impl.clock.BeginFrame(static_cast<float>(deltaSeconds));
  impl.wakeAt.reset();

  // The components live at the start of the frame take part in its passes, each checked again before its call. The
  // lists change only here, in their own passes and at the end of the frame, so what the handlers do cannot move
  // them under the passes.
  if (impl.steppedStale && !impl.TakeNextStepped()) RefreshLists(true);
  // What has joined since takes its place, with what woke too late in the last frame for its passes.
  if (!impl.steppedWoken.empty()) {
    if (!impl.steppedStale) {
      impl.steppedJoined.insert(impl.steppedJoined.end(), impl.steppedWoken.begin(), impl.steppedWoken.end());
    }
    impl.steppedWoken.clear();
  }
  if (!impl.steppedJoined.empty()) impl.InsertSteppedJoined();
  impl.steppedLeft.clear();
  auto& lists = impl.stepped;

  // Every entry of the starts' list either starts now or is not running; one that runs later joins again.
  for (const auto& entry : lists[Impl::kStart]) {
    Component* component = entry.handle.Get();
    if (component && ComponentCalls::IsRunning(*component) && !ComponentCalls::IsStarted(*component)) {
      // Marked before the call, so code reached from the component's own start already finds it
      // started, and a start that throws is not repeated.
      ComponentCalls::MarkStarted(*component);
      ComponentCalls::Start(*component);
    }
  }
  if (!impl.resumeSent) {
    // Nothing has started before the first frame, so all that it steps is in the starts' list.
    impl.resumeSent = true;
    // A second loop over the same list, so no component gets its resume before all the starts have
    // been called. A start may have stopped other components, so the conditions are tested again.
    for (const auto& entry : lists[Impl::kStart]) {
      Component* component = entry.handle.Get();
      if (component && ComponentCalls::IsRunning(*component) && ComponentCalls::IsStarted(*component)) {
        ComponentCalls::Pause(*component, false);
      }
    }
  }
  // Emptied only now because the resume loop above reads the same entries.
  lists[Impl::kStart].clear();

  // A pass keeps what it called and still takes part; what has gone, is not running or not started is dropped, as it
  // joins again when it runs.
  auto pass = [](std::vector<Impl::Stepped>& list, auto call, std::uint8_t idle) {
    // Compacts the list in place while calling. With A, B, C and B gone, A stays at 0, B is
    // skipped, C is called and moves from 2 to 1, and the list is cut to two entries. The order of
    // the calls is kept.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i + kPassAhead < list.size()) PrefetchComponent(list[i + kPassAhead].component);
      Component* component = list[i].handle.Get();
      if (!component || (component->_idle & idle) || !ComponentCalls::IsRunning(*component) ||
          !ComponentCalls::IsStarted(*component)) {
        continue;
      }
      call(*component);
      // Tested again because the call itself may have set the idle bit. A component that asked for
      // its own destruction can still be read here, since such requests only queue it for
      // RunDestruction.
      if (component->_idle & idle) continue;
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
    list.resize(kept);
  };

  // What woke since the last pass began takes its place in the lists before the next.
  auto woken = [&impl] {
    // While the lists are stale nothing is inserted, and the entries stay in steppedWoken until
    // the next Step empties it ahead of its passes.
    if (!impl.steppedWoken.empty() && !impl.steppedStale) impl.InsertStepped(impl.steppedWoken);
  };

  impl.hooks[static_cast<int>(FrameHook::BeforeUpdate)].Fire();
  // Comes after the hooks, so that what a BeforeUpdate hook wakes can still take part in the
  // update pass that follows.
  woken();
  pass(lists[Impl::kUpdate], ComponentCalls::Update, Component::kIdleUpdate);
  woken();
  pass(lists[Impl::kLateUpdate], ComponentCalls::LateUpdate, Component::kIdleLateUpdate);
  impl.hooks[static_cast<int>(FrameHook::AfterLateUpdate)].Fire();

  impl.routines.ResumeFrame();

  impl.hooks[static_cast<int>(FrameHook::BeforeEndOfFrame)].Fire();
  // Takes in what was woken by the late updates, by the routines and by the two sets of hooks
  // fired since the last insertion.
  woken();
  pass(lists[Impl::kEndOfFrame], ComponentCalls::EndOfFrame, Component::kIdleEndOfFrame);
  impl.routines.ResumeEndOfFrame();

  RunDestruction();

  // What has left since its pass and is still away is called no more; it joins again when it comes back.
  if (!impl.steppedStale && !impl.steppedLeft.empty()) {
    // Only components still not running count as away: one disabled and enabled again within the
    // frame keeps its places. A destroyed one gives no pointer here, and its entries go when a
    // later pass finds their handles empty.
    std::vector<Component*> away;
    for (const auto& handle : impl.steppedLeft) {
      if (Component* component = handle.Get(); component && !ComponentCalls::IsRunning(*component)) {
        away.push_back(component);
      }
    }
    // Sorted by address for the binary searches below, which test every entry of each remaining
    // list.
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

// ---- Destruction

namespace {

// The mark comes first, so stopping the routines and syncing already see a component on its way
// out. Destroyed is sent only to one that was created, and before EndExistence and Gone, because a
// handler such as SceneSingleton::OnDestroyed still takes a handle to its own component.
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
    // Each queue is moved out before it is walked, so handlers can add to the member without
    // disturbing the loop. If an OnDestroyed destroys another component, that request lands in the
    // fresh queue and is met in the next round of the same frame.
    auto components = std::exchange(impl.destroyComponents, {});
    for (auto& handle : components) {
      Component* component = handle.Get();
      // A component queued twice is already gone at its second entry. One whose object is being
      // destroyed is left to DestroyObjectNow, which handles all the components of the subtree.
      if (!component || component->Object()._destroying) continue;
      DestroyComponentNow(*component, impl.routines);
      auto& owned = component->Object()._components;
      // Searched for only after the handlers have run, because they may have added to or removed
      // from the object's components.
      auto it = std::find_if(owned.begin(), owned.end(), [component](const auto& c) { return c.get() == component; });
      // Ownership is taken out before the entry is erased, so the component's destructor runs at
      // the end of this turn of the loop, when the object's list is whole again.
      std::unique_ptr<Component> freed = std::move(*it);
      owned.erase(it);
    }

    auto objects = std::exchange(impl.destroyObjects, {});
    for (auto& handle : objects) {
      // Empty when the object already went with a parent destroyed earlier, or was queued twice.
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
  // The whole subtree is marked before any handler runs, so a handler on one object finds its
  // relatives marked as well, whatever their place in the order.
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
    // A copy of handles, as handlers may change the component list. With c1 and c2 on the parent
    // and c3 on its child, the calls go to c3, c2, c1.
    std::vector<Handle<Component>> components = (*it)->Components();
    for (auto c = components.rbegin(); c != components.rend(); ++c) {
      if (Component* component = c->Get()) {
        ComponentCalls::Sync(*component);
        if (ComponentCalls::IsCreated(*component)) ComponentCalls::Destroyed(*component);
      }
    }
  }
  // A separate pass, so that every Destroyed handler has run before the first object of the
  // subtree is marked gone, and handlers can still reach each other's objects.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject& node = **it;
    for (auto& component : node._components) {
      ComponentCalls::EndExistence(*component);
      ComponentCalls::Gone(*component);
    }
    if (node._existence) node._existence->Terminate();
    node.MarkGone();
  }
  // Only the top object is taken from its siblings; it is freed on return, and its descendants
  // with it.
  std::unique_ptr<SceneObject> freed = object.TakeFromSiblings();
}

void Stage::DropScene(Scene& scene) {
  auto& impl = *_impl;
  // Handlers of the destroyed roots may put new roots into this scene, so it is swept again until
  // it is empty or the limit is reached.
  for (int round = 0; round < kMaxDestroyRounds && scene.RootCount() > 0; ++round) {
    for (auto& root : scene.Roots()) {
      root->Destroy();
      DestroyObjectNow(*root);
    }
  }
  auto it = std::find_if(impl.scenes.begin(), impl.scenes.end(), [&scene](const auto& s) { return s.get() == &scene; });
  if (it == impl.scenes.end()) return;
  // Held until the function returns, so `scene` stays valid for the steps below even though it has
  // left the list.
  std::unique_ptr<Scene> dropped = std::move(*it);
  impl.scenes.erase(it);
  dropped->MarkGone();
  // The oldest remaining scene takes over as active. With none left, ActiveScene throws until
  // BuildScene sets a new one.
  if (impl.active == &scene) impl.active = impl.scenes.empty() ? nullptr : impl.scenes.front().get();
}

void Stage::BuildScene(SceneLoad& load) {
  auto& impl = *_impl;
  auto builder = impl.builders.find(load.name);
  if (load.mode == LoadSceneMode::Single) {
    // Handles are copied first because DropScene erases from impl.scenes, which would break a loop
    // running over it.
    std::vector<Handle<Scene>> old;
    old.reserve(impl.scenes.size());
    for (auto& scene : impl.scenes) old.push_back(HandleOf(*scene));
    for (auto& scene : old) {
      if (Scene* live = scene.Get()) DropScene(*live);
    }
  }
  impl.scenes.emplace_back(new Scene(*this, load.name, false));
  Scene& scene = *impl.scenes.back();
  // An additive load also becomes active when no scene is, so creating root objects has somewhere
  // to go.
  if (load.mode == LoadSceneMode::Single || !impl.active) impl.active = &scene;
  // While the builder runs, CreationScene answers with this scene. The former value is put back
  // afterwards, also when the builder throws, since the exception is caught here.
  Scene* outer = std::exchange(impl.building, &scene);
  try {
    if (builder != impl.builders.end()) builder->second(scene);
  } catch (...) {
    // A failed builder is logged and the load still completes with whatever was built, so the
    // remaining loads and the rest of the frame go on.
    Log::Exception(std::current_exception());
  }
  impl.building = outer;
  // The load's fields are filled in before the event fires, so a subscriber that holds the
  // SceneLoad sees it done.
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
    // Marks the scenes loaded now as leaving, so that a later UnloadScene on one of them returns
    // without queuing it again.
    for (auto& scene : _impl->scenes) scene->_unloadRequested = true;
  }
  _impl->loads.push_back(load);
  return load;
}

void Stage::UnloadScene(Scene& scene) {
  RequireMainThread("UnloadScene");
  if (scene.IsSurvivors()) throw InvalidOperationError("The survivors' scene is never unloaded");
  if (scene._unloadRequested) return;
  // Counts the scenes not yet asked to leave, this one included. With A and B loaded, unloading A
  // passes with 2, and then unloading B finds 1 and throws, unless a queued load will bring a
  // scene to take its place.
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

// The scene under construction comes before the active one, so an additive scene's builder fills
// its own scene although another stays active.
Scene& Stage::CreationScene() const { return _impl->building ? *_impl->building : ActiveScene(); }

std::vector<Handle<Scene>> Stage::Scenes() const {
  std::vector<Handle<Scene>> scenes;
  for (auto& scene : _impl->scenes) scenes.push_back(HandleOf(*scene));
  scenes.push_back(HandleOf(*_impl->survivors));
  return scenes;
}

Handle<Scene> Stage::FindScene(std::string_view name) const {
  // Several loaded scenes may share a name; the one loaded first is returned. The survivors' scene
  // is not searched.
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
    // The roots are walked in place, so `visit` must not add or remove roots. It returns true to
    // end the search, which then skips the remaining roots and scenes.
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
  // "Canvas/Panel/Button" splits into the root "Canvas" and the rest "Panel/Button". Without a
  // slash the whole path is the root's name, and the root itself is the answer.
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  auto search = [&](const Scene& scene) -> Handle<SceneObject> {
    for (const auto& root : scene._roots) {
      if (root->Name() != rootName) continue;
      if (rest.empty()) return root->Self();
      // A root of the right name without the rest of the path does not end the search; a later
      // root, or one in another scene, may share its name.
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
  // Stored before the calls, so a handler that asks IsPaused gets the new state. The liveness test
  // is repeated for each component because an earlier handler may have disabled it.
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
void Stage::SetDevice(DeviceInfo device) {
  _impl->device = std::move(device);
  WakeEveryMoveWatcher();
}
void Stage::SetScreenSize(int width, int height) {
  auto& device = _impl->device;
  // A repeated report of the same size ends here, so watchers are woken and handlers fired only
  // for a real change.
  if (device.screenWidth == width && device.screenHeight == height) return;
  device.screenWidth = width;
  device.screenHeight = height;
  WakeEveryMoveWatcher();
  _impl->screenResized.Fire(width, height);
}

void Stage::SubscribeScreenResized(const Lifetime& owner, std::function<void(int width, int height)> handler) {
  _impl->screenResized.Subscribe(owner, std::move(handler));
}

bool Stage::IsMainThread() const noexcept { return std::this_thread::get_id() == _impl->mainThread; }

void Stage::RequireMainThread(std::string_view what) const {
  if (!IsMainThread()) throw InvalidOperationError(std::string(what) + " may only be called on the main thread");
}

std::shared_ptr<void>& Stage::LocalSlot(std::type_index type) {
  auto& impl = *_impl;
  const char* name = type.name();
  // A small cache in front of the map, indexed by the address of the type's name without its low
  // three bits. Two types that fall on the same cell just replace each other there, and the one
  // pushed out is found through the map again.
  auto& hit = impl.localHits[(reinterpret_cast<std::uintptr_t>(name) >> 3) % impl.localHits.size()];
  if (hit.name == name) return *hit.slot;
  std::shared_ptr<void>& slot = impl.locals[type];
  // Keeps a pointer to the map's value, so values must stay in place when others are added, and an
  // entry may be removed only if localHits is emptied too, as the destructor does.
  hit = {name, &slot};
  return slot;
}

void Stage::SetBuiltInTemplates(TemplateInstantiator instantiate) { _impl->builtInTemplates = std::move(instantiate); }

Handle<SceneObject> Stage::InstantiateBuiltIn(std::string_view name) const {
  return _impl->builtInTemplates ? _impl->builtInTemplates(name) : Handle<SceneObject>();
}

RoutineRunner& Stage::Routines() noexcept { return _impl->routines; }

uint64_t ComponentCalls::DrawEpoch() noexcept {
  // More than a getter: it also records that the epoch was read. Both fields are static state of
  // SceneObject, shared by every caller and not kept per stage.
  SceneObject::drawMarks.read = true;
  return SceneObject::drawMarks.epoch;
}

void ComponentCalls::VisitRoots(const Stage& stage, const std::function<void(SceneObject&)>& visit) {
  auto visitScene = [&visit](const Scene& scene) {
    // Inactive roots are visited too. The list is walked in place, so `visit` must not add or
    // remove roots.
    for (const auto& root : SceneAccess::Roots(scene)) visit(*root);
  };
  for (const auto& scene : stage._impl->scenes) visitScene(*scene);
  visitScene(*stage._impl->survivors);
}

}  // namespace orbisk::engine
