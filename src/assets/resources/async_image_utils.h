// The one way screens put bundle sprites on images.
#pragma once

#include "assets/atlas/async_sprite.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace orbisk::assets::AsyncImageUtils {

// Gives the image's AsyncImage (added when it has none) the sprite; nothing for an empty image.
void SetSprite(const engine::Handle<engine::ui::Image>& image, AsyncSprite* sprite, bool spriteOverride = false);
// Puts an engine sprite on the image: as its own sprite when it differs, or as its override sprite.
void SetSprite(const engine::Handle<engine::ui::Image>& image, const engine::Sprite& sprite, bool spriteOverride);
// The sprite of the image's AsyncImage, or null.
AsyncSprite* GetSprite(const engine::Handle<engine::ui::Image>& image);

}  // namespace orbisk::assets::AsyncImageUtils
