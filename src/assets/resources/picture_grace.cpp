#include "assets/resources/picture_grace.h"

#include <algorithm>
#include <iterator>

#include "assets/atlas/async_texture_atlas.h"
#include "assets/atlas/sprite_asset.h"

namespace orbisk::assets {
namespace {

std::size_t BytesOf(const engine::Texture& texture) {
  return static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
}

}  // namespace

PictureGrace& PictureGrace::Shared() {
  // Never destroyed: what it keeps goes with the owners of the atlases, while the drawing context is still there.
  static auto* grace = new PictureGrace();
  return *grace;
}

PictureGrace::Entry PictureGrace::Find(const IAsyncTextureAtlas* atlas) {
  return std::ranges::find(_kept, atlas, &Kept::atlas);
}

void PictureGrace::Hold(AsyncSprite& sprite, std::shared_ptr<engine::Texture> texture) {
  Sweep();
  auto* atlas = dynamic_cast<AsyncTextureAtlas*>(sprite.Atlas());
  if (!atlas || !texture || atlas->DoNotUnload() || !atlas->IsLoaded() || sprite.Owner().IsTerminated()) return;
  auto kept = Find(atlas);
  // Only the image that lets the sprite go last hands it over. A page's picture is shared by the sprites cut from it:
  // while others hold its atlas, their images keep what it shows. A loose picture is its sprite's own: another holder
  // of its atlas (the unload lock that a screen's showing takes) keeps it loaded, but not its upload, which would go
  // with its last image.
  const std::size_t alone = kept == _kept.end() ? 1 : 2;
  const auto asset = sprite.Sprite();
  const bool ownPicture = asset && asset->picture && !asset->region;
  if (sprite.RefsCount() > 1 || (!ownPicture && atlas->RefsCount() > alone)) return;
  if (kept == _kept.end()) {
    auto owner = std::make_shared<LifetimeDefinition>(Lifetimes::Define(sprite.Owner(), "PictureGrace"));
    _kept.push_back(Kept{.atlas = atlas, .since = _now(), .owner = owner});
    kept = std::prev(_kept.end());
    owner->Lifetime().AddAction([this, atlas] {
      // The atlas goes with its owner: only what the grace keeps is dropped.
      if (const auto gone = Find(atlas); gone != _kept.end()) {
        _bytes -= gone->bytes;
        _kept.erase(gone);
      }
    });
    atlas->Retain(this);
  } else {
    // Let go again: its grace starts anew, and it is the newest.
    kept->since = _now();
    _kept.splice(_kept.end(), _kept, kept);
  }
  if (std::ranges::find(kept->textures, texture) == kept->textures.end()) {
    kept->bytes += BytesOf(*texture);
    _bytes += BytesOf(*texture);
    kept->textures.push_back(std::move(texture));
  }
  if (kept->bytes > _bounds.atlasBytes) {
    GiveBack(kept);
    return;
  }
  while (_kept.size() > _bounds.atlases || _bytes > _bounds.bytes) GiveBack(_kept.begin());
}

void PictureGrace::Sweep() {
  const auto now = _now();
  while (!_kept.empty() && now - _kept.front().since >= _bounds.span) GiveBack(_kept.begin());
}

void PictureGrace::GiveBack(Entry kept) {
  IAsyncTextureAtlas* atlas = kept->atlas;
  _bytes -= kept->bytes;
  const auto owner = std::move(kept->owner);
  _kept.erase(kept);
  // Its end runs the action above, which finds nothing left.
  owner->Terminate();
  atlas->Release(this);
}

}  // namespace orbisk::assets
