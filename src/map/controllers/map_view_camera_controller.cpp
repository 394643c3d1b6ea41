/*
 * Each window signal leads to UpdateCamera, which reads the window state afresh, so repeated calls
 * do no harm.
 */
#include "map/controllers/map_view_camera_controller.h"

#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/game_providers.h"

namespace orbisk {

void MapViewCameraController::Initialize() {
  if (Services().pcBuild) return;
  if (auto* gui = GameContextProvider().GuiProvider()) {
    gui->SubscribeOnWindowOpened(LifeTime(), [this] { UpdateCamera(); });
    gui->SubscribeOnWindowClosed(LifeTime(), [this] { UpdateCamera(); });
  }
  // A window may already be open at this point.
  UpdateCamera();
}

void MapViewCameraController::UpdateCamera() {
  // Without a GUI provider no window counts as open, and the map is shown.
  const bool shown = !(GameContextProvider().GuiProvider() && GameContextProvider().GuiProvider()->WindowOpened());
  View().SetEnableCamera(shown);
  View().SetEnableCanvas(shown);
}

}  // namespace orbisk
