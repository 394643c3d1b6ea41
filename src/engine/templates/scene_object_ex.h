// Copies of templates placed under a parent; with the component helpers of scene_object_helpers.h they make up
// SceneObjectEx.
#pragma once

#include <concepts>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/scene_cloner.h"

namespace orbisk::engine {
namespace SceneObjectEx {

// A copy of the template under `parent`, with the template's local placement, and the copy's T: none when the copy
// has no T.
template <class T>
Handle<T> InstantiateTemplate(SceneObject& templateObject, const Handle<SceneObject>& parent) {
  const auto copy = SceneCloner::Clone(templateObject, parent);
  return copy ? copy->GetComponent<T>() : Handle<T>();
}
// The same for the object that carries `source`.
template <class T>
  requires std::derived_from<T, Component>
Handle<T> InstantiateTemplate(const T& source, const Handle<SceneObject>& parent) {
  return InstantiateTemplate<T>(source.Object(), parent);
}

}  // namespace SceneObjectEx
using SceneObjectEx::InstantiateTemplate;
}  // namespace orbisk::engine
