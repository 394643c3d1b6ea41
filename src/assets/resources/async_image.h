// Shows a bundle sprite on an image: holds the sprite while enabled, puts it on the image once it has loaded, and
// plays a preloader in its place until then (when the sprite's preloader data asks for one). Until the sprite is
// ready the image is hidden, so that no bare rectangle shows. A load that completes after the image was given
// another sprite, was disabled or was destroyed is dropped. A picture that does not decode is logged and leaves the
// image's sprite as it was.
#pragma once

#include <optional>
#include <string>

#include "assets/atlas/async_sprite.h"
#include "assets/resources/async_image_preloader.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace orbisk::assets {

class AsyncImage final : public engine::Component {
 public:
  static void Describe(engine::Members<AsyncImage>& members);

  AsyncImage() = default;
  // A copy (a cloned row) takes the settings and the sprite, and shows it on its own image: the original's image,
  // holds and subscriptions stay with the original.
  AsyncImage(const AsyncImage& other);

  // Put the sprite as the image's override sprite rather than its own.
  bool spriteOverride = false;
  bool disablePreloader = false;
  // Size the image's rectangle to the sprite.
  bool setNativeSize = false;
  // Keep holding the sprite while disabled.
  bool doNotUnload = false;

  AsyncSprite* Sprite() const noexcept { return _sprite; }
  void SetSprite(AsyncSprite* sprite);
  // Whether the sprite's data may show a preloader; setting it looks again.
  bool Preloader() const noexcept { return _preloaderEnabled; }
  void SetPreloader(bool enabled);
  const engine::Handle<engine::ui::Image>& Graphic() const noexcept { return _graphic; }
  void SetGraphic(engine::Handle<engine::ui::Image> graphic) { _graphic = std::move(graphic); }

  // Holds the sprite while enabled and shows it once ready; Release lets it go.
  void Retain();
  void Release();
  std::string ToString() const;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void WaitForLoad();
  void Put(const AsyncSprite& sprite);
  void ClearEngineSprite();
  void Show(bool shown);
  void UpdatePreloader();
  bool Ready() const { return _sprite && _sprite->IsReady(); }

  AsyncSprite* _sprite = nullptr;
  // The copied sprite, taken up once the copy is attached.
  AsyncSprite* _copied = nullptr;
  engine::Handle<engine::ui::Image> _graphic;
  engine::Handle<AAsyncPreloader> _preloader;
  bool _enabled = false, _preloaderEnabled = false, _retained = false;
  std::optional<LifetimeDefinition> _loadScope, _unloadScope, _held;
};

}  // namespace orbisk::assets
