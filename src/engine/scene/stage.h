// Stage: the scenes, the frame loop and the routines of one run of the client.
//
// One stage exists at a time (Current()); objects and components reach it without being told. A frame, Step(delta),
// runs in this order:
//
//   1. the clock advances by delta (game time by delta times the time scale)
//   2. OnStart for components that are active and enabled and have not started
//   3. in the first frame only, OnPause(false): the one resume sent at start-up
//   4. the BeforeUpdate hooks (the dispatcher's pump is one), then OnUpdate
//   5. OnLateUpdate, then the AfterLateUpdate hooks
//   6. the routines, in the order they were started
//   7. the BeforeEndOfFrame hooks (drawing), then OnEndOfFrame and the routines waiting for the end of the frame
//   8. destruction: components and objects asked to be destroyed, scenes unloaded or replaced, then the loads asked
//      for; freed as well are the frames of ended and stopped routines
//
// Each pass calls only what existed and was live when the pass began, so handlers may add, move, enable, disable and
// destroy freely; what they add takes part from the next pass. Handlers of hooks and events may subscribe and
// unsubscribe during a fire; one whose owner ended earlier in the same fire is skipped.
//
// Everything here is for the main thread: the thread that made the stage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include "core/enum_names.h"
#include "core/frame_clock.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/system/device_info.h"

namespace orbisk::engine {

class RoutineRunner;

enum class LoadSceneMode { Single, Additive };
ORBISK_ENUM_NAMES(LoadSceneMode, Single, Additive)
enum class FrameHook { BeforeUpdate, AfterLateUpdate, BeforeEndOfFrame };
ORBISK_ENUM_NAMES(FrameHook, BeforeUpdate, AfterLateUpdate, BeforeEndOfFrame)

// Fills a freshly made scene; objects it creates without a parent land in that scene.
using SceneBuilder = std::function<void(Scene& scene)>;

// A load asked for; done at the end of the frame in which it was asked.
struct SceneLoad {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  bool isDone = false;
  Handle<Scene> scene;  // set when done
};

class Stage {
 public:
  // InvalidOperationError while another stage exists. The stage starts with one empty scene, `firstScene`.
  explicit Stage(DeviceInfo device = DeviceInfo::FromSystem(), std::string firstScene = "Start");
  // Destroys every object at once (OnDisabled, OnDestroyed) and frees every routine.
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // InvalidOperationError when there is none.
  static Stage& Current();
  static bool HasCurrent() noexcept;

  // ---- The frame loop.
  // Runs one frame of `deltaSeconds` of real time. Not reentrant: InvalidOperationError from inside a frame.
  void Step(double deltaSeconds);
  // Frames, game time and real time; valid as long as the stage.
  const IFrameClock& Clock() const noexcept;
  // From the next frame on. ArgumentOutOfRangeError for a negative or non-finite scale.
  void SetTimeScale(double scale);
  // Runs `step` at that point of every frame until `owner` ends.
  void AddFrameHook(FrameHook hook, const Lifetime& owner, std::function<void()> step);
  // Asks for a frame within `seconds` of real time (0: the next one, at the frame rate). The program's loop sleeps
  // while nothing changes on screen; what changes later on its own (a tween's delay, a countdown's next second, a
  // caret's blink) asks here, each frame anew, to be woken in time. Requests hold until the next frame begins.
  void WakeIn(double seconds);
  // Real seconds from the last frame until the soonest frame asked for: by WakeIn since that frame began, or by a
  // routine that waits for time. None when nothing asked.
  std::optional<double> NextWake() const;

  // ---- Scenes.
  // Adds or replaces the builder of a scene name.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Loads a scene by name at the end of this frame: Single destroys every loaded scene but the survivors first and
  // makes the new one active; Additive puts it beside them. KeyNotFoundError for a name without a builder.
  Ref<SceneLoad> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects and drops it at the end of the frame. InvalidOperationError for the survivors.
  void UnloadScene(Scene& scene);
  // Where objects made without a parent go (while no builder runs).
  Scene& ActiveScene() const;
  void SetActiveScene(Scene& scene);
  Scene& Survivors() const;
  // The loaded scenes in load order, the survivors last.
  std::vector<Handle<Scene>> Scenes() const;
  Handle<Scene> FindScene(std::string_view name) const;
  // Fires after a loaded scene's builder has run.
  void SubscribeSceneLoaded(const Lifetime& owner, std::function<void(Scene&)> handler);

  // ---- Finding in all scenes, scene by scene, each depth first.
  template <class T>
  Handle<T> FindObjectOfType(Inactive inactive = Inactive::Skip) const {
    Handle<T> found;
    VisitAll(inactive, [&found](Component& component) {
      if (!dynamic_cast<T*>(&component)) return false;
      found = HandleAs<T>(Handle<Component>(component));
      return true;
    });
    return found;
  }
  template <class T>
  std::vector<Handle<T>> FindObjectsOfType(Inactive inactive = Inactive::Skip) const {
    std::vector<Handle<T>> found;
    VisitAll(inactive, [&found](Component& component) {
      if (dynamic_cast<T*>(&component)) found.push_back(HandleAs<T>(Handle<Component>(component)));
      return false;
    });
    return found;
  }
  // The live members of a roster (active in the hierarchy and enabled when listed), in the order of the scenes, each
  // depth first; a member may have been disabled or destroyed since. The list holds until the next change to the
  // stage: read it through, then call again.
  const std::vector<Handle<Component>>& Listed(Roster roster);
  // Counts every change to what is live on the stage or to its order; equal counts mean the same live components in
  // the same order.
  uint64_t LiveVersion() const noexcept;
  // A root and a path below it ("Canvas/Panel"), in any scene; empty when none.
  Handle<SceneObject> FindObject(std::string_view path) const;

  // ---- The application's events, sent to every active and enabled component. On a desktop, pause means minimised.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();
  bool IsPaused() const noexcept;
  bool HasFocus() const noexcept;

  // ---- Device facts.
  const DeviceInfo& Device() const noexcept;
  void SetDevice(DeviceInfo device);
  // The window reports its size here; a change fires the screen-resized handlers with the new width and height.
  void SetScreenSize(int width, int height);
  void SubscribeScreenResized(const Lifetime& owner, std::function<void(int width, int height)> handler);

  // ---- Threads.
  bool IsMainThread() const noexcept;
  // InvalidOperationError naming `what` off the main thread.
  void RequireMainThread(std::string_view what) const;

  // State that lives as long as the stage, one per type, made on first use (the scene singletons keep theirs here).
  template <class T>
  T& Local() {
    auto& slot = LocalSlot(typeid(T));
    if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
    return *static_cast<T*>(slot.get());
  }

  // Instantiates the built-in template of a name; the template layer plugs it in. Without one, or for an unknown
  // name, the result is empty.
  using TemplateInstantiator = std::function<Handle<SceneObject>(std::string_view name)>;
  void SetBuiltInTemplates(TemplateInstantiator instantiate);
  Handle<SceneObject> InstantiateBuiltIn(std::string_view name) const;

  RoutineRunner& Routines() noexcept;

 private:
  friend class Component;
  friend struct ComponentCalls;
  friend class SceneObject;
  friend class Transform;
  struct Impl;

  void VisitAll(Inactive inactive, const std::function<bool(Component&)>& visit) const;
  // What is live, or its order, has changed: the lists of stepped components and the rosters are made again.
  void MarkLiveChanged(const Component* component) noexcept;
  // An object has moved in the tree, live before or after as told, and counted in the versions of the objects
  // above where it left.
  void NoteMove(SceneObject& object, bool liveBefore, bool liveAfter) noexcept;
  // The places the rosters' lists hold for the components of a subtree that has moved stand nowhere now.
  static void ForgetRosterSlots(SceneObject& object) noexcept;
  // Walks the stage for the stepped components and for the rosters, those of them that are out of date.
  void RefreshLists(bool stepped);
  std::shared_ptr<void>& LocalSlot(std::type_index type);
  // Where a new root object goes.
  Scene& CreationScene() const;
  void RequestDestroy(SceneObject& object);
  void RequestDestroy(Component& component);
  void SendResized(const std::vector<Handle<Component>>& components);
  // The end of a frame: destroys, unloads and loads until nothing more is asked for.
  void RunDestruction();
  void DestroyObjectNow(SceneObject& object);
  void DropScene(Scene& scene);
  void BuildScene(SceneLoad& load);

  std::unique_ptr<Impl> _impl;
};

}  // namespace orbisk::engine
