// The avatar binders: a player's picture on an image, from the player's social network when the player shows it,
// else the avatar sprite of the player's avatar kind.
//
//   UserInfoToAvatarBinder       a Ref<UserInfoCropped>; the image stays hidden until the first bind, and each bind
//                                clears it first; the social id is the player's first "fb" id, else the main one
//   UserShortInfoToAvatarBinder  a Ref<UserShortInfo>; the image is left as it is until a picture is chosen; the
//                                social id is the record's own, and a record without avatar info shows no social
//                                picture
//
// The social picture is shown when the record asks for it (UseSocialIcon, or onlySocialIcon on the binder) and the id
// is a Facebook id ("fb..."). A picture fetched before under that id is shown at once; otherwise it is asked of the
// social source and, once it arrives, kept under the id as a named sprite for every later bind. An answer without a
// picture shows the avatar sprite. Rows are recycled: an answer for an id the binder no longer shows is dropped. A
// social network that no provider serves never answers, and the image shows nothing.
//
// A bind with no record changes nothing.
#pragma once

#include <memory>
#include <string>

#include "assets/atlas/async_sprite.h"
#include "core/ref.h"
#include "engine/ui/image.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/binder.h"

namespace orbisk {

// Sprites kept under names of their own (the resource provider's in-memory sprites).
class INamedSprites {
 public:
  virtual ~INamedSprites() = default;
  // The handle of the sprite given under `name`; null when none was.
  virtual assets::AsyncSprite* Find(const std::string& name) = 0;
  // Keeps `sprite` under `name` and returns its handle; the first sprite given under a name stays.
  virtual assets::AsyncSprite& Add(const std::string& name, const engine::Sprite& sprite) = 0;
};

// What the avatar binders draw with; the application installs it once the resources and the player state exist.
// Each must outlive every avatar binder's bind.
struct AvatarSources {
  const IconPreloader* Icons = nullptr;
  ISocialTextureSource* Social = nullptr;
  INamedSprites* Named = nullptr;
};

class AvatarBinder : public Binder {
 public:
  static void Describe(engine::Members<AvatarBinder>& members);
  static void UseSources(AvatarSources sources);

  engine::Handle<engine::ui::Image> image;
  bool onlySocialIcon = false;
  bool smallAvatar = false;

 protected:
  // Shows the social picture of `socialId` when it is wanted and a Facebook id, else the avatar sprite.
  void Show(bool socialWanted, std::string socialId);
  // The avatar sprite of the record the member returns now; null when it has none.
  virtual IconPreloader::Sprite CurrentAvatar() = 0;
  static const AvatarSources& Sources();

 private:
  void OnSocialTexture(const std::shared_ptr<engine::Texture>& texture, const std::string& socialId);
  void ShowAvatar();

  // The social id whose picture is awaited or shown; empty while the avatar sprite is.
  std::string _fbId;
};

class UserInfoToAvatarBinder : public AvatarBinder {
 public:
  static void Describe(engine::Members<UserInfoToAvatarBinder>& members);

 protected:
  void Resolve() override;
  void Bind(bool init) override;
  IconPreloader::Sprite CurrentAvatar() override;

 private:
  std::function<Ref<UserInfoCropped>()> _get;
};

class UserShortInfoToAvatarBinder : public AvatarBinder {
 public:
  static void Describe(engine::Members<UserShortInfoToAvatarBinder>& members);

 protected:
  void Resolve() override;
  void Bind(bool init) override;
  IconPreloader::Sprite CurrentAvatar() override;

 private:
  std::function<Ref<UserShortInfo>()> _get;
};

}  // namespace orbisk
