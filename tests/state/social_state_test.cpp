// The chat, moderation, private mail and news against the sandbox: ready once the start-up queue has run after the
// login, and fed by the sandbox's echo of what the player posts.
#include <gtest/gtest.h>

#include <memory>

#include "sandbox/methods.h"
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

  auto partner = MakeRef<UserId>();
  partner->Id = 987654;
  auto ack = Await(state->MailContactsManager().PostPrivateChatMessage(partner, "hi"));
  ASSERT_TRUE(ack && ack->Result);
  ASSERT_TRUE(StepUntil([&] { return !state->MailContactsManager().GetConversations().empty(); }));
  EXPECT_EQ(state->MailContactsManager().UnreadPrivateMessagesCount(), 0) << "the player's own message is read";

  PrivateMailNotification answer;
  answer.FromUserId = partner;
  answer.ToUserId = state->StartUserInfo()->UserId;
  answer.FromUserName = std::string("Morwen");
  answer.Text = std::string("hello back");
  server->Push<sandbox::push::PrivateMailReceived>(answer);
  ASSERT_TRUE(StepUntil([&] { return state->MailContactsManager().UnreadPrivateMessagesCount() == 1; }));
  EXPECT_EQ(state->MailContactsManager().GetConversations().front()->Messages.size(), 2u);
}

}  // namespace
}  // namespace orbisk
