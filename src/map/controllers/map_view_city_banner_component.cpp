/*
 * Tints and toggles a group of world sprites as one banner. OnCreated fills Renderers unless code
 * has done so, and the setters then go through that list, skipping empty handles.
 */
#include "map/controllers/map_view_city_banner_component.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

void MapViewCityBannerComponent::Describe(engine::Members<MapViewCityBannerComponent>&) {}

// The banner's pictures are the sprites given in code, else those of the component's children.
void MapViewCityBannerComponent::OnCreated() {
  if (!Renderers.empty()) return;
  // Only direct children are searched; a sprite deeper down is not picked up.
  for (const auto& child : Object().Children()) {
    if (auto sprite = child->GetComponent<engine::WorldSprite>()) Renderers.push_back(sprite);
  }
}

void MapViewCityBannerComponent::SetColor(engine::Color color) {
  _color = color;
  for (const auto& renderer : Renderers) {
    if (renderer) renderer->EditMaterial().Set("tint", color);
  }
}

void MapViewCityBannerComponent::SetEnable(bool enable) {
  // The comparison relies on _enable matching the sprites, so they are expected to start active.
  if (enable == _enable) return;
  _enable = enable;
  for (const auto& renderer : Renderers) {
    if (renderer) renderer->Object().SetActive(enable);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapViewCityBannerComponent)
