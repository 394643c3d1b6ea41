/*
 * On start this looks up the UI manager, inactive ones included, and subscribes to two of its
 * signals: a hint replaces the text, and a UI action blanks it by showing an empty hint.
 */
#include "ui/widgets/game/bottom_hint_panel.h"

#include "core/log.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "ui/ui_manager.h"

namespace orbisk {

void BottomHintPanel::Describe(engine::Members<BottomHintPanel>& members) {
  members.Field("hintText", &BottomHintPanel::hintText);
}

void BottomHintPanel::OnStart() {
  auto manager = Object().Stage().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (!manager) {
    Log::Warning("The bottom hint panel found no UI manager to listen to");
    return;
  }
  // An intersection ends as soon as either lifetime does, which drops both subscriptions together.
  _listening.emplace(Lifetimes::CreateIntersection({Game::Lifetime(), Existence()}));
  const Lifetime& lifetime = _listening->Lifetime();
  // The callbacks test a handle instead of holding a bare pointer, so a late call finds nothing to
  // touch.
  auto self = engine::HandleOf(*this);
  manager->OnUIAction().Subscribe(lifetime, [self](UIActionKind, const engine::Handle<engine::Component>&) {
    if (self) self->ResetHint();
  });
  manager->OnHint().Subscribe(lifetime, [self](const std::string& text) {
    if (self) self->ShowHint(text);
  });
}

void BottomHintPanel::ShowHint(const std::string& text) {
  if (hintText) hintText->SetText(text);
}

void BottomHintPanel::ResetHint() { ShowHint({}); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BottomHintPanel)
