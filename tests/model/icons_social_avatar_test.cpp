// A player's social picture: which id is asked for, and which answers reach the caller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "icons_fake_sprites.h"
#include "model/icons/icon_preloader.h"
#include "support/held_social_textures.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Builds a fresh record on each call, with the main id and the listed ids set apart, because the
// choice between them is what the tests vary.
Ref<UserInfoCropped> Player(std::string socialId, std::vector<std::string> socialIds) {
  auto user = MakeRef<UserInfoCropped>();
  user->SocialId = std::move(socialId);
  user->SocialIds = std::move(socialIds);
  return user;
}

struct SocialAvatars : ::testing::Test {
  // The window is created once for the whole process and never deleted, so the drawing context
  // outlasts every test in this fixture.
  SocialAvatars() {
    // Textures need a drawing context.
    static engine::Window* window =
        new engine::Window(engine::WindowOptions{.title = "tests", .width = 64, .height = 64});
    (void)window;
  }
  // Ends the requests' lifetime before the members go: the callback holds this fixture and writes
  // to shown.
  ~SocialAvatars() override { owner.Terminate(); }

  LogCapture log;
  test::FakeSprites sprites;
  test::HeldSocialTextures social;
  // The preloader refers to the two fakes above it, so they have to be declared first.
  IconPreloader icons{sprites, nullptr, &social};
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal(), "Row");
  std::vector<engine::Sprite> shown;
  void Load(const Ref<UserInfoCropped>& user) {
    icons.LoadSocialAvatar(owner.Lifetime(), user, [this](const engine::Sprite& sprite) { shown.push_back(sprite); });
  }
};

TEST_F(SocialAvatars, OnlyAFacebookIdIsAskedForAndTheListsOneComesFirst) {
  struct Case {
    const char* what;
    Ref<UserInfoCropped> user;
    std::vector<std::string> asked;
  };
  // With gp2 as the main id and gp2, fb3, fb4 listed, fb3 is asked for: the first listed Facebook
  // id wins. The main id is used only when the list offers none, and it must itself start with fb.
  const Case cases[] = {
      {"main id", Player("fb1", {}), {"fb1"}},
      {"listed id over another main id", Player("gp2", {"gp2", "fb3", "fb4"}), {"fb3"}},
      {"listed id over a main Facebook id", Player("fb5", {"fb6"}), {"fb6"}},
      {"another network", Player("gp7", {"gp7", "vkwebgl_8"}), {}},
      {"no id", Player("", {}), {}},
      {"no player", nullptr, {}},
  };
  for (const auto& [what, user, asked] : cases) {
    // Each case must see its own request only.
    social.requests.clear();
    Load(user);
    EXPECT_EQ(social.Asked(), asked) << what;
  }
  EXPECT_TRUE(sprites.Asked.empty()) << "a social picture is never a bundle sprite";
}

TEST_F(SocialAvatars, TheAnswerForThePlayersIdBecomesASpriteOfTheWholeTexture) {
  const auto user = Player("gp2", {"fb3"});
  Load(user);
  const auto texture = engine::Texture::Blank(6, 4);
  EXPECT_TRUE(Same(social.requests.at(0).owner, owner.Lifetime())) << "the answer belongs to the caller";
  social.Answer(0, texture);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].texture, texture);
  EXPECT_FLOAT_EQ(shown[0].size.x, 6);
  EXPECT_FLOAT_EQ(shown[0].size.y, 4);
  // A width and height of 1 in texture coordinates cover the full 6 by 4 texture.
  EXPECT_FLOAT_EQ(shown[0].uv.width, 1);
  EXPECT_FLOAT_EQ(shown[0].uv.height, 1);
}

TEST_F(SocialAvatars, OtherAnswersCallNothing) {
  const auto user = Player("fb1", {});
  for (int i = 0; i < 3; ++i) Load(user);
  social.Answer(0, engine::Texture::Blank(2, 2), "fb9");  // another id
  social.Answer(1, nullptr);                              // no picture
  // The id is compared when the answer arrives: the request was for fb1, but the record now says
  // fb2, so the picture is dropped.
  user->SocialId = "fb2";                                 // the record moved on before the answer came
  social.Answer(2, engine::Texture::Blank(2, 2));
  EXPECT_TRUE(shown.empty());

  IconPreloader withoutSocial{sprites};
  withoutSocial.LoadSocialAvatar(Lifetime::Eternal(), user, [this](const engine::Sprite& s) { shown.push_back(s); });
  // Still the three requests from the loop, so the preloader without a social source sent none.
  EXPECT_EQ(social.requests.size(), 3u);
}

}  // namespace
}  // namespace orbisk
