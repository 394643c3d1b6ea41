// A player's picture from the social network or the avatar kind, through the social answers that the test holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/atlas/engine_texture_atlas.h"
#include "assets/resources/async_image_utils.h"
#include "engine/platform/window.h"
#include "engine/templates/component_members.h"
#include "model/icons_fake_sprites.h"
#include "support/held_social_textures.h"
#include "ui/binders/avatar_binders.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

// The two records that the binders find by the names "User" and "Short". Assigning a field tells
// no binder, so a test must follow it with RebindAll, as Show does.
struct PlayerModel : BindableBehaviour {
  static void Describe(engine::Members<PlayerModel>& members) {
    members.Property("User", &PlayerModel::user).Property("Short", &PlayerModel::shortInfo);
  }
  Ref<UserInfoCropped> user;
  Ref<UserShortInfo> shortInfo;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::PlayerModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

Ref<UserAvatarInfo> Avatar(UserAvatarKind kind, bool useSocialIcon) {
  auto info = MakeRef<UserAvatarInfo>();
  info->Avatar = static_cast<std::uint32_t>(kind);
  info->UseSocialIcon = useSocialIcon;
  return info;
}

Ref<UserInfoCropped> Player(Ref<UserAvatarInfo> avatar, std::string socialId, std::vector<std::string> ids = {}) {
  auto user = MakeRef<UserInfoCropped>();
  user->UserAvatarInfo = std::move(avatar);
  user->SocialId = std::move(socialId);
  user->SocialIds = std::move(ids);
  return user;
}

// The named sprites of a real in-memory atlas.
struct AtlasNamedSprites final : INamedSprites {
  assets::EngineTextureAtlas atlas{Lifetime::Eternal()};
  assets::AsyncSprite* Find(const std::string& name) override { return atlas.Find(name); }
  assets::AsyncSprite& Add(const std::string& name, const engine::Sprite& sprite) override {
    return atlas.GetSprite(name, sprite);
  }
};

// The sprites outlive the stage, whose images hold them to the end.
struct AvatarSprites {
  // There is no avatar_male1_small here on purpose: the first test needs a kind whose small
  // picture is missing.
  test::FakeSprites sprites{{"avatar_female2", "avatar_female2_small", "avatar_male1"}};
  IconPreloader icons{sprites};
  test::HeldSocialTextures social;
  AtlasNamedSprites named;
};

// The order of the bases matters. They are destroyed from right to left, so the stage in UiTest
// goes first and the sprites in AvatarSprites after it; swapped, images would be left holding
// destroyed sprites.
struct AvatarPictures : AvatarSprites, UiTest {
  Handle<PlayerModel> model;
  Handle<engine::ui::Image> infoImage, shortImage;
  Handle<UserInfoToAvatarBinder> infoBinder;

  AvatarPictures() {
    // Textures need a drawing context.
    static engine::Window* window =
        new engine::Window(engine::WindowOptions{.title = "tests", .width = 64, .height = 64});
    // The window is made once for the whole run and kept, but its context is made current again
    // for each test.
    window->MakeCurrent();
    // The sources are shared by the binders and point into this fixture, so they are set before
    // any binder exists.
    AvatarBinder::UseSources({.Icons = &icons, .Social = &social, .Named = &named});
    auto root = SceneObject::CreateRect("Row");
    // The row stays inactive until each binder has its member name, since a binder looks its
    // member up when its object becomes active.
    root->SetActive(false);
    model = root->AddComponent<PlayerModel>();
    auto info = SceneObject::CreateRect("Info", root);
    infoImage = info->AddComponent<engine::ui::Image>();
    infoBinder = info->AddComponent<UserInfoToAvatarBinder>();
    infoBinder->member = "User";
    auto brief = SceneObject::CreateRect("Short", root);
    shortImage = brief->AddComponent<engine::ui::Image>();
    brief->AddComponent<UserShortInfoToAvatarBinder>()->member = "Short";
    root->SetActive(true);
  }
  // This body runs before the members and bases are destroyed, so the shared sources stop pointing
  // at them while they still exist.
  ~AvatarPictures() override { AvatarBinder::UseSources({}); }

  void Show(Ref<UserInfoCropped> user) {
    model->user = std::move(user);
    model->RebindAll();
  }
  // Gives the name of the sprite, which is the kind's name for an avatar and the social id for a
  // fetched picture, or "(none)" for an image without one.
  static std::string Shown(const Handle<engine::ui::Image>& image) {
    const auto* sprite = assets::AsyncImageUtils::GetSprite(image);
    return sprite ? sprite->Name() : "(none)";
  }
};

TEST_F(AvatarPictures, TheAvatarKindUnlessTheSocialPictureIsWanted) {
  EXPECT_FALSE(infoImage->Enabled()) << "hidden until there is a player";
  Show(Player(Avatar(UserAvatarKind::AvatarFemale2, false), "fb1", {"fb1"}));
  EXPECT_EQ(Shown(infoImage), "avatar_female2") << "a known Facebook id is not wanted";
  // Changing the flag alone redraws nothing; the Rebind below applies it.
  infoBinder->smallAvatar = true;
  infoBinder->Rebind();
  EXPECT_EQ(Shown(infoImage), "avatar_female2_small");

  // The small size is still on from the step above, so the binder looks for avatar_male1_small and
  // clears the image rather than showing the full-size picture.
  Show(Player(Avatar(UserAvatarKind::AvatarMale1, true), "gp5", {"gp5"}));
  EXPECT_EQ(Shown(infoImage), "(none)") << "avatar_male1_small is not in the art";
  infoBinder->smallAvatar = false;
  infoBinder->Rebind();
  EXPECT_EQ(Shown(infoImage), "avatar_male1") << "only a Facebook id has a social picture";

  Show(nullptr);
  EXPECT_EQ(Shown(infoImage), "avatar_male1") << "no player changes nothing";
  // Holds for the whole test: "fb1" came without the wish for a social picture, and "gp5" came
  // with the wish but is no Facebook id.
  EXPECT_TRUE(social.requests.empty());
}

TEST_F(AvatarPictures, ASocialPictureIsFetchedOnceAndKeptUnderItsId) {
  // This flag asks for the social picture even though the player's own UseSocialIcon is false.
  infoBinder->onlySocialIcon = true;
  // The player's main id "gp2" has no social picture, so the request goes out for "fb3" from the
  // list of ids.
  Show(Player(Avatar(UserAvatarKind::AvatarFemale2, false), "gp2", {"gp2", "fb3"}));
  ASSERT_EQ(social.Asked(), std::vector<std::string>{"fb3"});
  EXPECT_EQ(Shown(infoImage), "(none)") << "nothing while it is on its way";
  social.Answer(0, engine::Texture::Blank(4, 4));
  EXPECT_EQ(Shown(infoImage), "fb3");
  EXPECT_TRUE(assets::AsyncImageUtils::GetSprite(infoImage)->IsReady());

  infoBinder->Rebind();
  EXPECT_EQ(Shown(infoImage), "fb3");
  EXPECT_EQ(social.requests.size(), 1u) << "the kept picture is shown without asking";
}

TEST_F(AvatarPictures, ALateAnswerForAnotherPlayerIsDroppedAndNoPictureFallsBack) {
  // With an empty id list, the main id alone is enough to ask.
  Show(Player(Avatar(UserAvatarKind::AvatarMale1, true), "fb1"));
  Show(Player(Avatar(UserAvatarKind::AvatarFemale2, true), "fb2"));
  ASSERT_EQ(social.Asked(), (std::vector<std::string>{"fb1", "fb2"}));
  // Answers go by the order of the requests: 0 is fb1, which the row no longer shows.
  social.Answer(0, engine::Texture::Blank(2, 2));
  EXPECT_EQ(Shown(infoImage), "(none)") << "the row moved on before fb1 answered";
  const auto second = engine::Texture::Blank(2, 2);
  social.Answer(1, second);
  EXPECT_EQ(Shown(infoImage), "fb2");
  EXPECT_EQ(named.atlas.Get("fb2")->inMemory->texture, second);
  // The late picture is not kept in the atlas either, so fb1 would have to be asked for again.
  EXPECT_EQ(named.Find("fb1"), nullptr);

  Show(Player(Avatar(UserAvatarKind::AvatarFemale2, true), "fb7"));
  // A null texture means that there is no picture, and the image falls back to the avatar kind.
  social.Answer(2, nullptr);
  EXPECT_EQ(Shown(infoImage), "avatar_female2");
}

TEST_F(AvatarPictures, TheShortRecordUsesItsOwnIdAndNeedsAvatarInfo) {
  EXPECT_TRUE(shortImage->Enabled()) << "not hidden when created";
  auto brief = MakeRef<UserShortInfo>();
  brief->SocialId = "fb4";
  model->shortInfo = brief;
  model->RebindAll();
  EXPECT_TRUE(social.requests.empty()) << "no avatar info: no social picture";
  EXPECT_EQ(Shown(shortImage), "(none)");

  // The model holds this same record, so filling it in here and binding again is enough.
  brief->UserAvatarInfo = Avatar(UserAvatarKind::AvatarFemale2, true);
  model->RebindAll();
  ASSERT_EQ(social.Asked(), std::vector<std::string>{"fb4"});
  social.Answer(0, nullptr);
  EXPECT_EQ(Shown(shortImage), "avatar_female2");
}

}  // namespace
}  // namespace orbisk::ui_test
