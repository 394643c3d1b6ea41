/*
 * Hands a strip cell its entry and tap action, and paints the entry into the cell's images. The
 * sprite and colour cells let the base store both first, then cast the same entry to their own
 * record type, so a cell must be given the kind of entry it draws. A tap passes the cell itself to
 * the stored action.
 */
#include "ui/lists/infinity_scroll_content.h"

#include "assets/resources/async_image_utils.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void InfinityScrollContent::Describe(engine::Members<InfinityScrollContent>& members) {
  members.Action("OnContentClick", &InfinityScrollContent::OnContentClick);
}

void InfinityScrollContent::InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) {
  _data = data;
  _onItemClick = std::move(onItemClick);
}

void InfinityScrollContent::OnContentClick() {
  // Calling an empty std::function throws, so a cell given no action ignores taps.
  if (_onItemClick) _onItemClick(*this);
}

void SpriteContent::Describe(engine::Members<SpriteContent>& members) {
  members.Base<InfinityScrollContent>().Field("image", &SpriteContent::image).Field("image2", &SpriteContent::image2);
}

void SpriteContent::InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) {
  InfinityScrollContent::InitContent(data, std::move(onItemClick));
  auto entry = RefCast<SpriteData>(data);
  assets::AsyncImageUtils::Set(image, entry->Sprite);
  // An entry whose second sprite has no texture leaves image2's sprite and tint untouched.
  if (image2 && entry->Sprite2.texture) {
    image2->SetSprite(entry->Sprite2);
    image2->SetColor(entry->color);
  }
}

void ColorContent::Describe(engine::Members<ColorContent>& members) {
  members.Base<InfinityScrollContent>().Field("image", &ColorContent::image);
}

void ColorContent::InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) {
  InfinityScrollContent::InitContent(data, std::move(onItemClick));
  if (image) image->SetColor(RefCast<ColorData>(data)->Color);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::InfinityScrollContent)
ORBISK_REGISTER_COMPONENT(orbisk::SpriteContent)
ORBISK_REGISTER_COMPONENT(orbisk::ColorContent)
