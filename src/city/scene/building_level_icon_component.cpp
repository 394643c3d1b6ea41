/*
 * Puts a building's level and readiness on its flag: one call picks the plate's sprite and
 * switches the attention object, the other writes the number. The parts are optional, and one that
 * is not set is skipped.
 */
#include "city/scene/building_level_icon_component.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace orbisk {

void BuildingLevelIconComponent::Describe(engine::Members<BuildingLevelIconComponent>& members) {
  // These strings are the attribute names templates use, so renaming one means changing the
  // templates too.
  members.Property("LevelSpriteBlue", &BuildingLevelIconComponent::LevelSpriteBlue)
      .Property("LevelSpriteRed", &BuildingLevelIconComponent::LevelSpriteRed)
      .Field("LevelTextNumber", &BuildingLevelIconComponent::LevelTextNumber)
      .Field("RedLevelAnimationObject", &BuildingLevelIconComponent::RedLevelAnimationObject)
      .Field("_image", &BuildingLevelIconComponent::_image)
      .Property("flagWidth", &BuildingLevelIconComponent::flagWidth)
      .Property("flagHeight", &BuildingLevelIconComponent::flagHeight);
}

void BuildingLevelIconComponent::SetFlagState(bool requirementsSatisfied) {
  // Recorded whether or not there is an image, so the state can be asked of a flag without a
  // plate.
  _red = requirementsSatisfied;
  if (_image) _image->SetSpriteName(requirementsSatisfied ? LevelSpriteRed : LevelSpriteBlue);
  if (RedLevelAnimationObject) RedLevelAnimationObject->SetActive(requirementsSatisfied);
}

void BuildingLevelIconComponent::SetLevelNumber(int level) {
  if (LevelTextNumber) LevelTextNumber->SetText(std::to_string(level));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BuildingLevelIconComponent)
