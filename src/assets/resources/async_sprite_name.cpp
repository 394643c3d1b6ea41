/*
 * Gives an AsyncImage the provider's sprite for a stored name, once, when the component is
 * created; without a provider it does nothing.
 */
#include "assets/resources/async_sprite_name.h"

#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_services.h"
#include "engine/templates/component_members.h"

namespace orbisk::assets {

void AsyncSpriteName::Describe(engine::Members<AsyncSpriteName>& members) {
  members.Property("sprite", &AsyncSpriteName::spriteName).Field("image", &AsyncSpriteName::image);
}

void AsyncSpriteName::OnCreated() {
  auto* provider = ResourceServices::Of(Stage()).provider;
  if (!provider) return;
  // An image already set wins over the AsyncImage on the same object.
  if (!image) image = GetComponent<AsyncImage>();
  if (image) image->SetSprite(&provider->GetSprite(spriteName));
}

}  // namespace orbisk::assets

ORBISK_REGISTER_COMPONENT(orbisk::assets::AsyncSpriteName)
