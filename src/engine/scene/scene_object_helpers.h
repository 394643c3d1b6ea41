// Conveniences over scene objects and components used across the screens.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine {

// The path of an object ("Canvas/Panel/Button"), or "(null)" when there is none.
std::string Hierarchy(const Handle<SceneObject>& object);

// Destroys the object (and its subtree) at the end of the frame, as Destroy does; nothing for none.
void DestroySmart(const Handle<SceneObject>& current);

// The object's T, added when it has none.
template <class T>
  requires std::derived_from<T, Component> && std::default_initializable<T>
Handle<T> GetOrAddComponent(SceneObject& object) {
  if (auto found = object.GetComponent<T>()) return found;
  return object.AddComponent<T>();
}

// Adds to `target` (or, when empty, to the source's own object) a new T with the settings of `source`: a copy of
// its members, sharing what they share. The copy is a component of its own, created and enabled as any other.
template <class T>
  requires std::derived_from<T, Component> && std::copy_constructible<T>
Handle<T> Dublicate(const T& source, const Handle<SceneObject>& target = {}) {
  SceneObject& object = target.IsEmpty() ? source.Object() : *target;
  return object.AddComponent<T>(source);
}

// Fills an empty reference with the object's T or, failing that, the first T of its active descendants, depth first.
// A reference that holds a live component stays as it is; one that finds nothing stays empty.
template <class T>
void FindAndSet(Handle<T>& component, const SceneObject& object) {
  if (!component.IsEmpty()) return;
  component = object.GetComponent<T>();
  if (component.IsEmpty()) component = object.GetComponentInChildren<T>(Inactive::Skip);
}

}  // namespace orbisk::engine
