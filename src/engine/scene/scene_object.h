// SceneObject: an entry of the scene tree. It has a name, a place among its siblings, a transform, components and an
// own active flag; it is active in the hierarchy when it and all its ancestors are.
//
// The engine owns every object; code holds Handle<SceneObject>. Changing the active flag or the parent calls the
// components back at once: enabling goes parents first, in component order; disabling goes children first, in the
// reverse order. Destroying waits for the end of the frame (see Stage).
//
// Searches by type take a class or an interface that a component implements. "In children" and "in parent" include
// the object itself; "children" walks depth first in sibling order. Inactive::Skip leaves out objects that are not
// active in the hierarchy, and what lies below them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace orbisk::engine {

class Scene;
class Stage;

namespace detail {
// The draw epoch, and whether a draw version has been read in it (a mark then begins the next epoch).
struct DrawMarks {
  uint64_t epoch = 1;
  bool read = false;
};
}  // namespace detail

class SceneObject final : public Tracked, public LogContext {
 public:
  // A new active object in the scene being loaded, or else the active scene of the current stage; under `parent` (and
  // in its scene) when one is given.
  static Handle<SceneObject> Create(std::string name, const Handle<SceneObject>& parent = {},
                                    TransformKind kind = TransformKind::Spatial);
  static Handle<SceneObject> Create(std::string name, Scene& scene, TransformKind kind = TransformKind::Spatial);
  // The same with a rectangle transform.
  static Handle<SceneObject> CreateRect(std::string name, const Handle<SceneObject>& parent = {}) {
    return Create(std::move(name), parent, TransformKind::Rect);
  }

  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Handle<SceneObject> Self() noexcept { return HandleOf(*this); }
  const std::string& Name() const noexcept { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  engine::Stage& Stage() const noexcept { return _stage; }
  engine::Scene& Scene() const noexcept { return *_scene; }
  engine::Transform& Transform() noexcept { return _transform; }
  const engine::Transform& Transform() const noexcept { return _transform; }
  bool IsRect() const noexcept { return _transform.IsRect(); }

  // ---- The tree.
  Handle<SceneObject> Parent() const noexcept;
  // Moves the object under `parent` (into its scene), at the end of its children; an empty handle makes it a root of
  // its scene. The local placement is kept, now relative to the new parent. Cycles, destroyed parents and changes to
  // an object being destroyed throw InvalidOperationError.
  void SetParent(const Handle<SceneObject>& parent);
  void AddChild(SceneObject& child) { child.SetParent(Self()); }
  size_t ChildCount() const noexcept { return _children.size(); }
  // Counts every change to its children: one added, removed or moved among the others, or one shown or hidden by its
  // own flag. Equal counts mean the same children in the same order with the same own flags.
  uint64_t ChildrenVersion() const noexcept { return _childrenVersion; }
  // IndexOutOfRangeError past the end.
  Handle<SceneObject> Child(size_t index) const;
  // The child at `index`, which must be below ChildCount(), without making a handle: for walks that keep no reference
  // past the call.
  SceneObject& ChildAt(size_t index) const noexcept { return *_children[index]; }
  std::vector<Handle<SceneObject>> Children() const;
  // A descendant by a path of names ("Panel/Button"), or empty.
  Handle<SceneObject> FindChild(std::string_view path) const;
  bool IsChildOf(const SceneObject& ancestor) const noexcept;
  Handle<SceneObject> Root() noexcept;
  // The place among its siblings (or among the roots of its scene).
  size_t SiblingIndex() const;
  // Past the end means last.
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
  // The names from the root down, joined by "/": "Canvas/Panel/Button".
  std::string Path() const;

  // ---- Activity.
  bool ActiveSelf() const noexcept { return _activeSelf; }
  bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
  void SetActive(bool active);
  // Counts every change to what is live at and below the object, or to its order there: a component going live or
  // not, a live object coming, going or moving among its siblings. Equal counts mean the same live components below
  // it in the same order; what happens elsewhere on the stage leaves the count alone.
  uint64_t LiveVersionBelow() const noexcept { return _liveBelow; }

  // ---- What drawing reads.
  // Something that drawing reads changed on this object: its placement, a field of one of its components that a
  // draw reads (a colour, a sprite, a text, a group's opacity, a clip), or a picture its component draws from. Every
  // setter of such a field calls it when the value really changes; so does each setter of the transform and a
  // change of parent. Cheap: the first mark of an object between two readings walks up its ancestors, a second one
  // returns at once.
  void MarkDrawChanged() noexcept {
    if (drawMarks.read || _drawOwn != drawMarks.epoch) MarkDrawChangedUp();
  }
  // Moves on (never back) whenever MarkDrawChanged was called on this object or on any object below it, and
  // whenever what is live below it changed (the changes that LiveVersionBelow counts: a component going live or not,
  // an object coming, going, moving among its siblings, shown or hidden); equal versions mean that nothing drawing
  // reads changed at or below it. A change on an object counts at it and above, not below: a parent moved, resized
  // or faded changes what its children draw while their versions stay, so a reader that keeps what a subtree drew
  // reads DrawVersionOwn of the objects above the subtree as well, up to the one its coordinates are counted from.
  // Versions are draw epochs: marks between two readings share one, the first mark after a reading begins the next;
  // no pass needs to raise it.
  uint64_t DrawVersionBelow() const noexcept {
    drawMarks.read = true;
    return _drawBelow;
  }
  // The same for the object alone: moves on with each MarkDrawChanged on it (and each change of what is live on it
  // or below it, counted as above).
  uint64_t DrawVersionOwn() const noexcept {
    drawMarks.read = true;
    return _drawOwn;
  }

  // ---- Components.
  // Constructs a T and attaches it; when the object is active in the hierarchy, OnCreated and OnEnabled run before
  // this returns. InvalidOperationError on an object being destroyed.
  template <class T, class... Args>
    requires std::derived_from<T, Component>
  Handle<T> AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return HandleOf(added);
  }
  Handle<Component> AddComponent(std::unique_ptr<Component> component);
  size_t ComponentCount() const noexcept { return _components.size(); }
  std::vector<Handle<Component>> Components() const;
  // The component at `index`, in the order of attaching, which must be below ComponentCount(); no handle or copy is
  // made. A walk that calls out while it goes reads the count again at each step, since a call may attach more.
  Component& ComponentAt(size_t index) const noexcept { return *_components[index]; }

  template <class T>
  Handle<T> GetComponent() const {
    return FindFirst<T>(Scope::Self, Inactive::Include);
  }
  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    return FindAll<T>(Scope::Self, Inactive::Include);
  }
  template <class T>
  Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return FindFirst<T>(Scope::Children, inactive);
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return FindAll<T>(Scope::Children, inactive);
  }
  template <class T>
  Handle<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    return FindFirst<T>(Scope::Parents, inactive);
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
    return FindAll<T>(Scope::Parents, inactive);
  }

  // ---- Life.
  // Asks for the object and everything below it at the end of the frame to be destroyed; a second call does
  // nothing. A child moved out before then stays, one moved in goes with it.
  void Destroy();
  // Destroy() on it or an ancestor has been asked for.
  bool IsDestroyPending() const noexcept { return _destroyRequested; }
  // Moves the object's whole tree (from its root) into the stage's scene of survivors, which no load replaces.
  void KeepAcrossLoads();
  // Ends when the object is destroyed. Made on first use.
  const Lifetime& Existence();

  std::string LogName() const override { return Path(); }

 private:
  friend class Component;
  friend struct ComponentCalls;
  friend class Scene;
  friend class Stage;
  friend struct SceneAccess;
  friend class Transform;

  enum class Scope { Self, Children, Parents };
  // Visits components in search order until `visit` returns true.
  void Visit(Scope scope, Inactive inactive, const std::function<bool(Component&)>& visit) const;

  template <class T>
  Handle<T> FindFirst(Scope scope, Inactive inactive) const {
    Handle<T> found;
    Visit(scope, inactive, [&found](Component& component) {
      if (!dynamic_cast<T*>(&component)) return false;
      found = HandleAs<T>(Handle<Component>(component));
      return true;
    });
    return found;
  }
  template <class T>
  std::vector<Handle<T>> FindAll(Scope scope, Inactive inactive) const {
    std::vector<Handle<T>> found;
    Visit(scope, inactive, [&found](Component& component) {
      if (dynamic_cast<T*>(&component)) found.push_back(HandleAs<T>(Handle<Component>(component)));
      return false;
    });
    return found;
  }

  SceneObject(engine::Stage& stage, engine::Scene& scene, std::string name, TransformKind kind);
  void Attach(std::unique_ptr<Component> component);
  std::vector<std::unique_ptr<SceneObject>>& SiblingList();
  // Refreshes the hierarchy flags below this object and calls the components back for every change.
  void PropagateActivity();
  void RequireChangeable(const char* what) const;
  void SetScene(engine::Scene& scene);
  // Takes the object out of its parent's children or its scene's roots; the caller holds it then.
  std::unique_ptr<SceneObject> TakeFromSiblings();
  // Sets the inherited destroy mark through the subtree after a move or a Destroy().
  void RefreshDestroyMark();
  // Something live changed at this object: it and every ancestor count it, in their live and draw versions.
  void CountLiveChangeUp() noexcept;
  // Every stage lives on the main thread, one at a time: the epoch goes on from one stage to the next.
  static inline detail::DrawMarks drawMarks;
  void MarkDrawChangedUp() noexcept;

  engine::Stage& _stage;
  engine::Scene* _scene;
  SceneObject* _parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  std::string _name;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyAsked = false;      // its own Destroy()
  bool _destroyRequested = false;  // its own or an ancestor's
  bool _destroying = false;        // the end of the frame is destroying it
  uint64_t _liveBelow = 0;
  uint64_t _childrenVersion = 0;
  // The draw epoch of the last mark on the object, and of the last at or below it; every ancestor's is at least as
  // late as its own.
  uint64_t _drawOwn = 0, _drawBelow = 0;
  engine::Transform _transform;
  std::optional<LifetimeDefinition> _existence;
};

template <class T>
Handle<T> Component::GetComponent() const {
  return Object().GetComponent<T>();
}
template <class T>
Handle<T> Component::GetComponentInChildren(Inactive inactive) const {
  return Object().GetComponentInChildren<T>(inactive);
}
template <class T>
Handle<T> Component::GetComponentInParent(Inactive inactive) const {
  return Object().GetComponentInParent<T>(inactive);
}

}  // namespace orbisk::engine
