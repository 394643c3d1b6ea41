/*
 * Shows a player's picture, either a social one fetched by id or the avatar sprite from the
 * installed sources. The two binders read their own kind of user record and call Show, which picks
 * the path; ShowAvatar calls back into the derived CurrentAvatar for the sprite. UseSources must
 * have filled the sources before a bind needs them, otherwise the bind throws.
 */
#include "ui/binders/avatar_binders.h"

#include "assets/resources/async_image_utils.h"
#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {
namespace {

// One set of sources serves all avatar binders; its pointers are checked where they are used.
AvatarSources& Installed() {
  static AvatarSources sources;
  return sources;
}

}  // namespace

void AvatarBinder::Describe(engine::Members<AvatarBinder>& members) {
  members.Base<Binder>()
      .Field("image", &AvatarBinder::image)
      .Property("onlySocialIcon", &AvatarBinder::onlySocialIcon)
      .Property("smallAvatar", &AvatarBinder::smallAvatar);
}

void AvatarBinder::UseSources(AvatarSources sources) { Installed() = sources; }

const AvatarSources& AvatarBinder::Sources() { return Installed(); }

void AvatarBinder::Show(bool socialWanted, std::string socialId) {
  // The id is remembered to match later answers. Emptying it when no social picture is wanted also
  // makes an answer still under way count as outdated.
  _fbId = socialWanted ? std::move(socialId) : std::string();
  if (!_fbId.starts_with("fb")) return ShowAvatar();
  const AvatarSources& sources = Sources();
  if (!sources.Social || !sources.Named) {
    throw InvalidOperationError("No social pictures are installed for " + ToString());
  }
  // Looks first among the pictures already stored under this id; OnSocialTexture adds to the same
  // store, so a later Show of the same player can find it there.
  assets::AsyncSprite* fetched = sources.Named->Find(_fbId);
  assets::AsyncImageUtils::SetSprite(image, fetched);
  // Only a ready picture ends here; one that is found but not ready still leads to a request.
  if (fetched && fetched->IsReady()) return;
  // The request is given Existence(), because the callback captures this binder by plain pointer.
  sources.Social->GetSocialTexture2D(
      Existence(), _fbId, [this](const std::shared_ptr<engine::Texture>& texture, const std::string& answered) {
        OnSocialTexture(texture, answered);
      });
}

void AvatarBinder::OnSocialTexture(const std::shared_ptr<engine::Texture>& texture, const std::string& socialId) {
  // The row has moved on to another player since it asked: what it shows now is that player's.
  if (socialId != _fbId) return;
  // No picture came back for the current player, so the avatar sprite takes its place.
  if (!texture) return ShowAvatar();
  assets::AsyncImageUtils::SetSprite(image, &Sources().Named->Add(_fbId, engine::Sprite::Of(texture)));
}

void AvatarBinder::ShowAvatar() {
  if (!Sources().Icons) throw InvalidOperationError("No avatar sprites are installed for " + ToString());
  // CurrentAvatar reads the bound member again, so a fallback after a wait uses the user bound at
  // that moment.
  assets::AsyncImageUtils::SetSprite(image, CurrentAvatar());
}

void UserInfoToAvatarBinder::Describe(engine::Members<UserInfoToAvatarBinder>& members) {
  members.Base<AvatarBinder>();
}

void UserInfoToAvatarBinder::Resolve() {
  image = OwnElement(*this, image);
  // The image stays disabled until a bind finds a user, so nothing is drawn before there is a
  // player to show.
  if (image) image->SetEnabled(false);
  _get = FindGetter<Ref<UserInfoCropped>>(true);
}

void UserInfoToAvatarBinder::Bind(bool) {
  const Ref<UserInfoCropped> user = Found(_get, *this)();
  // Without a user the image keeps whatever state and picture it had.
  if (!user) return;
  Driven(image, *this).SetEnabled(true);
  // Resets the picture before Show picks the new one, which may only arrive later.
  assets::AsyncImageUtils::SetSprite(image, nullptr);
  const bool wanted = onlySocialIcon || (user->UserAvatarInfo && user->UserAvatarInfo->UseSocialIcon);
  Show(wanted, IconPreloader::SocialAvatarId(*user));
}

IconPreloader::Sprite UserInfoToAvatarBinder::CurrentAvatar() {
  const Ref<UserInfoCropped> user = Found(_get, *this)();
  return user ? Sources().Icons->LoadAvatar(*user, smallAvatar) : nullptr;
}

void UserShortInfoToAvatarBinder::Describe(engine::Members<UserShortInfoToAvatarBinder>& members) {
  members.Base<AvatarBinder>();
}

void UserShortInfoToAvatarBinder::Resolve() {
  image = OwnElement(*this, image);
  _get = FindGetter<Ref<UserShortInfo>>(true);
}

void UserShortInfoToAvatarBinder::Bind(bool) {
  const Ref<UserShortInfo> user = Found(_get, *this)();
  if (!user) return;
  Driven(image, *this);
  const bool wanted = user->UserAvatarInfo && (onlySocialIcon || user->UserAvatarInfo->UseSocialIcon);
  Show(wanted, user->SocialId.Value());
}

IconPreloader::Sprite UserShortInfoToAvatarBinder::CurrentAvatar() {
  const Ref<UserShortInfo> user = Found(_get, *this)();
  // A user that has become null by now gives a null sprite instead of a lookup.
  return user ? Sources().Icons->LoadAvatar(user->UserAvatarInfo.Get(), smallAvatar) : nullptr;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UserInfoToAvatarBinder)
ORBISK_REGISTER_COMPONENT(orbisk::UserShortInfoToAvatarBinder)
