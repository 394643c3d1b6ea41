/*
 * Turns pointer events, the control's own flag and the canvas groups above into one selection
 * state and shows it on the target graphic. The pointer handlers record flags and call
 * RefreshState, which picks the state, stops if it is already shown, and otherwise calls Show and
 * then OnStateChanged. Clearing _shown makes the next refresh apply the look even when the state
 * is the same.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

namespace {

template <Color Selectable::*field>
auto ColorGetter() {
  return [](const Selectable& s) { return ColorText(s.*field); };
}
template <Color Selectable::*field>
auto ColorSetter() {
  return [](Selectable& s, const std::string& text) {
    s.*field = ParseColor(text);
    // Setting the flag to the value it has clears _shown, so an enabled control takes on the new
    // color at once.
    s.SetInteractable(s.Interactable());
  };
}
template <std::optional<Sprite> Selectable::*field>
auto SpriteSetter() {
  return [](Selectable& s, const std::string& name) {
    auto sprite = UiContext::Of(s.Stage()).FindSprite(name);
    // An unknown name leaves the sprite empty after the warning.
    if (!sprite) Log::Warning("No sprite '" + name + "'", &s);
    s.*field = sprite;
  };
}

}  // namespace

void Selectable::Describe(Members<Selectable>& members) {
  auto none = [](const Selectable&) { return std::string(); };
  members.Field("targetGraphic", &Selectable::targetGraphic)
      .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
      .Property("transition", &Selectable::transition)
      .Property("normalColor", ColorGetter<&Selectable::normalColor>(), ColorSetter<&Selectable::normalColor>())
      .Property("highlightedColor", ColorGetter<&Selectable::highlightedColor>(),
                ColorSetter<&Selectable::highlightedColor>())
      .Property("pressedColor", ColorGetter<&Selectable::pressedColor>(), ColorSetter<&Selectable::pressedColor>())
      .Property("disabledColor", ColorGetter<&Selectable::disabledColor>(), ColorSetter<&Selectable::disabledColor>())
      .Property("highlightedSprite", none, SpriteSetter<&Selectable::highlightedSprite>())
      .Property("pressedSprite", none, SpriteSetter<&Selectable::pressedSprite>())
      .Property("disabledSprite", none, SpriteSetter<&Selectable::disabledSprite>());
}

void Selectable::OnCreated() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
  _interactable = value;
  // A press ends when the control is switched off, so switching it back on doesn't show it as
  // still held.
  if (!value) _pressed = false;
  _shown = false;
  // While inactive it shows nothing new; OnEnabled catches up.
  if (IsActiveAndEnabled()) RefreshState();
}

bool Selectable::IsInteractable() const { return _interactable && _groups.AllowInteraction(*this); }

void Selectable::OnEnabled() {
  ChangeWatch::Join(*this, *this);
  _shown = false;
  RefreshState();
}

void Selectable::OnDisabled() {
  ChangeWatch::Leave(*this, *this);
  // The pointer flags, tint and override sprite are all dropped, so the graphic keeps no state
  // look while the control is off; the selected flag stays.
  _pressed = _hovered = false;
  if (targetGraphic) targetGraphic->SetStateTint(Color::White());
  if (auto image = HandleAs<Image>(targetGraphic)) image->SetOverrideSprite(std::nullopt);
}

void Selectable::RefreshState() {
  // The first match wins: a hovered control shows Pressed while held and Highlighted after
  // release, and one that isn't interactable shows Disabled whatever the pointer does.
  SelectionState state = !IsInteractable() ? SelectionState::Disabled
                         : _pressed        ? SelectionState::Pressed
                         : _hovered        ? SelectionState::Highlighted
                                           : SelectionState::Normal;
  if (state == _state && _shown) return;
  _state = state;
  _shown = true;
  Show(state);
  OnStateChanged(state);
}

void Selectable::Show(SelectionState state) {
  if (!targetGraphic) return;
  Color tint = Color::White();
  std::optional<Sprite> sprite;
  if (transition == Transition::ColorTint) {
    // Indexed by SelectionState, so the order must follow the enum.
    const Color* colors[] = {&normalColor, &highlightedColor, &pressedColor, &disabledColor};
    tint = *colors[static_cast<int>(state)];
  } else if (transition == Transition::SpriteSwap) {
    // Same order; Normal's null entry leaves the override empty.
    const std::optional<Sprite>* sprites[] = {nullptr, &highlightedSprite, &pressedSprite, &disabledSprite};
    if (sprites[static_cast<int>(state)]) sprite = *sprites[static_cast<int>(state)];
  }
  // Both are set whatever the transition, so a tint or sprite left from another one is cleared.
  targetGraphic->SetStateTint(tint);
  if (auto image = HandleAs<Image>(targetGraphic)) image->SetOverrideSprite(sprite);
}

void Selectable::OnPointerEnter(PointerEvent&) {
  _hovered = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEvent&) {
  _hovered = false;
  RefreshState();
}

void Selectable::OnPointerDown(PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  _pressed = true;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEvent& event) {
  // Interactability isn't asked here, so a press ends even if a group began to block it meanwhile.
  if (event.button != PointerButton::Left) return;
  _pressed = false;
  RefreshState();
}

void Selectable::OnSelect(const PointerEvent*) { _selected = true; }
void Selectable::OnDeselect(const PointerEvent*) { _selected = false; }

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_MEMBERS(orbisk::engine::ui::Selectable)
