// Selectable: the base of controls. It shows its state (normal, highlighted under the mouse, pressed, disabled) on
// its target graphic by tint or by swapping the sprite, takes focus when pressed, and is interactable when its own
// flag and every canvas group above allow it.
#pragma once

#include <optional>
#include <string>

#include "core/enum_names.h"
#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/change_watch.h"

namespace orbisk::engine::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
ORBISK_ENUM_NAMES(SelectionState, Normal, Highlighted, Pressed, Disabled)

enum class Transition { None, ColorTint, SpriteSwap };
ORBISK_ENUM_NAMES(Transition, None, ColorTint, SpriteSwap)

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public TreeWatcher {
 public:
  static void Describe(Members<Selectable>& members);

  Transition transition = Transition::ColorTint;
  // The graphic that shows the state; the first graphic on the object when not set.
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::optional<Sprite> highlightedSprite, pressedSprite, disabledSprite;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  // Its own flag and the canvas groups above.
  bool IsInteractable() const;
  SelectionState State() const { return _state; }
  bool IsPressed() const { return _pressed; }
  bool IsHovered() const { return _hovered; }
  bool IsSelected() const { return _selected; }

  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnSelect(const PointerEvent* event) override;
  void OnDeselect(const PointerEvent* event) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // The groups above may have changed.
  void OnTreeChanged() override { RefreshState(); }
  // After the state changed and was shown.
  virtual void OnStateChanged(SelectionState state) { (void)state; }
  void RefreshState();

 private:
  void Show(SelectionState state);

  bool _interactable = true;
  bool _pressed = false, _hovered = false, _selected = false;
  SelectionState _state = SelectionState::Normal;
  bool _shown = false;
  mutable CanvasGroupsAbove _groups;
};

}  // namespace orbisk::engine::ui
