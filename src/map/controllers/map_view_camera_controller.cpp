#include "map/controllers/map_view_camera_controller.h"

#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"

namespace orbisk {

void MapViewCameraController::Initialize() {
  if (Services().pcBuild) return;
  if (Services().subscribeWindowChanged) Services().subscribeWindowChanged(LifeTime(), [this] { UpdateCamera(); });
  UpdateCamera();
}

void MapViewCameraController::UpdateCamera() {
  const bool shown = !(Services().windowOpened && Services().windowOpened());
  View().SetEnableCamera(shown);
  View().SetEnableCanvas(shown);
}

}  // namespace orbisk
