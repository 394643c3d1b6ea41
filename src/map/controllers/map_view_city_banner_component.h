// MapViewCityBannerComponent: the alliance banner on a city: its colour and whether it shows. The pictures are the
// component's own (each world sprite carries its own material), so colouring one city leaves the others alone.
#pragma once

#include <vector>

#include "engine/members/members.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class WorldSprite;
}

class MapViewCityBannerComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewCityBannerComponent>& members);

  std::vector<engine::Handle<engine::WorldSprite>> Renderers;

  engine::Color Color() const noexcept { return _color; }
  void SetColor(engine::Color color);
  bool Enable() const noexcept { return _enable; }
  // An unchanged value touches nothing.
  void SetEnable(bool enable);

 protected:
  void OnCreated() override;

 private:
  engine::Color _color{0, 0, 1, 1};
  bool _enable = true;
};

}  // namespace orbisk
