// Conveniences over scene objects and components used across the screens, grouped as the screens name them:
// SceneObjectExtension re-parents, SceneobjectExtension destroys and spells out paths, SceneObjectEx finds, adds and
// copies components. The engine's own code calls them unqualified.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine {

// Each makes `child` a child of `parent` without keeping its world placement: its local position, rotation and
// scale stay as they were, now relative to the new parent.
namespace SceneObjectExtension {
inline void AddChild(SceneObject& parent, SceneObject& child) { child.SetParent(parent.Self()); }
inline void AddChild(SceneObject& parent, Transform& child) { AddChild(parent, child.Object()); }
inline void AddChild(Transform& parent, Transform& child) { AddChild(parent.Object(), child.Object()); }
}  // namespace SceneObjectExtension

namespace SceneobjectExtension {
// The path of an object ("Canvas/Panel/Button"), or "(null)" when there is none.
std::string Hierarchy(const Handle<SceneObject>& go);
// Destroys the object (and its subtree) at the end of the frame, as Destroy does; nothing for none.
void DestroySmart(const Handle<SceneObject>& current);
}  // namespace SceneobjectExtension
using SceneobjectExtension::DestroySmart;
using SceneobjectExtension::Hierarchy;

namespace SceneObjectEx {
// The object's T, added when it has none.
template <class T>
  requires std::derived_from<T, Component> && std::default_initializable<T>
Handle<T> GetOrAddComponent(SceneObject& go) {
  if (auto found = go.GetComponent<T>()) return found;
  return go.AddComponent<T>();
}

// Adds to `go` (or, when empty, to the source's own object) a new T with the settings of `source`: a copy of its
// members, sharing what they share. The copy is a component of its own, created and enabled as any other.
template <class T>
  requires std::derived_from<T, Component> && std::copy_constructible<T>
Handle<T> Dublicate(const T& source, const Handle<SceneObject>& go = {}) {
  SceneObject& object = go.IsEmpty() ? source.Object() : *go;
  return object.AddComponent<T>(source);
}
}  // namespace SceneObjectEx
using SceneObjectEx::Dublicate;
using SceneObjectEx::GetOrAddComponent;

// Fills an empty reference with the object's T or, failing that, the first T of its active descendants, depth
// first. A reference that holds a live component stays as it is; one that finds nothing stays empty. The screens
// reach it as UIUtils::FindAndSet.
template <class T>
void FindAndSet(Handle<T>& component, const SceneObject& go) {
  if (!component.IsEmpty()) return;
  component = go.GetComponent<T>();
  if (component.IsEmpty()) component = go.GetComponentInChildren<T>(Inactive::Skip);
}

}  // namespace orbisk::engine
