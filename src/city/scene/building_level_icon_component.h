// BuildingLevelIconComponent: the level flag of one building: its level as a number on a plate, blue while the next
// level waits for other buildings (or the building is at its last level), red with its attention mark while the
// next level could be started as far as the other buildings go.
//
//   <BuildingLevelIconComponent _image="#plate" LevelTextNumber="#number" LevelSpriteBlue="badge_level"
//                               LevelSpriteRed="badge" flagWidth="72" flagHeight="60">
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class BuildingLevelIconComponent : public engine::Component {
 public:
  static void Describe(engine::Members<BuildingLevelIconComponent>& members);

  std::string LevelSpriteBlue, LevelSpriteRed;
  engine::Handle<engine::ui::Text> LevelTextNumber;
  engine::Handle<engine::SceneObject> RedLevelAnimationObject;
  engine::Handle<engine::ui::Image> _image;
  // The flag's size on the overlay, in its canvas's units.
  float flagWidth = 72, flagHeight = 60;

  void SetFlagState(bool requirementsSatisfied);
  void SetLevelNumber(int level);
  bool IsRed() const noexcept { return _red; }

 private:
  bool _red = false;
};

}  // namespace orbisk
