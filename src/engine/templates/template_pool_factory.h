// TemplatePoolFactory<T>: recycles scene objects cloned from one template, handing out their component T.
//
// The pool owns every object it made: a live one (handed out, in hand-out order) or a released one (ready for
// reuse, last released first). Release moves an object from the first list to the second and does nothing else
// to it; ReleaseAll also deactivates them. Collect destroys the released ones, Dispose all of them. Main thread only.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/scene/component.h"
#include "engine/templates/scene_cloner.h"

namespace orbisk::engine {

template <class T>
  requires std::derived_from<T, Component>
class TemplatePoolFactory {
 public:
  // `pattern` is a component of the template's object; that object is what gets cloned.
  explicit TemplatePoolFactory(Handle<T> pattern) : _template(std::move(pattern)) {}
  virtual ~TemplatePoolFactory() = default;
  TemplatePoolFactory(const TemplatePoolFactory&) = delete;
  TemplatePoolFactory& operator=(const TemplatePoolFactory&) = delete;

  size_t Instances() const noexcept { return _instances.size(); }

  // A released object if there is one (in its place and active state), else a new clone as a root of the scene.
  // Released objects destroyed elsewhere meanwhile are passed over.
  Handle<T> Instantiate() {
    DropDestroyed();
    Handle<SceneObject> object = _pool.empty() ? SceneCloner::Clone(GetTemplate()) : Pop();
    return Handed(object);
  }

  // A released object moved under `parent` keeping its local placement (its active state untouched), else a new
  // clone under `parent` with the template's local placement.
  Handle<T> Instantiate(const Handle<SceneObject>& parent) {
    DropDestroyed();
    Handle<SceneObject> object;
    if (_pool.empty()) {
      object = SceneCloner::Clone(GetTemplate(), parent);
    } else {
      object = Pop();
      object->SetParent(parent);
    }
    return Handed(object);
  }

  bool IsInstantiated(const Handle<SceneObject>& object) const { return Contains(_instances, object); }
  bool IsInstantiated(const Handle<T>& component) const {
    return component && IsInstantiated(component->ObjectHandle());
  }
  bool IsReleased(const Handle<SceneObject>& object) const { return Contains(_pool, object); }
  bool IsReleased(const Handle<T>& component) const { return component && IsReleased(component->ObjectHandle()); }

  // Returns a live object to the pool. NullReferenceError for a missing or destroyed object, ArgumentError for one
  // already released or not from this pool; the lists are then as they were.
  void Release(const Handle<SceneObject>& value) {
    if (!value || value->IsDestroyPending()) throw NullReferenceError("value can't bee null:" + TemplateText());
    if (IsReleased(value)) throw ArgumentError("The pool already contains this scene object: " + TemplateText());
    auto it = Find(_instances, value);
    if (it == _instances.end()) {
      throw ArgumentError("The scene object is not in the instance list: " + TemplateText() +
                          ", value in pool: " + (IsReleased(value) ? "True" : "False"));
    }
    _instances.erase(it);
    _pool.push_back(value);
  }
  void Release(const Handle<T>& component) { Release(component ? component->ObjectHandle() : Handle<SceneObject>()); }

  // Releases and deactivates every live object; the next Instantiate calls hand them out in their first order.
  void ReleaseAll() {
    for (size_t i = _instances.size(); i-- > 0;) {
      _pool.push_back(_instances[i]);
      if (_instances[i]) _instances[i]->SetActive(false);
    }
    _instances.clear();
  }

  // Destroys the released objects that still exist; the live ones stay.
  void Collect() {
    for (const auto& object : _pool) {
      if (object) object->Destroy();
    }
    _pool.clear();
  }

  // Destroys every live and released object and drops the template; the pool is not used again.
  virtual void Dispose() {
    for (auto* list : {&_instances, &_pool}) {
      for (const auto& object : *list) {
        if (object) object->Destroy();
      }
      list->clear();
    }
    _template.Reset();
  }

 private:
  SceneObject& GetTemplate() const {
    if (!_template) throw ObjectDisposedError("TemplatePoolFactory", "The pool has no template");
    return _template->Object();
  }

  std::string TemplateText() const { return _template ? _template->LogName() : std::string("(no template)"); }

  void DropDestroyed() {
    std::erase_if(_pool, [](const Handle<SceneObject>& object) { return !object || object->IsDestroyPending(); });
  }

  Handle<SceneObject> Pop() {
    Handle<SceneObject> object = _pool.back();
    _pool.pop_back();
    return object;
  }

  Handle<T> Handed(const Handle<SceneObject>& object) {
    Handle<T> component = object->GetComponent<T>();
    if (!component) {
      throw InvalidOperationError("The template " + TemplateText() + " has no component " + BareClassName(typeid(T)));
    }
    _instances.push_back(object);
    return component;
  }

  // The entry of a live object. Comparing handles reads each entry's target to see whether it lives; the hash is
  // the address of the target's anchor and reads nothing, so entries of other objects are passed over without a
  // trip to memory for each.
  static auto Find(const std::vector<Handle<SceneObject>>& list, const Handle<SceneObject>& object) {
    const std::size_t hash = object.Hash();
    return std::ranges::find_if(
        list, [&](const Handle<SceneObject>& entry) { return entry.Hash() == hash && entry == object; });
  }

  static bool Contains(const std::vector<Handle<SceneObject>>& list, const Handle<SceneObject>& object) {
    return object && Find(list, object) != list.end();
  }

  std::vector<Handle<SceneObject>> _instances;
  std::vector<Handle<SceneObject>> _pool;  // the back is the top
  Handle<T> _template;
};

}  // namespace orbisk::engine
