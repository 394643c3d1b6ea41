/*
 * Keeps a sprite on an image by following whether the component is enabled and whether the sprite
 * is loaded. SetSprite and OnEnabled both lead to Retain, which takes the hold and then puts the
 * sprite at once or leaves that to a callback in the load scope. Separate scopes bound the waiting
 * for a load, the watch for an unload and the sprite's own life, and a change of sprite ends all
 * of them before the new one is taken up. While _retained is set, no second hold is taken.
 */
#include "assets/resources/async_image.h"

#include <utility>

#include "assets/end_scope.h"
#include "assets/resources/async_image_utils.h"
#include "assets/resources/picture_grace.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"

namespace orbisk::assets {

void AsyncImage::Describe(engine::Members<AsyncImage>& members) {
  members.Property("spriteOverride", &AsyncImage::spriteOverride)
      .Property("disablePreloader", &AsyncImage::disablePreloader)
      .Property("setNativeSize", &AsyncImage::setNativeSize)
      .Property("doNotUnload", &AsyncImage::doNotUnload);
}

std::string AsyncImage::ToString() const {
  return "AsyncImage(sprite:" + (_sprite ? _sprite->Name() : std::string("null")) +
         ", enabled:" + (_enabled ? "True" : "False") + ", doNotUnload:" + (doNotUnload ? "True" : "False") + ")";
}

// The sprite goes into _copied and not _sprite, since SetSprite returns early for the sprite it
// already has and would then take no hold and no subscription.
AsyncImage::AsyncImage(const AsyncImage& other)
    : Component(other),
      spriteOverride(other.spriteOverride),
      disablePreloader(other.disablePreloader),
      setNativeSize(other.setNativeSize),
      doNotUnload(other.doNotUnload),
      _copied(other._sprite) {}

void AsyncImage::OnCreated() {
  if (!_graphic) AsyncImageUtils::SetRef(_graphic, AsyncImageUtils::GetGraphic(Object()));
  if (AsyncSprite* copied = std::exchange(_copied, nullptr)) {
    SetSprite(copied);
    return;
  }
  Show(Ready());
}

void AsyncImage::OnEnabled() {
  _enabled = true;
  PictureGrace::Shared().Sweep();
  Retain();
}

// A hidden image (a pooled screen, a row out of view) lets its sprite go and draws nothing: the page it showed is
// given back once no other image shows it and its short grace has passed, and comes back when the image is enabled
// again.
void AsyncImage::OnDisabled() {
  _enabled = false;
  // Ended even under doNotUnload: a load that finishes while disabled is not put, and Retain looks
  // at the sprite afresh on enabling.
  EndScope(_loadScope);
  if (doNotUnload) return;
  // Comes before Release, while the image's own hold still stands and _retained still tells of it.
  if (_retained && _sprite && _graphic) PictureGrace::Shared().Hold(*_sprite, _graphic->ShownSprite().texture);
  Release();
  if (_sprite) ClearEngineSprite();
}

void AsyncImage::OnDestroyed() { SetSprite(nullptr); }

void AsyncImage::SetSprite(AsyncSprite* sprite) {
  if (sprite == _sprite) return;
  EndScope(_loadScope);
  EndScope(_unloadScope);
  // Release calls through _sprite, and ending _held sets it to null, so the hold goes first, then
  // the scope, then the pointer is replaced.
  Release();
  EndScope(_held);
  _sprite = sprite;
  Show(Ready());
  if (!sprite) {
    ClearEngineSprite();
    return;
  }
  // Each new sprite sets this afresh, so an earlier SetPreloader does not carry over.
  _preloaderEnabled = sprite->PreloaderData() && sprite->PreloaderData()->HasData();
  // The sprite's manager may end before this component; the sprite is dropped then, without touching it.
  _held.emplace(Lifetimes::CreateIntersection({Existence(), sprite->Owner()}));
  // Runs on a change of sprite, when Release has already cleared _retained, and also when the
  // component or the sprite's owner ends; a terminated owner's sprite is not asked to release.
  _held->Lifetime().AddAction([this] {
    EndScope(_loadScope);
    EndScope(_unloadScope);
    if (_retained && !_sprite->Owner().IsTerminated()) _sprite->Release(this);
    _retained = false;
    _sprite = nullptr;
  });
  _unloadScope.emplace(Lifetimes::Define(Existence(), "AsyncImage.Unload"));
  // Gone from under the image: blank until it comes back.
  sprite->SubscribeOnUnloaded(_unloadScope->Lifetime(), [this] {
    ClearEngineSprite();
    if (_enabled) WaitForLoad();
  });
  Retain();
}

void AsyncImage::SetPreloader(bool enabled) {
  _preloaderEnabled = enabled;
  UpdatePreloader();
}

void AsyncImage::Retain() {
  if (!_enabled || !_sprite) return;
  if (!_retained) {
    _sprite->Retain(this);
    _retained = true;
  }
  if (_sprite->IsReady()) {
    Put(*_sprite);
  } else {
    WaitForLoad();
  }
  // Has to follow WaitForLoad, which hides the image: a preloader that plays shows it again to
  // draw on it.
  UpdatePreloader();
}

void AsyncImage::WaitForLoad() {
  EndScope(_loadScope);
  _loadScope.emplace(Lifetimes::Define(Existence(), "AsyncImage.Load"));
  AsyncSprite* waited = _sprite;
  _sprite->SubscribeOnLoaded(_loadScope->Lifetime(), [this, waited] {
    if (!_enabled || waited != _sprite || !waited->IsReady()) return;
    Put(*waited);
    UpdatePreloader();
  });
  Show(false);
}

void AsyncImage::Release() {
  if (!_retained) return;
  _retained = false;
  _sprite->Release(this);
}

void AsyncImage::Put(const AsyncSprite& sprite) {
  if (!_graphic) return;
  engine::Sprite shown;
  try {
    shown = sprite.Sprite()->ToEngineSprite();
  } catch (const Error& error) {
    Log::Error("[AsyncImage] - The sprite " + sprite.Name() + " does not show: " + error.what(), this);
    return;
  }
  AsyncImageUtils::SetSprite(_graphic, shown, spriteOverride);
  if (setNativeSize && _graphic->Object().IsRect()) _graphic->Transform().SetSizeDelta(shown.size);
  Show(true);
}

void AsyncImage::ClearEngineSprite() {
  if (!_graphic) return;
  if (spriteOverride) {
    _graphic->SetOverrideSprite(std::nullopt);
  } else {
    _graphic->SetSprite({});
  }
}

void AsyncImage::Show(bool shown) {
  if (_graphic) _graphic->SetEnabled(shown);
}

void AsyncImage::UpdatePreloader() {
  const AsyncPreloaderData* data = _sprite ? _sprite->PreloaderData() : nullptr;
  if (!disablePreloader && _preloaderEnabled && data && _sprite && !_sprite->IsReady() && _graphic) {
    // Without MakePreloader a frame player is attached when the object has no preloader; with it,
    // nothing is attached here and the next line calls it if none was found.
    AsyncImageUtils::GetPreloader(_preloader, Object(), !data->MakePreloader);
    if (!_preloader) _preloader = data->MakePreloader(Object());
    _preloader->SetData(*data);
    _preloader->SetTarget(_graphic);
    _preloader->Play(true);
    Show(true);
    return;
  }
  if (_preloader) _preloader->Stop();
}

}  // namespace orbisk::assets

ORBISK_REGISTER_COMPONENT(orbisk::assets::AsyncImage)
