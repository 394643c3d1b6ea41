/*
 * Switches the display between full screen and windowed and keeps the button's picture in step
 * with it. Creation, a click and a screen resize all go through UpdateState, which reads the mode
 * back from the display instead of tracking it here, so the cached flag follows changes made
 * elsewhere. The hint arrow is tried from OnStart and again at tutorial starts, through hooks
 * shared by all buttons.
 */
#include "ui/fades/pc_full_screen_button.h"

#include "engine/platform/display.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_context.h"

namespace orbisk {

void PCFullScreenButton::Describe(engine::Members<PCFullScreenButton>& members) {
  members.Property("spriteRestore", &PCFullScreenButton::spriteRestore)
      .Property("spriteCollapse", &PCFullScreenButton::spriteCollapse)
      .Field("imageButton", &PCFullScreenButton::imageButton)
      .Field("tutorialArrow", &PCFullScreenButton::tutorialArrow)
      .Property("canShowTutorialArrow", &PCFullScreenButton::canShowTutorialArrow)
      .Property("fullScreenFlag", &PCFullScreenButton::fullScreenFlag);
}

namespace {

PCFullScreenButton::TutorialHooks& Hooks() {
  static PCFullScreenButton::TutorialHooks hooks;
  return hooks;
}

}  // namespace

void PCFullScreenButton::PlugTutorial(TutorialHooks hooks) { Hooks() = std::move(hooks); }

void PCFullScreenButton::OnCreated() {
  if (auto button = GetComponent<engine::ui::Button>()) button->AddClickListener(Existence(), [this] { Toggle(); });
  engine::Stage::Current().SubscribeScreenResized(Existence(), [this](int, int) { UpdateState(); });
  UpdateState();
  // The hook is looked up once, here, so PlugTutorial must have run before the button is created
  // for tutorial starts to be heard. CheckArrow looks up currentActId anew at each call.
  if (tutorialArrow && Hooks().listenTutorialStart) {
    Hooks().listenTutorialStart(Existence(), [this] { CheckArrow(); });
  }
}

void PCFullScreenButton::OnStart() { CheckArrow(); }

void PCFullScreenButton::CheckArrow() {
  if (!tutorialArrow || !Hooks().currentActId || Hooks().currentActId() != "1") return;
  if (!canShowTutorialArrow || !fullScreenFlag) return;
  // Cleared before the clone is made, so a later tutorial start or OnStart finds it false and adds
  // no second arrow.
  canShowTutorialArrow = false;
  auto parent = imageButton ? imageButton->ObjectHandle() : ObjectHandle();
  auto arrow = engine::SceneCloner::Clone(tutorialArrow->Object(), parent);
  arrow->Transform().SetLocalPosition({0, 0, -1000});
  arrow->Transform().SetLocalScale({1, 1, 1});
  arrow->SetActive(true);
  arrow->GetComponent<TutorialFullScreenArow>()->Init([this] { canShowTutorialArrow = false; });
}

void PCFullScreenButton::Toggle() {
  engine::Display::SetFullscreen(!engine::Display::Fullscreen());
  UpdateState();
}

void PCFullScreenButton::UpdateState() {
  _isCurrentStateFullScreen = engine::Display::Fullscreen();
  if (!imageButton) return;
  const auto& name = _isCurrentStateFullScreen ? spriteRestore : spriteCollapse;
  // An empty name, like a sprite that is not found below, leaves the present picture in place.
  if (name.empty()) return;
  if (auto sprite = engine::ui::UiContext::Of(engine::Stage::Current()).FindSprite(name))
    imageButton->SetSprite(*sprite);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PCFullScreenButton)
