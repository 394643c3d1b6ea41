/*
 * Gives the engine the names under which a city picture's fields can be described, and registers
 * the component; light and opacity are not in the list.
 */
#include "city/scene/city_sprite.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void CitySprite::Describe(engine::Members<CitySprite>& members) {
  members.Property("sprite", &CitySprite::sprite)
      .Property("width", &CitySprite::width)
      .Property("height", &CitySprite::height)
      .Property("pivotX", &CitySprite::pivotX)
      .Property("pivotY", &CitySprite::pivotY)
      .Property("layer", &CitySprite::layer)
      .Property("order", &CitySprite::order);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CitySprite)
