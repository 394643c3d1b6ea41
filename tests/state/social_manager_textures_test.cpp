// Social pictures of the social manager as textures: which pictures are usable, and whose answers run.
#include "state/social_manager_textures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "protocol/messages.h"
#include "state/recording_ui.h"
#include "state/scripted_rpc.h"
#include "state/social_manager.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// A network account whose pictures the test sets; every call answers at once.
struct PictureProvider final : ISocialProvider {
  std::shared_ptr<const SocialPicture> picture;
  template <class T>
  static SocialTask<T> Done(T value) {
    auto task = PromiseTask<T>::Create();
    task->Resolve(std::move(value));
    return task;
  }
  bool IsLoggedIn() const override { return true; }
  void Init(const Lifetime&) override {}
  SocialTask<bool> LogIn() override { return Done(true); }
  SocialTask<bool> LogOut() override { return Done(true); }
  SocialTask<Ref<BoolAck>> Link() override { return Done(MakeRef<BoolAck>()); }
  SocialTask<bool> Unlink() override { return Done(true); }
  SocialTask<Ref<RegistrationResponse>> GetLoginToken() override { return Done(MakeRef<RegistrationResponse>()); }
  SocialTask<std::shared_ptr<const SocialPicture>> GetSocialAvatar(const std::string&) override {
    return Done(picture);
  }
  SocialTask<Ref<LinkedUserResponse>> CheckLinkedAccount() override { return Done(MakeRef<LinkedUserResponse>()); }
};

struct SocialTextures : ::testing::Test {
  SocialTextures() {
    // Textures need a drawing context.
    static engine::Window* window =
        new engine::Window(engine::WindowOptions{.title = "tests", .width = 64, .height = 64});
    (void)window;
  }
  ~SocialTextures() override { game.Terminate(); }

  // What each answer delivered: the id and the texture's size, or "none".
  std::vector<std::string> Ask(const std::string& id, const Lifetime& owner) {
    std::vector<std::string> answers;
    textures.GetSocialTexture2D(
        owner, id, [&](const std::shared_ptr<engine::Texture>& texture, const std::string& answered) {
          answers.push_back(
              answered +
              (texture ? " " + std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) : " none"));
        });
    return answers;
  }

  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ScriptedRpc rpc;
  RecordingUi ui;
  PictureProvider network;
  SocialManager social{game.Lifetime(),
                       {.Rpc = [this] { return &rpc; },
                        .Ui = ui,
                        .ProviderOf = [this](SocialLinkKind kind) -> ISocialProvider* {
                          return kind == SocialLinkKind::FB ? &network : nullptr;
                        }}};
  SocialManagerTextures textures{social};
};

TEST_F(SocialTextures, PicturesOfTheirOwnSizeBecomeTexturesAndOthersNone) {
  struct Case {
    const char* id;
    std::shared_ptr<const SocialPicture> picture;
    std::string expected;
  };
  const Case cases[] = {
      {"fb1", std::make_shared<const SocialPicture>(SocialPicture{3, 2, std::string(24, '\x7f')}), "fb1 3x2"},
      {"fb2", nullptr, "fb2 none"},
      {"fb3", std::make_shared<const SocialPicture>(SocialPicture{3, 2, std::string(23, '\0')}), "fb3 none"},
      {"fb4", std::make_shared<const SocialPicture>(SocialPicture{0, 0, {}}), "fb4 none"},
      {"fb5", std::make_shared<const SocialPicture>(SocialPicture{-2, -3, std::string(24, '\0')}), "fb5 none"},
  };
  for (const auto& [id, picture, expected] : cases) {
    network.picture = picture;
    EXPECT_EQ(Ask(id, game.Lifetime()), std::vector<std::string>{expected}) << id;
  }
  EXPECT_EQ(log.Warnings().size(), 3u) << "each unusable picture is told";
}

TEST_F(SocialTextures, AnEndedOwnerAndAnUnservedNetworkHearNothing) {
  network.picture = std::make_shared<const SocialPicture>(SocialPicture{1, 1, std::string(4, '\0')});
  auto row = Lifetimes::Define(game.Lifetime(), "Row");
  row.Terminate();
  EXPECT_TRUE(Ask("fb1", row.Lifetime()).empty());
  EXPECT_TRUE(Ask("gp1", game.Lifetime()).empty());
}

}  // namespace
}  // namespace orbisk
