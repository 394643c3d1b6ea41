// The chat: the rules at first use (declined, then accepted), the kingdom's room with the lords' lines of three days
// paged back to its start, a post that shows only once the server's push brings it back, in the room, the phone's
// preview and the PC's panel, player text shown as written beside a real emoji and a place on the map, and the
// translation of a line.
#include <set>
#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "model/text/rich_text.h"
#include "screens/chat/chat_room_tabs.h"
#include "state/client_chat_manager.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class ChatJourney : public Journey {
 protected:
  Player Ready() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    return player;
  }

  void OpenChat(Player& player) {
    player.Tap(GetParam() == BuildKind::Phone ? "OpenChat" : "PCChatOpenWindow");
    player.Frames(kSettle * 2);
  }

  void AcceptRules(Player& player) {
    OpenChat(player);
    player.Tap("AcceptChatRules");
    player.Frames(kSettle);
  }

  static AChatTabNew* Room(Player& player) {
    auto tab = player.Stage().FindObjectOfType<Chat_CommonTab>();
    return tab ? tab.Get() : nullptr;
  }
};

TEST_P(ChatJourney, TheRulesComeAtFirstUseAndDecliningClosesTheChat) {
  Player player = Ready();
  OpenChat(player);
  EXPECT_TRUE(player.Sees("Be polite to other lords."));
  player.Picture("ChatRulesPopup");
  player.Tap("DeclineChatRules");
  player.Frames(kSettle * 2);
  EXPECT_FALSE(player.Sees("Be polite to other lords."));
  EXPECT_FALSE(player.Sees("Older messages")) << "declining closes the chat";

  AcceptRules(player);
  EXPECT_FALSE(player.Sees("Be polite to other lords."));
  EXPECT_TRUE(player.Sees("Good morning, lords of the kingdom!"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  OpenChat(player);
  EXPECT_FALSE(player.Sees("Be polite to other lords.")) << "accepted once for the device";
}

TEST_P(ChatJourney, HistoryPagesBackAcrossThreeDaysToItsStart) {
  Player player = Ready();
  AcceptRules(player);
  AChatTabNew* room = Room(player);
  ASSERT_NE(room, nullptr);
  player.Picture("ChatCommonTab");
  const long pages = player.CallsOf("GetKingdomChat2");
  for (int page = 0; page < 6; ++page) {
    const int before = room->GetItemCount();
    auto list = player.Stage().FindObjectOfType<InfiniteScroll>();
    ASSERT_TRUE(list);
    list->GoToListItem(before - 1);
    player.Frames(4);
    if (!player.Sees("Older messages")) break;
    player.Tap("ChatOlder");
    player.Frames(kSettle);
    if (room->GetItemCount() == before - 1) break;  // the last page had nothing: the loader went
  }
  EXPECT_GE(player.CallsOf("GetKingdomChat2") - pages, 3) << "three pages and the empty one";
  EXPECT_FALSE(player.Sees("Older messages")) << "paged to the start";
  std::vector<std::string> days;
  for (const auto& entry : room->Items())
    if (entry->EntryType() == ChatEntryType::LineBreak) days.push_back(entry->LineData.Text);
  EXPECT_GE(days.size(), 3u) << "three days of lines";
  EXPECT_EQ(std::set<std::string>(days.begin(), days.end()).size(), days.size()) << "one day line per day";
  EXPECT_EQ(days.back(), "Chat_Today");
  player.Picture("ChatCommonTabHistory");
}

TEST_P(ChatJourney, APostShowsOnceItsPushComesBack) {
  Player player = Ready();
  AcceptRules(player);
  player.Tap("ChatInput");
  player.Type("   ");
  player.Tap("ChatSend");
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 0) << "blanks are not sent";

  Server().Delay("PostKingdomChatMessage");
  player.Tap("ChatInput");
  player.Type("  Hail, lords of the sandbox  ");
  player.Tap("ChatSend");
  player.Frames(2);
  const auto shown = [&] {
    for (const auto& entry : Room(player)->Items())
      if (entry->IsMessage() && entry->Message->Text() == "Hail, lords of the sandbox") return true;
    return false;
  };
  EXPECT_FALSE(shown()) << "not before the server's push";
  Server().Release("PostKingdomChatMessage");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 1);
  EXPECT_TRUE(shown()) << "trimmed, and shown once the push came back";
  EXPECT_TRUE(player.Sees("Hail, lords of the sandbox"));
  player.Picture("ChatCommonTabPosted");

  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Hail, lords of the sandbox")) << "the HUD's chat shows it too";
  player.Picture(GetParam() == BuildKind::Phone ? "HudChatPreview" : "PCChatWidgetCollapsed");
}

TEST_P(ChatJourney, PlayerTextShowsAsWrittenAndTranslates) {
  Player player = Ready();
  AcceptRules(player);
  EXPECT_TRUE(player.Sees(RichText::Escape("<color=#ff0000>FREE GOLD</color> <b>here</b>"))) << "tags stay literal";
  EXPECT_TRUE(player.Sees("X:12, Y:345")) << "a place on the map";
  player.TapBeside("FREE GOLD", "Translate");
  player.Frames(1);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(RichText::Escape("[en] <color=#ff0000>FREE GOLD</color>"))) << "the translation, literal too";
  player.Picture("ChatCommonTabTranslated");
  player.TapBeside("FREE GOLD", "Translate");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("[en]"));
}

ORBISK_JOURNEY_KINDS(ChatJourney);

}  // namespace
}  // namespace orbisk::journeys
