/*
 * Turns clicks, and for one kind toggle changes, into calls of Notify. The UI manager is looked up
 * at each call and not stored, so an anchor can be created before it.
 */
#include "ui/tutorial/tutorial_anchor.h"

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"
#include "ui/ui_manager.h"

namespace orbisk {

void TutorialAnchor::Describe(engine::Members<TutorialAnchor>& members) {
  members.Field("button", &TutorialAnchor::button)
      .Field("toggle", &TutorialAnchor::toggle)
      .Property("anchorKind", &TutorialAnchor::anchorKind);
}

void TutorialAnchor::OnCreated() {
  button = OwnElement(*this, button);
  // Kept when a binder of the button's action replaces the listeners that code added.
  if (button) button->onClick.AddPersistentListener(Existence(), [this] { Notify(); });
  // Other kinds stop here, so a toggle set on them is neither resolved nor listened to.
  if (anchorKind != TutorialAnchorKind::ToggleChooseHero) return;
  toggle = OwnElement(*this, toggle);
  if (toggle) toggle->onValueChanged.AddListener(Existence(), [this](bool) { Notify(); });
}

void TutorialAnchor::Notify() {
  // The search includes inactive objects, so a hidden manager still hears of the action.
  if (auto manager = Stage().FindObjectOfType<UIManager>(engine::Inactive::Include)) {
    manager->NotifyOnTutorialAction(engine::HandleOf(*this));
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialAnchor)
