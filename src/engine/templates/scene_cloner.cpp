/*
 * Copies a live subtree in two passes. The first makes the objects and components depth first and
 * notes in two maps which copy stands for which original; the second walks the member tables of
 * the copied components and lets each reference look up its counterpart in those maps. The new
 * root stays inactive through both passes and takes the original's flag last.
 */
#include "engine/templates/scene_cloner.h"

#include <unordered_map>

#include "engine/members/reference_slot.h"
#include "engine/scene/component_types.h"
#include "engine/templates/component_members.h"

namespace orbisk::engine {
namespace {

void CopyPlacement(const Transform& from, Transform& to) {
  if (from.IsRect() && to.IsRect()) {
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetSizeDelta(from.SizeDelta());
    to.SetAnchoredPosition(from.AnchoredPosition());
    // The anchored position is set first and the local position read back after it, so only z is
    // replaced here.
    Vector3 position = to.LocalPosition();
    position.z = from.LocalPosition().z;
    to.SetLocalPosition(position);
  } else {
    to.SetLocalPosition(from.LocalPosition());
  }
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
}

class Copy final : public ReferenceMap {
 public:
  Handle<SceneObject> ObjectFor(const SceneObject& original) const override {
    auto it = _objects.find(&original);
    // An empty handle means the original is not part of the copied subtree.
    return it == _objects.end() ? Handle<SceneObject>() : it->second;
  }
  Handle<Component> ComponentFor(const Component& original) const override {
    auto it = _components.find(&original);
    return it == _components.end() ? Handle<Component>() : it->second;
  }

  // The root is made inactive; everything below it takes its own flag at once, which calls nothing back while the
  // root is off.
  Handle<SceneObject> Object(SceneObject& original, const Handle<SceneObject>& parent, bool isRoot) {
    auto copy = SceneObject::Create(original.Name(), parent, original.Transform().Kind());
    _objects.emplace(&original, copy);
    copy->SetActive(isRoot ? false : original.ActiveSelf());
    CopyPlacement(original.Transform(), copy->Transform());
    for (const auto& handle : original.Components()) {
      Component& component = *handle;
      auto added = copy->AddComponent(ComponentTypes::Copy(component));
      _components.emplace(&component, added);
      _copies.push_back(added);
    }
    for (const auto& child : original.Children()) Object(*child, copy, false);
    return copy;
  }

  // Runs once the whole subtree is copied, since a component may refer to an object that comes
  // after it.
  void Remap() const {
    for (const auto& copy : _copies) {
      MemberTarget target = TargetOfComponent(*copy);
      if (!target) continue;
      for (const auto& ancestor : target.Class().Lineage()) {
        for (const auto* entries : {&ancestor.info->Fields(), &ancestor.info->Properties()}) {
          for (const MemberInfo& member : *entries) {
            // `up` turns the address of the whole object into the ancestor's, which the functions
            // in that ancestor's entries take.
            if (member.reference) member.reference->remap(ancestor.up(target.Object()), *this);
          }
        }
      }
    }
  }

 private:
  std::unordered_map<const SceneObject*, Handle<SceneObject>> _objects;
  std::unordered_map<const Component*, Handle<Component>> _components;
  std::vector<Handle<Component>> _copies;
};

}  // namespace

Handle<SceneObject> SceneCloner::Clone(SceneObject& original, const Handle<SceneObject>& parent) {
  Copy copy;
  Handle<SceneObject> root;
  try {
    root = copy.Object(original, parent, true);
    copy.Remap();
  } catch (...) {
    // `root` is still empty when Object throws part way, so the new root is looked up in the map,
    // where it is entered as soon as it is made.
    if (auto made = copy.ObjectFor(original)) made->Destroy();
    throw;
  }
  root->SetActive(original.ActiveSelf());
  return root;
}

}  // namespace orbisk::engine
