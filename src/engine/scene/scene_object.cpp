/*
 * Keeps the object tree and tells the engine when it changes. One list owns each linked object,
 * its parent's children or its scene's roots, and a move carries the unique_ptr between lists. A
 * change of parent relinks the tree first, then raises the versions and draw marks that readers
 * compare, and runs PropagateActivity last, because that calls components back. Destroy only marks
 * the subtree and asks the stage.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "engine/scene/component_calls.h"
#include "engine/scene/move_watch.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/scene/tree_version.h"

namespace orbisk::engine {

SceneObject::SceneObject(engine::Stage& stage, engine::Scene& scene, std::string name, TransformKind kind)
    : _stage(stage), _scene(&scene), _name(std::move(name)), _transform(*this, kind) {}

SceneObject::~SceneObject() {
  // Those asleep until it moves wake as it goes.
  WakeMoveWatchers(*this);
}

Handle<SceneObject> SceneObject::Create(std::string name, const Handle<SceneObject>& parent, TransformKind kind) {
  if (parent) {
    SceneObject& owner = *parent;
    owner.RequireChangeable("add a child to");
    std::unique_ptr<SceneObject> object(new SceneObject(owner._stage, *owner._scene, std::move(name), kind));
    SceneObject& created = *object;
    created._parent = &owner;
    owner._children.push_back(std::move(object));
    ++owner._childrenVersion;
    NoteChildrenChange(owner);
    CountTreeChange(owner._stage);
    owner.MarkDrawChanged();
    if (created._transform._rect) created._transform._rect->lastSize = created._transform.Size();
    // A new object starts with its own flag on and the hierarchy flag off, so this makes it live
    // exactly when its parent is. Without components yet, nothing is called back.
    created.PropagateActivity();
    return created.Self();
  }
  return Create(std::move(name), Stage::Current().CreationScene(), kind);
}

Handle<SceneObject> SceneObject::Create(std::string name, engine::Scene& scene, TransformKind kind) {
  // A scene on its way out still takes objects; they go with it.
  if (!scene.IsAlive()) throw InvalidOperationError("The scene has been unloaded");
  std::unique_ptr<SceneObject> object(new SceneObject(scene._stage, scene, std::move(name), kind));
  SceneObject& created = *object;
  scene._roots.push_back(std::move(object));
  if (created._transform._rect) created._transform._rect->lastSize = created._transform.Size();
  created.PropagateActivity();
  return created.Self();
}

Handle<SceneObject> SceneObject::Parent() const noexcept {
  return _parent ? HandleOf(*_parent) : Handle<SceneObject>();
}

// Tests _destroying, not _destroyRequested: after Destroy() the object can still be moved or given
// children and components until the end of the frame starts on it.
void SceneObject::RequireChangeable(const char* what) const {
  if (_destroying)
    throw InvalidOperationError(std::string("Cannot ") + what + " '" + Path() + "' while it is destroyed");
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
  return _parent ? _parent->_children : _scene->_roots;
}

void SceneObject::SetParent(const Handle<SceneObject>& parent) {
  RequireChangeable("move");
  SceneObject* target = nullptr;
  if (!parent.IsEmpty()) {
    target = parent.Get();
    target->RequireChangeable("add a child to");
    // A cycle would cut the subtree off from every root, and walks up the parents, such as Path(),
    // would never end.
    if (target == this || target->IsChildOf(*this)) {
      throw InvalidOperationError("Cannot put '" + Path() + "' under '" + target->Path() + "', which lies below it");
    }
  }
  // Setting the same parent again keeps the place among the siblings instead of moving the object
  // to the end.
  if (target == _parent) return;
  // Only a move from live to live reorders live components: nothing below an inactive object is live, what was
  // live leaves as it lands under an inactive parent, and what becomes live joins where it lands.
  const bool wasLive = _activeInHierarchy;
  if (wasLive) CountLiveChangeUp();
  if (_parent) _parent->MarkDrawChanged();
  // Must come before _parent changes, since the list to take from is looked up through it. Until
  // the push_back below, this pointer alone owns the object.
  std::unique_ptr<SceneObject> self = TakeFromSiblings();
  _parent = target;
  // A new root stays in its current scene. SiblingList() below reads both _parent and _scene.
  SetScene(target ? *target->_scene : *_scene);
  SiblingList().push_back(std::move(self));
  if (_parent) {
    ++_parent->_childrenVersion;
    NoteChildrenChange(*_parent);
  }
  CountTreeChange(_stage);
  // The hierarchy flag is still the old one here, so whether the object will be live is worked out
  // from its own flag and the new parent's.
  _stage.NoteMove(*this, wasLive, _activeSelf && (!target || target->_activeInHierarchy));
  RefreshDestroyMark();
  // The new parent is marked itself: the moved object may carry a mark of this epoch already, which would stop the
  // walk up from it below its new ancestors.
  MarkDrawChanged();
  if (_parent) _parent->MarkDrawChanged();
  _transform.MarkWorldChanged();
  _transform.CheckResized();
  PropagateActivity();
}

Handle<SceneObject> SceneObject::Child(size_t index) const {
  if (index >= _children.size()) {
    throw IndexOutOfRangeError("Child " + std::to_string(index) + " of '" + Path() + "', which has " +
                               std::to_string(_children.size()));
  }
  return HandleOf(*_children[index]);
}

std::vector<Handle<SceneObject>> SceneObject::Children() const {
  std::vector<Handle<SceneObject>> children;
  children.reserve(_children.size());
  for (const auto& child : _children) children.push_back(HandleOf(*child));
  return children;
}

Handle<SceneObject> SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  // Takes one name per turn: "Panel/Button" looks for "Panel" and leaves "Button", whose turn
  // empties the path. The first sibling that matches is final: a second "Panel" is not tried when
  // the first has no "Button". An empty path gives an empty handle.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto it = std::find_if(current->_children.begin(), current->_children.end(),
                           [name](const auto& child) { return child->_name == name; });
    if (it == current->_children.end()) return {};
    current = it->get();
  }
  return current == this ? Handle<SceneObject>() : HandleOf(*const_cast<SceneObject*>(current));
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const noexcept {
  for (const SceneObject* up = _parent; up; up = up->_parent) {
    if (up == &ancestor) return true;
  }
  return false;
}

Handle<SceneObject> SceneObject::Root() noexcept {
  SceneObject* root = this;
  while (root->_parent) root = root->_parent;
  return root->Self();
}

size_t SceneObject::SiblingIndex() const {
  auto& siblings = const_cast<SceneObject*>(this)->SiblingList();
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [this](const auto& sibling) { return sibling.get() == this; });
  return static_cast<size_t>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
  auto& siblings = SiblingList();
  // Already there: a list set up again in its order asks this of each of its rows.
  if (index < siblings.size() && siblings[index].get() == this) return;
  size_t from = SiblingIndex();
  size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts places after the removal, so it is the final one: moving A to 2 in A B C D
  // leaves B C D, then gives B C A D.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
  if (_parent) {
    ++_parent->_childrenVersion;
    NoteChildrenChange(*_parent);
  }
  CountTreeChange(_stage);
  _stage.NoteMove(*this, _activeInHierarchy, _activeInHierarchy);
  if (_parent) _parent->MarkDrawChanged();
}

void SceneObject::CountLiveChangeUp() noexcept {
  for (SceneObject* at = this; at; at = at->_parent) ++at->_liveBelow;
  MarkDrawChanged();
}

void SceneObject::MarkDrawChangedUp() noexcept {
  // The epoch moves only if a version was read in it. Marks in epoch 1 write 1 until a reader
  // takes a version; the next mark writes 2, so the value the reader kept differs. Otherwise a
  // change after a reading would go unseen.
  if (drawMarks.read) {
    ++drawMarks.epoch;
    drawMarks.read = false;
  }
  const uint64_t epoch = drawMarks.epoch;
  _drawOwn = epoch;
  // An ancestor marked in this epoch has every ancestor of its own marked in it too.
  for (SceneObject* at = this; at && at->_drawBelow != epoch; at = at->_parent) at->_drawBelow = epoch;
}

std::string SceneObject::Path() const {
  std::vector<const std::string*> names;
  for (const SceneObject* at = this; at; at = at->_parent) names.push_back(&at->_name);
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (name != names.rbegin()) path += '/';
    path += **name;
  }
  return path;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  MarkDrawChanged();
  if (_parent) {
    ++_parent->_childrenVersion;
    NoteChildrenChange(*_parent);
  }
  CountTreeChange(_stage);
  PropagateActivity();
}

void SceneObject::PropagateActivity() {
  // First every flag, so that callbacks see the tree as it now is; a child's flag changes only with its parent's.
  std::vector<Handle<SceneObject>> changed;
  // An unchanged flag ends the walk there: a child that is off by its own flag stays off whatever
  // its parent does, so its subtree is skipped.
  auto walk = [&changed](auto& self, SceneObject& object, bool parentActive) -> void {
    bool active = parentActive && object._activeSelf && !object._destroying;
    if (active == object._activeInHierarchy) return;
    object._activeInHierarchy = active;
    changed.push_back(object.Self());
    for (auto& child : object._children) self(self, *child, active);
  };
  walk(walk, *this, _parent ? _parent->_activeInHierarchy : true);
  if (changed.empty()) return;

  auto sync = [](SceneObject& object, bool forward) {
    // Works on a copy made of handles, since a callback may attach components and so reallocate
    // the object's own list; a component gone meanwhile gives null and is passed over.
    std::vector<Handle<Component>> components = object.Components();
    if (!forward) std::reverse(components.begin(), components.end());
    for (auto& component : components) {
      if (Component* live = component.Get()) ComponentCalls::Sync(*live);
    }
  };
  // The changed objects all turned the same way and are listed parents first. With A over B, each
  // having components 1 and 2, enabling goes A1 A2 B1 B2 and disabling goes B2 B1 A2 A1.
  if (_activeInHierarchy) {
    for (auto& object : changed) {
      if (SceneObject* live = object.Get()) sync(*live, true);
    }
  } else {
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
      SceneObject* live = it->Get();
      if (!live) continue;
      // The routines of a deactivated object stop for good, before it hears of it.
      if (!live->_activeInHierarchy) {
        // A callback earlier in this loop may have made the object live again; its routines are
        // then left running.
        for (auto& component : live->_components) _stage.Routines().StopAll(*component);
      }
      sync(*live, false);
    }
  }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  if (!component) throw ArgumentNullError("component");
  if (component->_object) throw InvalidOperationError("The component is already attached");
  RequireChangeable("add a component to");
  Component& added = *component;
  // Linked both ways before Sync, whose callbacks may ask the component for its object or search
  // the object for components.
  added._object = this;
  _components.push_back(std::move(component));
  ComponentCalls::Sync(added);
}

Handle<Component> SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component* added = component.get();
  Attach(std::move(component));
  return HandleOf(*added);
}

std::vector<Handle<Component>> SceneObject::Components() const {
  std::vector<Handle<Component>> components;
  components.reserve(_components.size());
  for (const auto& component : _components) components.push_back(HandleOf(*component));
  return components;
}

// Runs over the lists themselves, so the visitor must not attach components or change the tree;
// the finders in the header only collect handles. Scope::Self ignores the inactive argument.
void SceneObject::Visit(Scope scope, Inactive inactive, const std::function<bool(Component&)>& visit) const {
  auto skip = [inactive](const SceneObject& object) {
    return inactive == Inactive::Skip && !object._activeInHierarchy;
  };
  auto visitOwn = [&visit](const SceneObject& object) {
    for (const auto& component : object._components) {
      if (visit(*component)) return true;
    }
    return false;
  };
  switch (scope) {
    case Scope::Self: visitOwn(*this); return;
    case Scope::Parents:
      for (const SceneObject* up = this; up; up = up->_parent) {
        // An inactive object is passed over but the climb goes on, since one switched off by its
        // own flag may have active ancestors.
        if (!skip(*up) && visitOwn(*up)) return;
      }
      return;
    case Scope::Children: {
      auto walk = [&](auto& self, const SceneObject& object) -> bool {
        if (skip(object)) return false;
        if (visitOwn(object)) return true;
        for (const auto& child : object._children) {
          if (self(self, *child)) return true;
        }
        return false;
      };
      walk(walk, *this);
      return;
    }
  }
}

std::unique_ptr<SceneObject> SceneObject::TakeFromSiblings() {
  auto& siblings = SiblingList();
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [this](const auto& sibling) { return sibling.get() == this; });
  // Relies on the object being in the list its _parent and _scene lead to. _parent is left as it
  // was, for the caller to change.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  if (_parent) {
    ++_parent->_childrenVersion;
    NoteChildrenChange(*_parent);
  }
  CountTreeChange(_stage);
  return self;
}

void SceneObject::SetScene(engine::Scene& scene) {
  _scene = &scene;
  for (auto& child : _children) child->SetScene(scene);
}

void SceneObject::Destroy() {
  if (_destroyAsked) return;
  _destroyAsked = true;
  RefreshDestroyMark();
  _stage.RequestDestroy(*this);
}

void SceneObject::RefreshDestroyMark() {
  if (_destroying) return;
  auto mark = [](auto& self, SceneObject& object, bool inherited) -> void {
    // Worked out afresh rather than only added to, so a child moved out from under a pending
    // parent loses the inherited mark, while one with its own Destroy() keeps it.
    object._destroyRequested = object._destroyAsked || inherited;
    for (auto& child : object._children) self(self, *child, object._destroyRequested);
  };
  mark(mark, *this, _parent && _parent->_destroyRequested);
}

void SceneObject::KeepAcrossLoads() {
  SceneObject& root = *Root();
  root.RequireChangeable("keep");
  engine::Scene& survivors = _stage.Survivors();
  if (root._scene == &survivors) return;
  // Taken out first, while _scene still leads to the old scene's roots. No activity is refreshed
  // afterwards, as a root's does not depend on its scene.
  std::unique_ptr<SceneObject> moved = root.TakeFromSiblings();
  root.SetScene(survivors);
  survivors._roots.push_back(std::move(moved));
  _stage.NoteMove(root, root._activeInHierarchy, root._activeInHierarchy);
}

const Lifetime& SceneObject::Existence() {
  if (!_existence) _existence.emplace(Lifetimes::Define(Lifetime::Eternal()));
  return _existence->Lifetime();
}

}  // namespace orbisk::engine
