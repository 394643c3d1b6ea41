// The social accounts over a provider that the test scripts, and the news over scripted replies.
#include "state/social_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "state/recording_ui.h"
#include "state/scripted_rpc.h"
#include "state/social_records.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using testing::Ack;

// The task is resolved before it is returned, so a manager waiting on the provider can go on
// without frames or a dispatcher.
template <class T>
SocialTask<T> Done(T value) {
  auto task = PromiseTask<T>::Create();
  task->Resolve(std::move(value));
  return task;
}

// Notes the calls that the tests compare in order. Its flags choose the outcome of each log-in and
// log-out, and loggedIn follows that outcome as a real session would.
struct ScriptedProvider final : ISocialProvider {
  bool loggedIn = false;
  bool logInSucceeds = true;
  bool logOutSucceeds = true;
  Ref<LinkedUserResponse> linked;
  std::vector<std::string> calls;
  std::shared_ptr<const SocialPicture> picture;

  bool IsLoggedIn() const override { return loggedIn; }
  void Init(const Lifetime&) override {}
  SocialTask<bool> LogIn() override {
    calls.push_back("log in");
    loggedIn = logInSucceeds;
    return Done(logInSucceeds);
  }
  SocialTask<bool> LogOut() override {
    calls.push_back("log out");
    // A failed log-out leaves the session as it was.
    if (logOutSucceeds) loggedIn = false;
    return Done(logOutSucceeds);
  }
  SocialTask<Ref<BoolAck>> Link() override {
    calls.push_back("link");
    return Done(Ack(true));
  }
  SocialTask<bool> Unlink() override { return Done(true); }
  SocialTask<Ref<RegistrationResponse>> GetLoginToken() override { return Done(MakeRef<RegistrationResponse>()); }
  SocialTask<std::shared_ptr<const SocialPicture>> GetSocialAvatar(const std::string&) override {
    calls.push_back("avatar");
    return Done(picture);
  }
  SocialTask<Ref<LinkedUserResponse>> CheckLinkedAccount() override {
    calls.push_back("check");
    // Without a scripted account the reply is an empty response and not null, so the manager reads
    // it as nobody linked.
    return Done(linked ? linked : MakeRef<LinkedUserResponse>());
  }
};

struct SocialAccounts : ::testing::Test {
  SocialAccounts() {
    player->UserId = MakeRef<UserId>();
    player->UserId->Id = 1;
  }
  ~SocialAccounts() override { game.Terminate(); }

  // The finished task's value; none while it waits.
  template <class T>
  static std::optional<T> Value(const SocialTask<T>& task) {
    // A missing task and one still waiting both give no value, so comparing the result with true
    // or false also proves that the task finished.
    return task && task->Finished() ? std::optional<T>(task->Result()) : std::nullopt;
  }

  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ScriptedRpc rpc;
  RecordingUi ui;
  ScriptedProvider network;
  Ref<UserInfoCropped> player = MakeRef<UserInfoCropped>();
  // Declared last because its services refer to the members above: they are built before it and
  // destroyed after it.
  SocialManager social{game.Lifetime(),
                       {.Rpc = [this] { return &rpc; },
                        .Ui = ui,
                        .ProviderOf = [this](SocialLinkKind kind) -> ISocialProvider* {
                          // Only FB has a provider, so any other kind takes the path for a service
                          // that is not available.
                          return kind == SocialLinkKind::FB ? &network : nullptr;
                        },
                        .Player = [this] { return player; }}};
};

TEST(SocialLinkKinds, PrefixesTestsAndIcons) {
  using enum SocialLinkKind;
  // The underscore belongs to the prefix, which keeps "palv_" from matching an id that begins with
  // "palvwebgl_". An id of digits alone has no kind.
  const std::vector<std::pair<std::string, std::optional<SocialLinkKind>>> ids = {{"fb123", FB},
                                                                                  {"ok_77", Ok},
                                                                                  {"palvwebgl_5", Selvane},
                                                                                  {"palv_5", Cindral},
                                                                                  {"gp9", GooglePlayService},
                                                                                  {"vkwebgl_3", Vk},
                                                                                  {"12345", std::nullopt}};
  for (const auto& [id, kind] : ids) EXPECT_EQ(SocialLinkKindEx::GetSocialLinkKind(id), kind) << id;
  EXPECT_EQ(SocialLinkKindEx::GetSocialPrefix(FB), "fb");
  EXPECT_EQ(SocialLinkKindEx::GetSocialPrefix(Ok), "ok_");
  EXPECT_EQ(SocialLinkKindEx::GetSocialPrefix(static_cast<SocialLinkKind>(9)), "");
  // The icon's name is the kind's name in lower case, with underscores between its words.
  EXPECT_EQ(SocialLinkKindEx::GetIconName(GooglePlayService), "account_google_play_service");
  EXPECT_EQ(SocialLinkKindEx::GetIconName(FB), "account_fb");
}

// Login and link give a null task for such a kind, which a caller has to test for. The linking
// process instead gives a finished task with a negative answer.
TEST_F(SocialAccounts, KindsWithoutAProviderGiveNoTask) {
  EXPECT_FALSE(social.LoginService(SocialLinkKind::Vk));
  EXPECT_FALSE(social.LinkService(SocialLinkKind::Ok));
  EXPECT_EQ(Value(social.StartLinkingProcess(SocialLinkKind::Ok)).value()->Result, false)
      << "a link that cannot start still answers";
}

TEST_F(SocialAccounts, LoggingInAgainLogsOutFirstAndAFailedLogOutAnswersFalse) {
  network.loggedIn = true;
  EXPECT_EQ(Value(social.LoginService(SocialLinkKind::FB)), true);
  EXPECT_EQ(network.calls, (std::vector<std::string>{"log out", "log in"}));
  // The log-in above left the provider logged in, so this second try also begins with a log-out.
  // When that fails, no log-in is attempted.
  network.logOutSucceeds = false;
  network.calls.clear();
  EXPECT_EQ(Value(social.LoginService(SocialLinkKind::FB)), false);
  EXPECT_EQ(network.calls, std::vector<std::string>{"log out"});
}

// The provider starts logged out, so both ways of linking must log in first, and both stop there.
TEST_F(SocialAccounts, AFailedLogInResolvesTheLinkAsFailedAndShowsItsErrorOnce) {
  network.logInSucceeds = false;
  auto linked = Value(social.LinkService(SocialLinkKind::FB));
  ASSERT_TRUE(linked);
  EXPECT_FALSE((*linked)->Result);
  EXPECT_EQ(ui.errors, std::vector<ErrorMessageId>{ErrorMessageId::InvalidRequest});

  ui.errors.clear();
  linked = Value(social.StartLinkingProcess(SocialLinkKind::FB));
  ASSERT_TRUE(linked);
  EXPECT_EQ((*linked)->ErrorMessageId, ErrorMessageId::InvalidRequest);
  // The linking process must report the failure only once, even though it passes through several
  // steps.
  EXPECT_EQ(ui.errors, std::vector<ErrorMessageId>{ErrorMessageId::InvalidRequest});
}

// The fixture's player has id 1, so an account held by user 2 is a conflict, while one held by
// user 1 is not.
TEST_F(SocialAccounts, AnAccountLinkedElsewhereOpensTheConflictInsteadOfLinking) {
  network.loggedIn = true;
  network.linked = MakeRef<LinkedUserResponse>();
  network.linked->Result = Ack(true);
  network.linked->LinkedUser = MakeRef<LinkedUser>();
  network.linked->LinkedUser->UserId = MakeRef<UserId>();
  network.linked->LinkedUser->UserId->Id = 2;
  auto task = social.StartLinkingProcess(SocialLinkKind::FB);
  EXPECT_EQ(ui.conflicts, 1);
  // The provider is already logged in, so the check comes first, and a conflict found there keeps
  // the link from being called.
  EXPECT_EQ(network.calls, std::vector<std::string>{"check"});
  EXPECT_FALSE(task->Finished()) << "the popup goes on from here";

  // The provider answers with this same object, so changing the id here changes its next reply.
  network.linked->LinkedUser->UserId->Id = 1;
  network.calls.clear();
  EXPECT_EQ(Value(social.StartLinkingProcess(SocialLinkKind::FB)).value()->Result, true);
  EXPECT_EQ(network.calls, (std::vector<std::string>{"check", "link"})) << "linked to this very player";
}

// The server is asked first, and the provider is logged out only after a positive answer. A
// refusal therefore leaves the player with a working session.
TEST_F(SocialAccounts, AFailedUnlinkKeepsTheProviderLoggedIn) {
  network.loggedIn = true;
  auto task = social.UnlinkService(SocialLinkKind::FB);
  // The kind travels as a plain number, which is 2 for FB.
  EXPECT_EQ(rpc.Request<RemoveSocialAccountRequest>()->SocialLinkKind, 2);
  rpc.Reply(Ack(false, ErrorMessageId::InvalidRequest));
  EXPECT_FALSE(Value(task).value()->Result);
  EXPECT_TRUE(network.loggedIn);
  task = social.UnlinkService(SocialLinkKind::FB);
  rpc.Reply(Ack(true));
  EXPECT_FALSE(network.loggedIn);
}

// The manager keeps no copy of the player: it writes the pushed ids into the object its Player
// service returns, so the fixture's own player shows the change.
TEST_F(SocialAccounts, SocialIdsFromThePushAndTheLinkedTests) {
  player->SocialId = "fb42";
  EXPECT_TRUE(social.IsFacebookLinked()) << "the main id counts without a list";
  EXPECT_FALSE(social.IsGooglePlayLinked());
  int fired = 0;
  social.ListenSocialIdChanged(game.Lifetime(), [&](const Ref<SocialIdList>&) { ++fired; });
  auto list = MakeRef<SocialIdList>();
  list->SocialIds = {"gp7", "fb9"};
  social.SocialIdChanged(list);
  EXPECT_EQ(player->SocialIds, (std::vector<std::string>{"gp7", "fb9"}));
  // The main id moves from "fb42" to the pushed FB id, although "gp7" comes first in the list.
  EXPECT_EQ(player->SocialId, "fb9");
  EXPECT_TRUE(social.IsGooglePlayLinked());
  EXPECT_EQ(fired, 1);
}

// The provider has no picture, and that answer is remembered too. The second call for "fb5" is
// answered from the cache, so the provider is asked once.
TEST_F(SocialAccounts, AnEmptyAvatarIsCachedLikeAnyOther) {
  std::vector<std::string> answered;
  auto handler = [&](const SocialManager::Avatar& picture, const std::string& id) {
    answered.push_back(id + (picture ? " picture" : " none"));
  };
  social.GetSocialTexture2D("fb5", handler);
  social.GetSocialTexture2D("fb5", handler);
  // An id without a known prefix leads to no provider, and its handler is not called.
  social.GetSocialTexture2D("12345", handler);
  EXPECT_EQ(answered, (std::vector<std::string>{"fb5 none", "fb5 none"}));
  EXPECT_EQ(network.calls, std::vector<std::string>{"avatar"});
}

TEST_F(SocialAccounts, NewsReadMarksComeWithTheNextList) {
  int lists = 0;
  social.ListenNewsListChanged(game.Lifetime(), [&](const Ref<NewsList>&) { ++lists; });
  auto updated = social.UpdateNews();
  auto news = MakeRef<NewsList>();
  // Entry 1 is unread and entry 2 is read, so the unread list holds just entry 1.
  for (bool read : {false, true}) {
    news->Messages.push_back(MakeRef<NewsEntry>());
    news->Messages.back()->NewsId = read ? 2 : 1;
    news->Messages.back()->IsRead = read;
  }
  rpc.Reply(news);
  EXPECT_EQ(Value(updated), true);
  EXPECT_EQ(lists, 1);
  social.ReadNewsEntry(social.GetUnreadNews().front());
  // The scripted client lists only calls that are still open. The request for the news left the
  // list when it was answered, so the read mark stands alone.
  EXPECT_EQ(rpc.Sent(), std::vector<std::string>{"NewsRead"});
  EXPECT_EQ(rpc.Request<NewsId>()->Id, 1);
  // Marking an entry only sends the request. The local flag keeps its old value, so the entry
  // still counts as unread.
  EXPECT_EQ(social.GetUnreadNews().size(), 1u) << "unchanged until the next list";
}

}  // namespace
}  // namespace orbisk
