// The chat, moderation, private mail and news against the sandbox: ready once the start-up queue has run after the
// login, and fed by the sandbox's echo of what the player posts.
#include <gtest/gtest.h>

#include <memory>

#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_fixture.h"
#include "state/player_state.h"
#include "support/state_stage.h"

namespace orbisk {
namespace {

struct SocialSandbox : sandbox::testing::SandboxTest, testing::GameStage {
  std::unique_ptr<PlayerState> state;

  ~SocialSandbox() override { game.Terminate(); }

  void LoadAndStart() {
    ASSERT_TRUE(SignIn());
    const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
    ASSERT_TRUE(snapshot);
    state = std::make_unique<PlayerState>(
        game.Lifetime(), PlayerState::Services{.Routines = routines,
                                               .Now = [] { return LocalTicks(0); },
                                               .Rpc = [this]() -> ActionServiceClient* { return client.get(); }});
    state->Load(snapshot, client->Notifications());
    routines.StartRoutine(state->Schedule().Initialize());
  }
  bool StepUntil(const std::function<bool()>& done) {
    return PumpUntil([&] {
      stage.Step(0.02f);
      return done();
    });
  }
};

TEST_F(SocialSandbox, TheManagersAreReadyAtLoginAndShowWhatThePlayerPosts) {
  LoadAndStart();
  ASSERT_TRUE(StepUntil([&] { return state->Schedule().AllInitialized(); }));
  EXPECT_TRUE(state->ModerationManager().IsInited());
  EXPECT_TRUE(state->ChatManager().IsInited());
  EXPECT_TRUE(state->MailContactsManager().IsInited());
  EXPECT_TRUE(state->SocialManager().IsInited());
  EXPECT_EQ(state->SocialManager().GetUnreadNews().size(), 3u) << "the sandbox's three news items";

  int activeChanges = 0;
  state->ChatManager().ListenActiveChat(game.Lifetime(), [&] { ++activeChanges; });
  Await(state->ChatManager().PostMessageToActiveChat("<b>hello</b>"));
  // The room already holds the lords' lines; the player's own comes with the push of the post.
  const auto own = [&]() -> const ClientChatMessageEntry* {
    for (const auto& line : state->ChatManager().GetKingdomChatMessages())
      if (line && state->IsPlayer(line->UserId())) return line.Get();
    return nullptr;
  };
  ASSERT_TRUE(StepUntil([&] { return own() != nullptr; }));
  EXPECT_EQ(own()->Text(), "<b>hello</b>");
  EXPECT_EQ(own()->GetMessageText().Markup(), RichText::Plain("<b>hello</b>").Markup())
      << "a player's text stays literal";
  EXPECT_GE(activeChanges, 1);

  // Lady Isolde, one of the lords, has written first, and answers what the player writes to her.
  auto& mail = state->MailContactsManager();
  ASSERT_TRUE(StepUntil([&] { return !mail.GetConversations().empty(); }));
  EXPECT_EQ(mail.UnreadPrivateMessagesCount(), 1) << "her last letter waits";
  auto lady = MakeRef<UserId>();
  lady->Id = sandbox::PlayedLords::kFirstLord + 1;
  auto ack = Await(mail.PostPrivateChatMessage(lady, "hi"));
  ASSERT_TRUE(ack && ack->Result);
  ASSERT_TRUE(StepUntil([&] { return mail.GetConversations().front()->Messages.size() == 4u; }));
  EXPECT_EQ(mail.UnreadPrivateMessagesCount(), 2) << "her answer is unread, the player's own message is not";

  auto stranger = MakeRef<UserId>();
  stranger->Id = 987654;
  ack = Await(mail.PostPrivateChatMessage(stranger, "hi"));
  ASSERT_TRUE(ack);
  EXPECT_FALSE(ack->Result) << "nobody the sandbox knows";

  PrivateMailNotification answer;
  answer.FromUserId = stranger;
  answer.ToUserId = state->StartUserInfo()->UserId;
  answer.FromUserName = std::string("Morwen");
  answer.Text = std::string("hello back");
  server->Push<sandbox::push::PrivateMailReceived>(answer);
  ASSERT_TRUE(StepUntil([&] { return mail.UnreadPrivateMessagesCount() == 3; }));
  EXPECT_EQ(mail.GetConversations().size(), 3u) << "a conversation of its own, beside the two lords'";
}

}  // namespace
}  // namespace orbisk
