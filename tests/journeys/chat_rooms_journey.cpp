// The chat's rooms beyond the kingdom's: the alliance room, which a chat ban does not silence and which follows the
// player from one alliance to another; the language room, rebuilt when the game's language changes; and the PC's
// panel, which folds open and shut and sends a held Enter once.
#include <functional>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "sandbox/alliance_book.h"
#include "sandbox/starter_city.h"
#include "screens/chat/chat_room_tabs.h"
#include "screens/chat/chat_widgets.h"
#include "state/client_chat_manager.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

// Frames let pass after an action before its result is read. Slower steps take multiples: 24 after
// the chat opens or a room is chosen, 36 after the PC panel folds.
constexpr int kSettle = 12;

// The parameter is the build kind, so a test body runs against the phone's or the PC's interface;
// the helpers hide where the two differ.
class ChatRoomsJourney : public Journey {
 protected:
  // Signs in and waits for the schedule before anything reads the game's state. The chat is left
  // closed, so a test can first change the server's side, as with a ban or an alliance.
  Player Ready() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    return player;
  }

  // May be called several times in one test: the rules are accepted only when their text is on
  // screen, so a later opening does not look for a button that is no longer shown.
  void OpenChat(Player& player) {
    player.Tap(GetParam() == BuildKind::Phone ? "OpenChat" : "PCChatOpenWindow");
    player.Frames(kSettle * 2);
    if (player.Sees("Be polite to other lords.")) {
      player.Tap("AcceptChatRules");
      player.Frames(kSettle);
    }
  }

  // The player made a rookie of `alliance` (Silver Oaks when null), as its chief would make them, after leaving the
  // alliance they are in.
  void Join(Player& player, std::function<sandbox::AllianceBook::Alliance&(sandbox::SandboxWorld&)> alliance = {}) {
    // Leaving and joining are two server steps with frames between them, so the client can take in
    // the departure before the new membership arrives. A player without an alliance returns early,
    // and only the joining below takes effect.
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      auto& book = world.Alliances();
      if (!book.OfMember(self.Account.Id)) return;
      book.RemoveMember(self.Account.Id);
      sandbox::AllianceBook::SetStanding(self, nullptr, AllianceMemberRank::NotAMember, {}, pushes);
    });
    player.Frames(kSettle);
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      auto& book = world.Alliances();
      // An empty std::function tests false and gives the default. A given chooser runs inside the
      // server call, so it can pick from the live world; the reference keeps the book's own entry,
      // which AddMember then changes.
      auto& chosen = alliance ? alliance(world) : book.Fellowship(sandbox::StarterCity::Kingdom);
      book.AddMember(chosen, self.Account.Id);
      sandbox::AllianceBook::SetStanding(self, chosen.Info, AllianceMemberRank::Rookie, {}, pushes);
    });
    player.Frames(kSettle);
  }

  // The first active object of the type, or an empty handle when there is none, which callers
  // assert on before use. Hidden instances are passed over.
  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>())
      if (found->Object().ActiveInHierarchy()) return found;
    return {};
  }

  // Searches the room's entries rather than the screen, and wants the whole text to match.
  // IsMessage comes first because the list also holds entries of other kinds, whose Message is not
  // read.
  static bool Lists(const AChatTabNew& room, const std::string& text) {
    for (const auto& entry : room.Items())
      if (entry->IsMessage() && entry->Message->Text() == text) return true;
    return false;
  }
};

TEST_P(ChatRoomsJourney, AChatBanSilencesTheKingdomButNotTheAllianceRoom) {
  Player player = Ready();
  Join(player);
  const std::int64_t id = Game::State().StartUserInfo()->UserId->Id;
  auto status = MakeRef<ChatStatus>();
  status->Role = ChatRoleKind::Banned;
  // The end of the ban is set here from the server's clock, two hours ahead. This has to run
  // before the push below, which sends the same status.
  Server().Run([&](sandbox::SandboxWorld& world) {
    status->UnbanTime = world.Now().Ticks() + TimeSpan::FromHours(2).Ticks();
    world.FindPlayer(id)->State->ChatStatus = status;
  });
  Server().Push<sandbox::push::YouBannedFromChat>(*status);
  player.Frames(kSettle);

  OpenChat(player);
  // Seeing the notice here proves that the ban reached the client; without it, the notice's
  // absence from the alliance room would prove nothing.
  EXPECT_TRUE(player.Sees("You are banned from the kingdom and language chats until"));
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  auto room = Shown<Chat_AllianceTab>(player);
  ASSERT_TRUE(room);
  EXPECT_TRUE(player.Sees("Glad to have you in Silver Oaks.")) << "the alliance's own lines";
  EXPECT_FALSE(player.Sees("You are banned")) << "the alliance room ignores the ban";
  player.Tap("ChatInput");
  player.Type("Banned elsewhere, not here");
  player.Tap("ChatSend");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostAllianceChatMessage"), 1);
  EXPECT_TRUE(Lists(*room, "Banned elsewhere, not here"));
  player.Picture("ChatClanTabBannedElsewhere");
}

TEST_P(ChatRoomsJourney, TheAllianceRoomFollowsTheAllianceThePlayerIsIn) {
  Player player = Ready();
  OpenChat(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  EXPECT_TRUE(player.Sees("Join an alliance to talk with its members here."));
  player.Picture("ChatClanTabNoAlliance");
  // The chat is closed before the alliance changes, so the room is next seen through a fresh
  // opening.
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  Join(player);
  OpenChat(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  auto room = Shown<Chat_AllianceTab>(player);
  ASSERT_TRUE(room);
  EXPECT_TRUE(player.Sees("Glad to have you in Silver Oaks."));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // Filled by the chooser while Join runs, so it is readable only afterwards. The index 3 takes
  // the fourth alliance of the kingdom, and at() throws if there are fewer.
  std::string other;
  Join(player, [&](sandbox::SandboxWorld& world) -> sandbox::AllianceBook::Alliance& {
    auto all = world.Alliances().All(sandbox::StarterCity::Kingdom);
    auto& chosen = *all.at(3);
    other = std::string(chosen.Info->AllianceName.Value());
    return chosen;
  });
  // Were the chosen alliance Silver Oaks again, the last two expectations would contradict each
  // other.
  ASSERT_NE(other, "Silver Oaks");
  OpenChat(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  // Looked up again, so the check does not rest on the handle from before the change of alliance.
  room = Shown<Chat_AllianceTab>(player);
  ASSERT_TRUE(room);
  EXPECT_TRUE(player.Sees("Glad to have you in " + other + ".")) << "the new alliance's room";
  EXPECT_FALSE(player.Sees("Glad to have you in Silver Oaks.")) << "nothing of the old one stays";
  player.Picture("ChatClanTabNewAlliance");
}

TEST_P(ChatRoomsJourney, TheLanguageRoomIsRebuiltForANewLanguage) {
  Player player = Ready();
  OpenChat(player);
  player.Tap("Language");
  player.Frames(kSettle * 2);
  auto room = Shown<Chat_LanguageTab>(player);
  ASSERT_TRUE(room);
  ASSERT_GT(room->GetItemCount(), 1);
  player.Tap("ChatInput");
  player.Type("Only for English speakers");
  player.Tap("ChatSend");
  player.Frames(kSettle);
  EXPECT_TRUE(Lists(*room, "Only for English speakers"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // Earlier openings may already have asked for rooms, so the count is taken as a baseline: with 2
  // calls here, the check below needs at least 3.
  const long asked = player.CallsOf("GetKingdomChat2");
  Game::Settings().SetLanguage("Russian");
  player.Frames(kSettle);
  OpenChat(player);
  // No tab is tapped after reopening: the chat is expected to come back on the language room,
  // where it was left.
  room = Shown<Chat_LanguageTab>(player);
  ASSERT_TRUE(room);
  EXPECT_GT(player.CallsOf("GetKingdomChat2"), asked) << "the new language's room is asked for";
  EXPECT_FALSE(Lists(*room, "Only for English speakers")) << "the English room's lines are gone";
  EXPECT_GT(room->GetItemCount(), 1) << "the Russian room's lines";
}

TEST_P(ChatRoomsJourney, ThePcPanelFoldsOpenAndAHeldEnterSendsOnce) {
  // The skip returns from the test at once, before any sign-in.
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the folding panel is the PC's";
  Player player = Ready();
  // One handle serves the whole test: the folded panel is still an active object, and folding
  // shows only in IsRestored.
  auto panel = Shown<PCChatWidget>(player);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->IsRestored()) << "it starts folded";
  player.Tap("PCChatExpand");  // a tap on the folded strip
  player.Frames(kSettle * 3);
  EXPECT_TRUE(panel->IsRestored());
  player.Picture("PCChatWidgetExpanded");

  player.Tap("PCChatInput");
  player.Type("Held down");
  // Enter stays down past its first press. A send for each repeat would bring the count below
  // above 1.
  player.Hold(engine::keys::kReturn, 5);
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 1) << "the press sends, its repeats do not";
  EXPECT_TRUE(player.Sees("Held down"));

  player.Tap("PCChatCollapse");
  player.Frames(kSettle * 3);
  EXPECT_FALSE(panel->IsRestored());
  // The line was sent while the panel was open, so seeing it now shows that the folded strip
  // carries new messages too.
  EXPECT_TRUE(player.Sees("Held down")) << "folded, it shows the newest lines";
}

ORBISK_JOURNEY_KINDS(ChatRoomsJourney);

}  // namespace
}  // namespace orbisk::journeys
