// MapViewSelectComponent: the short highlight that answers a tap on the map. The map's template carries it; it
// holds the highlight's pictures, puts them on the tapped cell and lets their intensity rise from nothing to its
// peak at mid-time and fall back over the given time. Idle, it is disabled and costs nothing per frame.
#pragma once

#include <vector>

#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class WorldSprite;
}

class MapViewSelectComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewSelectComponent>&) {}
  static constexpr const char* ShaderAlphaKey = "opacity";
  static constexpr const char* Sprite = "map_select";

  void SetMaterials(std::vector<engine::Handle<engine::WorldSprite>> materials);
  void Animate(Vector3 point, float duration);
  // x, y, z: the highlighted point; w: the intensity now.
  Vector3 Point() const noexcept { return _point; }
  float Intensity() const noexcept { return _w; }

 protected:
  void OnUpdate() override { Step(); }

 private:
  void Step();
  void Write();

  float _maxAlpha = 1;
  std::vector<engine::Handle<engine::WorldSprite>> _sharedMaterial;
  double _startTime = 0, _finishTime = 0;
  Vector3 _point{};
  float _w = 0;
};

}  // namespace orbisk
