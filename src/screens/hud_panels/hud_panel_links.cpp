/*
 * Ties a panel's refresh to the UI manager's OnHudOpened event for as long as the given lifetime
 * lasts; the manager is found even while its object is inactive.
 */
#include "screens/hud_panels/hud_panel_links.h"

#include <utility>

#include "engine/scene/stage.h"
#include "ui/ui_manager.h"

namespace orbisk::HudPanelLinks {

void RefreshWhenScreensClose(const Lifetime& lifetime, std::function<void()> refresh) {
  if (!engine::Stage::HasCurrent()) return;
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (!manager) return;
  manager->OnHudOpened().Subscribe(lifetime, [refresh = std::move(refresh)] { refresh(); });
}

}  // namespace orbisk::HudPanelLinks
