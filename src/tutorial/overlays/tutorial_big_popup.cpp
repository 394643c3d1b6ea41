/*
 * Fills one reusable panel with a message and a row of buttons cloned from a template button.
 * Place prepares the canvas and leaves the panel and the template switched off; Show then rebuilds
 * the text and buttons on every call, and Hide switches the panel off, notifies the UI manager and
 * runs the caller's callback, in that order. Only popupObject is switched, so the component's own
 * object is left as it is, and _isVisible is what callers read as the popup's state.
 */
#include "tutorial/overlays/tutorial_big_popup.h"

#include "engine/scene/scene_object_helpers.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "ui/tutorial/tutorial_typed_text.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_button.h"

namespace orbisk {

void TutorialBigPopup::Describe(engine::Members<TutorialBigPopup>& members) {
  members.Field("popupObject", &TutorialBigPopup::popupObject)
      .Field("buttonsContainer", &TutorialBigPopup::buttonsContainer)
      .Field("buttonTemplate", &TutorialBigPopup::buttonTemplate)
      .Field("text", &TutorialBigPopup::text)
      .Field("typedText", &TutorialBigPopup::typedText)
      .Field("canvas", &TutorialBigPopup::canvas)
      .ForCode()
      .Field("band", &TutorialBigPopup::band)
      .Property("pcWidth", &TutorialBigPopup::pcWidth);
}

void TutorialBigPopup::Place() {
  canvas =
      TutorialOverlays::PlaceOver(*this, TutorialOverlays::UIContent(), engine::ui::SortingLayer::TutorialPopups, 0);
  if (popupObject) popupObject->SetActive(false);
  if (buttonTemplate) buttonTemplate->Object().SetActive(false);
  if (band && pcWidth > 0 && Game::IsPCVersion()) {
    auto& element = *engine::GetOrAddComponent<engine::ui::LayoutElement>(*band);
    // Equal preferred and minimum widths with no flexible share pin the band to pcWidth: at 600 it
    // asks for 600, no less and no extra.
    element.SetPreferredWidth(pcWidth);
    element.SetMinWidth(pcWidth);
    element.SetFlexibleWidth(0);
    // The column about it would stretch it across the screen.
    if (const auto parent = band->Parent())
      if (const auto column = parent->GetComponent<engine::ui::LinearLayoutGroup>())
        column->SetChildForceExpandWidth(false);
  }
}

void TutorialBigPopup::Show(const std::string& message, const TutorialPopupActions& actions) {
  Object().SetAsLastSibling();
  if (popupObject) popupObject->SetActive(true);
  if (typedText) typedText->SetTextMessage(message);
  if (buttonsContainer) {
    // The template may itself be a child of the container; destroying it here would leave the next
    // Show nothing to clone.
    for (auto& child : buttonsContainer->Children())
      if (!buttonTemplate || child != buttonTemplate->ObjectHandle()) {
        child->SetActive(false);
        child->Destroy();
      }
  }
  if (buttonTemplate && buttonsContainer) {
    for (const auto& [action, callback] : actions) {
      auto copy = engine::SceneCloner::Clone(buttonTemplate->Object(), buttonsContainer);
      auto button = copy->GetComponent<KitButton>();
      button->SetTone("green");
      button->onClick.RemoveRuntimeListeners();
      // The callback is copied into the listener, since `actions` is only a reference and the tap
      // comes after Show has returned. An entry with a callback runs that alone, so the popup
      // stays up unless the callback hides it.
      button->AddClickListener(button->Existence(), [this, callback = callback] {
        if (callback) {
          callback();
        } else {
          Hide({});
        }
      });
      button->SetLabelText(action == TutorialPopupAction::Start ? LocalizationTerms::Start()
                                                                : LocalizationTerms::Continue());
      // The copy comes from a template that Place switched off, so it is switched on itself, once
      // its label and listener are set.
      copy->SetActive(true);
    }
  }
  _isVisible = true;
}

void TutorialBigPopup::Hide(std::function<void()> onHide) {
  // Cleared before the notification and the callback, because either may show the popup again:
  // clearing it last would mark a popup just reopened by onHide as hidden. There is no check that
  // it was showing, so each call notifies.
  _isVisible = false;
  if (popupObject) popupObject->SetActive(false);
  if (auto manager = TutorialOverlays::Manager()) manager->NotifyOnTutorialAction(engine::HandleOf(*this));
  if (onHide) onHide();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialBigPopup)
