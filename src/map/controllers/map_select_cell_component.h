// MapSelectCellComponent: a single rise and fall of a cell highlight's alpha over a given time.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class WorldSprite;
}

class MapSelectCellComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapSelectCellComponent>&) {}
  static constexpr const char* ShaderAlphaKey = "opacity";

  void Animate(float duration);
  float Alpha() const;

  engine::Handle<engine::WorldSprite> renderer;

 protected:
  void OnCreated() override;
  void OnUpdate() override { Step(); }

 private:
  void Step();
  void Write(float alpha);

  float _maxAlpha = 1;
  double _startTime = 0, _finishTime = 0;
};

}  // namespace orbisk
