/*
 * Passes a click on to UIManager::Back after a row of checks, any of which drops the click. The
 * tutorial check is one function shared by all instances.
 */
#include "ui/frames/pc_ui_lock_image.h"

#include <utility>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "ui/generic_window.h"
#include "ui/tab.h"
#include "ui/ui_controller.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

std::function<bool()>& TutorialCheck() {
  static std::function<bool()> check;
  return check;
}

}  // namespace

void PCUILockImage::Describe(engine::Members<PCUILockImage>& members) {
  members.Action("OnLockImageClick", &PCUILockImage::OnLockImageClick);
}

void PCUILockImage::SetTutorialCheck(std::function<bool()> inProgress) { TutorialCheck() = std::move(inProgress); }

void PCUILockImage::OnStart() {
  if (!Game::IsPCVersion()) SetEnabled(false);
}

void PCUILockImage::OnLockImageClick() {
  // Disabling the component in OnStart does not by itself stop this public method from being
  // called, so the state is tested here.
  if (!IsActiveAndEnabled()) return;
  // The first test is for an installed function, as calling an empty std::function throws.
  if (TutorialCheck() && TutorialCheck()()) return;
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (!manager) return;
  // Naming the player must be finished, not walked away from.
  if (auto* window = dynamic_cast<GenericWindow*>(manager->GetCurrentController())) {
    // The tab is known by the end of its class name, so renaming that class means changing this
    // text too. A window without a current tab goes back as usual.
    if (auto tab = window->GetCurrentTab(); tab && tab->ClassName().ends_with("ChangeNameAndUserPicTab")) return;
  }
  manager->Back();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PCUILockImage)
