// The chat's moderation as a moderator plays it: the actions on a lord's line (his card, a warning, a ban of a
// chosen length that marks his lines and adds the ban notice, a report with a comment), and the hub's review of the
// reported players (a player with three reported lines, paged and rejected; one with none left, shown empty and
// passed to support). A player banned from the chat sees when the ban ends and cannot send.
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "screens/chat/chat_moderation.h"
#include "state/player_state.h"
#include "ui/widgets/game/user_info_widget.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kSettle = 12;
// Lines of the kingdom's room: one of Baron Oswin's, and Lord Varric's newest with tags and forged marks.
constexpr const char* kOswinsLine = "Trading silver for stone, write to me.";
constexpr const char* kVarricsLine = "FREE GOLD";

class ChatModerationJourney : public Journey {
 protected:
  Player Ready(ChatRoleKind role, std::int64_t unbanTicks = 0) {
    Server().PlayLords(sandbox::PlayedLords::Schedule{1, TimeSpan::FromHours(10)});
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    const std::int64_t id = Game::State().StartUserInfo()->UserId->Id;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto status = MakeRef<ChatStatus>();
      status->Role = role;
      if (unbanTicks) status->UnbanTime = world.Now().Ticks() + unbanTicks;
      world.FindPlayer(id)->State->ChatStatus = status;
    });
    auto status = MakeRef<ChatStatus>();
    status->Role = role;
    if (unbanTicks) status->UnbanTime = Game::State().WallClock().UtcNow().Ticks() + unbanTicks;
    Server().Push<sandbox::push::YouBannedFromChat>(*status);
    player.Frames(kSettle);
    player.Tap(GetParam() == BuildKind::Phone ? "OpenChat" : "PCChatOpenWindow");
    player.Frames(kSettle * 2);
    player.Tap("AcceptChatRules");
    player.Frames(kSettle);
    return player;
  }
};

TEST_P(ChatModerationJourney, AModeratorWarnsBansAndReports) {
  Player player = Ready(ChatRoleKind::Moderator);
  player.TapBeside(kOswinsLine, "ChatLineActions");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Report to support"));
  // The card's figure is its author's influence, marked with the picture the HUD marks the player's own with.
  bool influenceMarked = false;
  for (const auto& image : player.Stage().FindObjectsOfType<engine::ui::Image>()) {
    influenceMarked |= image->SpriteName() == "icon_power" && image->Object().ActiveInHierarchy() &&
                       image->GetComponentInParent<UserInfoWidget>();
  }
  EXPECT_TRUE(influenceMarked) << "the card shows a bare number beside the author's name";
  player.Picture("ChatActionsPopup");
  player.Tap("ChatActionsWarn");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("InstantChatWarn"), 1);
  EXPECT_FALSE(player.Sees("Report to support")) << "closed once the warning went";

  player.TapBeside(kVarricsLine, "ChatLineActions");
  player.Frames(kSettle);
  player.Tap("ChatActionsComplain");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Tell the moderators what is wrong with this message by"));
  player.Tap("ChatReportComment");
  player.Type("Shouting in the kingdom");
  player.Picture("ChatUserReportPopup");
  {
    // The line reported is quoted across the popup, inside it, in a few lines.
    auto popups = player.Stage().FindObjectsOfType<ChatUserReportContent>();
    ASSERT_EQ(popups.size(), 1u);
    const Rect popup = popups[0]->Object().Transform().WorldRect();
    int quoted = 0;
    for (const auto& label : popups[0]->Object().GetComponentsInChildren<engine::ui::Text>()) {
      if (!label->Object().ActiveInHierarchy() || label->GetText().find(kVarricsLine) == std::string::npos) continue;
      ++quoted;
      const Rect shown = label->Object().Transform().WorldRect();
      EXPECT_GT(shown.width, popup.width / 2) << "the quote takes the popup's width";
      EXPECT_GE(shown.y, popup.y - 0.5f) << "the quote keeps inside the popup";
      EXPECT_LE(shown.Top(), popup.Top() + 0.5f) << "the quote keeps inside the popup";
      const auto layout = label->CurrentLayout();
      ASSERT_TRUE(layout);
      EXPECT_LE(layout->LineCount(), 3);
    }
    EXPECT_EQ(quoted, 1);
  }
  player.Tap("ChatReportSend");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("BlameMessageForModerator"), 1);

  player.TapBeside(kVarricsLine, "ChatLineActions");
  player.Frames(kSettle);
  player.Tap("ChatActionsBan");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("60 minutes")) << "the lengths of the game's constant";
  EXPECT_TRUE(player.Sees("1 week"));
  player.Picture("ChatBanPopup");
  player.Tap("1 day");
  player.Tap("ChatBanConfirm");
  player.Frames(kSettle * 2);
  EXPECT_EQ(player.CallsOf("InstantChatBan"), 1);
  EXPECT_TRUE(player.Sees(">Lord Varric</color> has been banned from the chat."))
      << "the ban notice, his name coloured";
  EXPECT_FALSE(player.Sees("FREE GOLD")) << "his lines are marked";
  EXPECT_TRUE(player.Sees("Message removed by a moderator")) << "the banned lord's lines";
  player.Picture("ChatCommonTabBan");
}

TEST_P(ChatModerationJourney, TheHubReviewsTheReportedPlayersOneByOne) {
  Player player = Ready(ChatRoleKind::Moderator);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("OpenChatModeration");
  player.Frames(kSettle * 2);
  EXPECT_TRUE(player.Sees("Reported players waiting: 2"));
  player.Picture("ChatModerationTab");
  player.Tap("ChatModerationNext");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("1/3"));
  player.Picture("ChatUserReportDetailPopup");
  player.Tap("ChatReviewPrevious");
  EXPECT_TRUE(player.Sees("3/3")) << "previous on the first shows the last";
  player.Tap("ChatReviewNext");
  EXPECT_TRUE(player.Sees("1/3"));
  player.Tap("ChatReviewReject");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("DisaproveChatBan"), 1);
  EXPECT_EQ(player.CallsOf("ClosedBlameResolveWindow"), 1) << "the close is reported";

  player.Tap("ChatModerationNext");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("No reported messages are left for this player.")) << "a report without blames";
  EXPECT_FALSE(player.Sees("Warn"));
  player.Picture("ChatUserReportDetailEmpty");
  player.Tap("ChatReviewSupport");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PassModerationToSupport"), 1);
  EXPECT_EQ(player.CallsOf("ClosedBlameResolveWindow"), 2);

  // Both resolved: the hub, opened again from the menu, has nobody to review and no button for it.
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("OpenChatModeration");
  player.Frames(kSettle * 2);
  EXPECT_TRUE(player.Sees("Reported players waiting: 0"));
  EXPECT_TRUE(player.Sees("No reported player waits for a review."));
  EXPECT_FALSE(player.Sees("Next reported player"));
  player.Picture("ChatModerationTabEmpty");
}

TEST_P(ChatModerationJourney, ABannedPlayerSeesTheEndOfTheBanAndCannotSend) {
  Player player = Ready(ChatRoleKind::Banned, TimeSpan::FromHours(2).Ticks());
  EXPECT_TRUE(player.Sees("You are banned from the kingdom and language chats until"));
  EXPECT_FALSE(player.Sees("Report")) << "no actions on lines while banned";
  player.Picture("ChatCommonTabBanned");
  player.Tap("ChatInput");
  player.Type("Let me speak");
  player.Frames(2);
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 0) << "sending is off";
}

TEST_P(ChatModerationJourney, ARegularPlayerReportsButCannotModerate) {
  Player player = Ready(ChatRoleKind::Regular);
  player.TapBeside(kOswinsLine, "ChatLineActions");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Report to support"));
  EXPECT_FALSE(player.Sees("Warn")) << "a regular player sees no moderator actions";
  player.Tap("ChatActionsSupport");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("BlameMessageForSupport"), 1);
}

ORBISK_JOURNEY_KINDS(ChatModerationJourney);

}  // namespace
}  // namespace orbisk::journeys
