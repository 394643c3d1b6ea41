// CanvasGroup: settings for everything below an object. Alpha multiplies the opacity of what is drawn below;
// `interactable` false disables the controls below; `blocksRaycasts` false lets the pointer through everything
// below; `greyscale` draws it all grey, by `greyAmount` (1: wholly grey). `ignoreParentGroups` makes the groups above
// it count no more for interaction and raycasts (their alpha still applies). The flags are set through their setters,
// which count a change as a change to the tree: the controls below look at them again after it, not every frame.
// Alpha, greyscale and its amount are drawn by: their setters mark the object's drawing changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/raycast_filter.h"

namespace orbisk::engine::ui {

class CanvasGroup : public Component, public IRaycastFilter {
 public:
  static void Describe(Members<CanvasGroup>& members);

  float Alpha() const noexcept { return _alpha; }
  void SetAlpha(float alpha);
  float GreyAmount() const noexcept { return _greyAmount; }
  void SetGreyAmount(float amount);

  bool Interactable() const noexcept { return _interactable; }
  void SetInteractable(bool value) { SetFlag(_interactable, value); }
  bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { SetFlag(_blocksRaycasts, value); }
  bool IgnoreParentGroups() const noexcept { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { SetFlag(_ignoreParentGroups, value); }
  bool Greyscale() const noexcept { return _greyscale; }
  void SetGreyscale(bool value) { SetFlag(_greyscale, value); }

  bool IsRaycastLocationValid(Vector2) const override { return _blocksRaycasts; }

  // Whether the groups from an object up (active and enabled ones) let its controls take input.
  static bool AllowsInteraction(const SceneObject& object);
  // Whether a live group (active and enabled) stands on `object`. Cheap: the live groups' objects are kept as they
  // come and go, so that a walk up the parents asks no object's components what they are.
  static bool LiveOn(const SceneObject& object);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SetFlag(bool& flag, bool value);
  void MarkDrawChanged() noexcept;

  float _alpha = 1;
  float _greyAmount = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
  bool _greyscale = false;
};

// The same answer for a control that asks every frame. It keeps the live groups from its object up and reads their
// flags on each call; the list holds while the control is live, its tree's root is the same object and the live
// version below that root stays the same. Every object above a live control is active then, so a group above it
// that starts or stops counting, is added or destroyed, and any move of those objects counts below the root they
// were under; what changes in other trees of the stage (a map's labels coming and going) leaves the list alone.
// Gathering the list again (a row recycled in a list beside the control moves its tree's version on) walks the
// parents and looks only at the objects that hold a live group.
class CanvasGroupsAbove {
 public:
  CanvasGroupsAbove() = default;
  // A copy belongs to another control: it starts empty.
  CanvasGroupsAbove(const CanvasGroupsAbove&) noexcept {}
  CanvasGroupsAbove& operator=(const CanvasGroupsAbove&) noexcept {
    _kept = false;
    return *this;
  }

  bool AllowInteraction(const Component& control);

 private:
  std::vector<Handle<CanvasGroup>> _groups;  // nearest object first, each object's in component order
  Handle<SceneObject> _root;                 // empty once the root has gone, so a new one never matches
  uint64_t _version = 0;                     // below the root
  uint64_t _stageVersion = 0;                // the stage's live version when last checked: unchanged, nothing is
  bool _kept = false;
};

}  // namespace orbisk::engine::ui
