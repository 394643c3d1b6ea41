/*
 * Locks and unlocks the object that holds the CityButton, usually its parent. On creation the
 * component stretches over that parent, adds an invisible image to catch taps and registers with
 * the city buttons manager. SetState then leads to Hide, which fades, greys and freezes the target
 * and lets the catcher take taps, or to Show, which undoes this. A tap that arrives while the
 * state is Inactive opens a popup.
 */
#include "city/scene/city_button.h"

#include "core/enum_names.h"
#include "engine/motion/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/world/material.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "state/player_state.h"
#include "ui/ok_content.h"
#include "ui/screen_ids.h"
#include "ui/ui_manager.h"

namespace orbisk {

void CityButton::Describe(engine::Members<CityButton>& members) {
  // The locked look lives in a nested struct, so its fields go through getter and setter pairs
  // where kind can use a plain member pointer.
  members.Property("kind", &CityButton::kind)
      .Property(
          "lockedAlpha", [](const CityButton& self) { return self.lockedState.Alpha; },
          [](CityButton& self, float value) { self.lockedState.Alpha = value; })
      .Property(
          "lockedGrayscale", [](const CityButton& self) { return self.lockedState.GrayscaleValue; },
          [](CityButton& self, float value) { self.lockedState.GrayscaleValue = value; })
      .ForCode()
      .Property(
          "lockImage", [](const CityButton& self) { return self.lockedState.LockImage; },
          [](CityButton& self, LockButtonImage value) { self.lockedState.LockImage = value; });
}

void CityButton::OnCreated() {
  _grayscaleShader = std::make_shared<const engine::Material>();
  _state = CityButtonState::Active;
  auto& rect = Transform();
  if (rect.IsRect()) {
    // Anchors at both corners with no extra size make this object cover its parent exactly,
    // whatever the parent's size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
  }
  _catcher = Object().AddComponent<engine::ui::Image>();
  _catcher->SetColor(engine::Color{0, 0, 0, 0});
  // While the button is not locked the catcher lets taps through to what lies beneath; Hide
  // switches it on.
  _catcher->raycastTarget = false;
  // The registration lasts as long as this component. Without a game state it is skipped and the
  // button stays Active.
  if (Game::HasState()) Game::State().CityButtonsManager().Register(Existence(), *this);
}

void CityButton::OnEnabled() {
  // Applies the lock again when a locked button is enabled; with a locked alpha of 0 this turns
  // the target off once more.
  if (_state == CityButtonState::Inactive) Hide();
}

void CityButton::SetState(CityButtonState state) {
  const CityButtonState previous = _state;
  _state = state;
  // Show runs only on a change to Active, but Hide runs on each Inactive, even a repeated one, so
  // Hide must bear being called twice in a row.
  if (state == CityButtonState::Active && previous != CityButtonState::Active) Show();
  if (state == CityButtonState::Inactive) Hide();
}

engine::Handle<engine::SceneObject> CityButton::Target() const {
  auto parent = Object().Parent();
  // An object without a parent is its own target.
  return parent ? parent : ObjectHandle();
}

void CityButton::Hide() {
  auto target = Target();
  // The rest still runs on a target just turned off, so the gathered lists and the canvas group
  // are ready for Show.
  if (lockedState.Alpha == 0) target->SetActive(false);
  if (!_canvasGroup) _canvasGroup = target->GetComponent<engine::ui::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = target->AddComponent<engine::ui::CanvasGroup>();
  _canvasGroup->SetInteractable(false);
  _canvasGroup->SetAlpha(lockedState.Alpha);
  // Done once: a second pass would add the images to _graphicsList again and copy their materials
  // anew. Inactive children are included because the target itself may have been turned off above.
  if (!_gathered) {
    for (const auto& image : target->GetComponentsInChildren<engine::ui::Image>(engine::Inactive::Include)) {
      // The catcher is fully transparent and needs no grey.
      if (image == _catcher) continue;
      // Each picture gets a material of its own, so that greying it greys no other picture that shared one.
      image->SetMaterial(
          std::make_shared<engine::Material>(image->GetMaterial() ? *image->GetMaterial() : *_grayscaleShader));
      _graphicsList.push_back(image);
    }
    _meshesList = target->GetComponentsInChildren<engine::WorldSprite>(engine::Inactive::Include);
    _rawImagesList = target->GetComponentsInChildren<engine::ui::RawImage>(engine::Inactive::Include);
    for (const auto& raw : _rawImagesList)
      raw->SetMaterial(
          std::make_shared<engine::Material>(raw->GetMaterial() ? *raw->GetMaterial() : *_grayscaleShader));
    _animsList = target->GetComponentsInChildren<engine::Animator>(engine::Inactive::Include);
    _gathered = true;
  }
  SetGrey(lockedState.GrayscaleValue);
  for (const auto& animator : _animsList) {
    // The lists outlive the first lock, so a handle is checked before use in case its component
    // has gone since.
    if (animator) animator->SetEnabled(false);
  }
  // Removes the picture of an earlier Hide, which would otherwise stay under the new one.
  if (_lockimage) _lockimage->Destroy();
  _lockimage = {};
  if (lockedState.LockImage != LockButtonImage::None) {
    // The name is composed from the enum, so Small asks for "LockImageSmall".
    _lockimage = Object().Stage().InstantiateBuiltIn("LockImage" + std::string(EnumName(lockedState.LockImage)));
    if (_lockimage) {
      // Under the button's own object, so that a tap on the lock (which stands over the button's edges) is a tap on
      // the locked button and says why it is locked.
      _lockimage->SetParent(ObjectHandle());
      auto& rect = _lockimage->Transform();
      rect.SetAnchors({0, 0}, {1, 1});
      rect.SetPivot({0.5f, 0.5f});
      // With stretched anchors this is added to the button's size: over a 100 by 40 button the
      // lock is 130 by 70, reaching 15 past each edge.
      rect.SetSizeDelta({30, 30});
      rect.SetAnchoredPosition({0, 0});
      rect.SetLocalScale({1, 1, 1});
      // The lock is drawn in colour over the greyed button; its whole rectangle takes the tap.
      auto group = _lockimage->AddComponent<engine::ui::CanvasGroup>();
      group->SetIgnoreParentGroups(true);
      if (!_lockimage->GetComponent<engine::ui::Image>()) {
        auto catcher = _lockimage->AddComponent<engine::ui::Image>();
        catcher->SetColor(engine::Color{0, 0, 0, 0});
      }
    }
  }
  if (_catcher) _catcher->raycastTarget = true;
  // The last sibling is drawn over the others and so gets the tap first.
  Object().SetAsLastSibling();
}

void CityButton::Show() {
  Target()->SetActive(true);
  if (_catcher) _catcher->raycastTarget = false;
  if (_lockimage) _lockimage->Destroy();
  _lockimage = {};
  // Before the first lock nothing has been gathered and no material needs resetting.
  if (_gathered) SetGrey(0);
  for (const auto& animator : _animsList) {
    if (animator) animator->SetEnabled(true);
  }
  if (_canvasGroup) {
    _canvasGroup->SetAlpha(1);
    _canvasGroup->SetInteractable(true);
  }
}

void CityButton::SetGrey(float amount) {
  for (const auto& image : _graphicsList)
    if (image && image->GetMaterial()) image->EditMaterial().Set("grey", amount);
  for (const auto& raw : _rawImagesList)
    if (raw && raw->GetMaterial()) raw->EditMaterial().Set("grey", amount);
  for (const auto& sprite : _meshesList)
    if (sprite) sprite->EditMaterial().Set("grey", amount);
}

// For the kind BottomMail the term is HINT_BottomMail.
std::string CityButton::GetHintText() const { return LocalizationTerms::Get("HINT_" + std::string(EnumName(kind))); }

void CityButton::OnCLick() {
  // Only a locked button answers here; otherwise the tap belongs to the button's own action.
  if (_state != CityButtonState::Inactive) return;
  auto manager = Object().Stage().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (!manager) return;
  manager->OpenPopup(PopupId::OkDialogPopUp,
                     OkContent::Data{.content = LocalizationTerms::Get("Campaign_ButtLock_Message")});
}

void CityButton::OnPointerClick(engine::PointerEvent&) { OnCLick(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CityButton)
