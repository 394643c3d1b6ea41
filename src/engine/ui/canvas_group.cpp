/*
 * Applies changes to a canvas group's settings and answers whether the groups from an object
 * upward let a control take input. Setters ignore an unchanged value; a new one marks the object's
 * drawing, counts a tree change, or both. Enabling and disabling keep a per-thread count of groups
 * by object, which lets the cached query pass over objects without one. That query and the
 * uncached walk apply the same rules, nearest object first, so a change to one must be made in the
 * other.
 */
#include "engine/ui/canvas_group.h"

#include <unordered_map>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/tree_version.h"
#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

void CanvasGroup::Describe(Members<CanvasGroup>& members) {
  members.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups)
      .Property("greyscale", &CanvasGroup::Greyscale, &CanvasGroup::SetGreyscale)
      .Property("greyAmount", &CanvasGroup::GreyAmount, &CanvasGroup::SetGreyAmount);
}

void CanvasGroup::MarkDrawChanged() noexcept {
  if (IsAttached()) Object().MarkDrawChanged();
}

void CanvasGroup::SetAlpha(float alpha) {
  if (alpha == _alpha) return;
  _alpha = alpha;
  MarkDrawChanged();
}

void CanvasGroup::SetGreyAmount(float amount) {
  if (amount == _greyAmount) return;
  _greyAmount = amount;
  MarkDrawChanged();
}

void CanvasGroup::SetFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  // The flag is recognised by its address: of the four sharing this setter, only greyscale affects
  // drawing.
  if (&flag == &_greyscale) MarkDrawChanged();
  if (IsAttached()) CountTreeChange(Stage());
}

namespace {

// The objects that hold live groups, with how many each holds. Stages live on one thread at a time; each thread that
// runs one keeps its own.
std::unordered_map<const SceneObject*, int>& ObjectsWithLiveGroups() {
  thread_local std::unordered_map<const SceneObject*, int> held;
  return held;
}

}  // namespace

void CanvasGroup::OnEnabled() { ++ObjectsWithLiveGroups()[&Object()]; }

void CanvasGroup::OnDisabled() {
  auto& held = ObjectsWithLiveGroups();
  // The entry must go at zero because LiveOn tests only for presence. With two groups on one
  // object, the count goes 2, 1, then the entry is erased.
  if (auto it = held.find(&Object()); it != held.end() && --it->second <= 0) held.erase(it);
}

bool CanvasGroup::LiveOn(const SceneObject& object) { return ObjectsWithLiveGroups().contains(&object); }

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    for (const auto& group : at->GetComponents<CanvasGroup>()) {
      if (!group->IsActiveAndEnabled()) continue;
      // Tested before IgnoreParentGroups, so a group that is not interactable and also ignores its
      // parents still blocks.
      if (!group->Interactable()) return false;
      if (group->IgnoreParentGroups()) return true;
    }
  }
  return true;
}

bool CanvasGroupsAbove::AllowInteraction(const Component& control) {
  if (!control.IsActiveAndEnabled()) {
    // Dropping the list here forces a fresh gathering once the control is live again.
    _kept = false;
    return CanvasGroup::AllowsInteraction(control.Object());
  }
  const uint64_t stageVersion = control.Stage().LiveVersion();
  if (!_kept || stageVersion != _stageVersion) {
    // Stored even if the list turns out to be still good, so a change in another tree costs one
    // climb to the root, not one per call.
    _stageVersion = stageVersion;
    // The tree's root: the topmost object above the control, or the control's own.
    Handle<SceneObject> root = control.Object().Self();
    for (Handle<SceneObject> above = root->Parent(); above; above = root->Parent()) root = std::move(above);
    const uint64_t version = root->LiveVersionBelow();
    // The root is compared as well, since a control moved to another tree could meet an equal
    // version number there.
    if (!_kept || version != _version || root.Get() != _root.Get()) {
      _groups.clear();
      for (const SceneObject* at = &control.Object(); at; at = at->Parent().Get()) {
        if (!CanvasGroup::LiveOn(*at)) continue;
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
          auto* group = dynamic_cast<CanvasGroup*>(&at->ComponentAt(i));
          if (group && group->IsActiveAndEnabled()) _groups.push_back(HandleOf(*group));
        }
      }
      _root = std::move(root);
      _version = version;
      _kept = true;
    }
  }
  for (const auto& handle : _groups) {
    const CanvasGroup* group = handle.Get();
    if (!group || !group->IsActiveAndEnabled()) continue;
    if (!group->Interactable()) return false;
    if (group->IgnoreParentGroups()) return true;
  }
  return true;
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::CanvasGroup)
