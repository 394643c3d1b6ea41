/*
 * Connects images with the component that loads their sprites. A bundle sprite goes through the
 * image's AsyncImage, which later calls back into the engine-sprite overload here once there is a
 * picture to draw.
 */
#include "assets/resources/async_image_utils.h"

#include "assets/resources/async_image.h"
#include "engine/scene/scene_object.h"

namespace orbisk::assets::AsyncImageUtils {
namespace {

// Compares the texture and the uv rectangle only; a difference in size alone counts as the same
// sprite.
bool Same(const engine::Sprite& a, const engine::Sprite& b) {
  return a.texture == b.texture && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.uv.width == b.uv.width &&
         a.uv.height == b.uv.height;
}

}  // namespace

void SetSprite(const engine::Handle<engine::ui::Image>& image, AsyncSprite* sprite, bool spriteOverride) {
  if (!image) return;
  auto async = image->GetComponent<AsyncImage>();
  if (!async) {
    async = image->Object().AddComponent<AsyncImage>();
    async->SetGraphic(image);
  }
  // Set before the sprite, because SetSprite may put a ready sprite during the call and Put reads
  // this flag to choose between the own and the override sprite.
  async->spriteOverride = spriteOverride;
  async->SetSprite(sprite);
}

void SetSprite(const engine::Handle<engine::ui::Image>& image, const engine::Sprite& sprite, bool spriteOverride) {
  if (!image) return;
  if (spriteOverride) {
    image->SetOverrideSprite(sprite);
  } else if (!Same(image->GetSprite(), sprite)) {
    image->SetSprite(sprite);
  }
}

AsyncSprite* GetSprite(const engine::Handle<engine::ui::Image>& image) {
  if (!image) return nullptr;
  auto async = image->GetComponent<AsyncImage>();
  return async ? async->Sprite() : nullptr;
}

void SetRef(engine::Handle<engine::ui::Image>& ref, const engine::Handle<engine::ui::Graphic>& graphic) {
  if (auto image = engine::HandleAs<engine::ui::Image>(graphic)) ref = std::move(image);
}

engine::Handle<engine::ui::Graphic> GetGraphic(const engine::SceneObject& object) {
  return object.GetComponent<engine::ui::Graphic>();
}

}  // namespace orbisk::assets::AsyncImageUtils
