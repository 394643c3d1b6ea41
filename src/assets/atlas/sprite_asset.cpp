/*
 * Turns encoded pictures into textures and textures into sprites the engine can draw. A sprite
 * asks its picture for the texture, which is looked for among live ones before anything is
 * decoded, then narrows it to its region.
 */
#include "assets/atlas/sprite_asset.h"

#include "assets/atlas/picture_decodes.h"
#include "core/errors.h"
#include "engine/render/image.h"
#include "engine/render/uploaded_pictures.h"

namespace orbisk::assets {

std::shared_ptr<engine::Texture> SpritePicture::Texture() const {
  if (auto held = _texture.lock()) return held;
  // The same picture may be uploaded already, reached another way (the interface's art ships the bundles' pages).
  auto& uploaded = engine::UploadedPictures::Shared();
  const auto key = engine::PictureKey::Of(_encoded);
  auto texture = uploaded.Find(key);
  if (!texture) {
    texture = PictureDecodes::Await(_encoded, _name);
    if (!texture) texture = engine::Texture::FromImage(engine::Image::Decode(_encoded, _name));
    // Noted even while the pixels are still awaited, so an equal picture asked for meanwhile
    // shares this texture. A decode that throws notes nothing, and the next call tries again.
    uploaded.Note(key, texture);
  }
  _texture = texture;
  if (_keepsUpload) _kept = texture;
  return texture;
}

engine::Sprite SpriteAsset::ToEngineSprite() const {
  if (inMemory) return *inMemory;
  auto sprite = engine::Sprite::Of(picture->Texture());
  if (region) {
    if (region->x + region->width > sprite.texture->Width() || region->y + region->height > sprite.texture->Height())
      throw DataError("The sprite " + name + " lies outside its page " + picture->Name());
    // The region becomes fractions of the page: 128 x 64 at (256, 128) on a 1024 x 512 page gives
    // {0.25, 0.25, 0.125, 0.125}.
    const auto width = float(sprite.texture->Width()), height = float(sprite.texture->Height());
    sprite.uv = {float(region->x) / width, float(region->y) / height, float(region->width) / width,
                 float(region->height) / height};
    sprite.size = {float(region->width), float(region->height)};
  }
  sprite.border = border;
  return sprite;
}

}  // namespace orbisk::assets
