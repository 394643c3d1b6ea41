// The one way screens put bundle sprites on images.
#pragma once

#include "assets/atlas/async_sprite.h"
#include "assets/resources/async_image_preloader.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace orbisk::assets::AsyncImageUtils {

// Gives the image's AsyncImage (added when it has none) the sprite; nothing for an empty image.
void SetSprite(const engine::Handle<engine::ui::Image>& image, AsyncSprite* sprite, bool spriteOverride = false);
inline void Set(const engine::Handle<engine::ui::Image>& image, AsyncSprite* sprite, bool spriteOverride = false) {
  SetSprite(image, sprite, spriteOverride);
}
// Puts an engine sprite on the image: as its own sprite when it differs, or as its override sprite.
void SetSprite(const engine::Handle<engine::ui::Image>& image, const engine::Sprite& sprite, bool spriteOverride);
// The sprite of the image's AsyncImage, or null.
AsyncSprite* GetSprite(const engine::Handle<engine::ui::Image>& image);

// Stores the graphic into `ref` when it is an image; other graphics leave `ref` as it was.
void SetRef(engine::Handle<engine::ui::Image>& ref, const engine::Handle<engine::ui::Graphic>& graphic);
// The interface graphic of the object, or an empty handle.
engine::Handle<engine::ui::Graphic> GetGraphic(const engine::SceneObject& object);

// The preloader of `ref`, else the object's own, else (with `attachIfEmpty`) a new T on the object; the result is
// stored into `ref`.
template <class T = AsyncImagePreloader>
engine::Handle<AAsyncPreloader> GetPreloader(engine::Handle<AAsyncPreloader>& ref, engine::SceneObject& object,
                                             bool attachIfEmpty) {
  if (!ref) ref = object.GetComponent<AAsyncPreloader>();
  if (!ref && attachIfEmpty) ref = object.AddComponent<T>();
  return ref;
}

}  // namespace orbisk::assets::AsyncImageUtils
