// ParallaxEffect: layers that move by a fraction of the city camera's moves (a hundredth of it per degree of their
// angles), so that far scenery seems to lag behind. A layer that considers the zoom also rescales its height by the
// zoom factor. Layers move only in frames in which the camera moved; a zoom alone moves nothing.
#pragma once

#include <vector>

#include "core/vectors.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

class CityViewport;

struct ParallaxItem {
  engine::Handle<engine::SceneObject> MovebleObject;
  int HorizontalAngle = 0;
  int VercticalAngle = 0;
  bool ConsiderZoom = false;
};

class ParallaxEffect : public engine::Component {
 public:
  engine::Handle<CityViewport> viewport;
  float ZoomCoefficient = 1;
  bool X_Axe = true;
  bool Y_Axe = true;
  std::vector<ParallaxItem> ParallaxItems;

  // ZoomCoefficient from the middle of the viewport's size range up, growing as the camera zooms in below it.
  float ZoomFactor() const;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  Vector3 _oldCameraPostion;
  float _oldCameraZoom = 1;
};

}  // namespace orbisk
