// Other players: the profile opened from the player menu of a member of the sandbox's alliance, blocked with a comment
// and unblocked; the player's own profile without actions; an inactive and an unknown player; the player menu opened by
// id before its record comes, which shows nobody of an earlier showing and no alliance actions to a stranger.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "journeys/support/text_fit.h"
#include "model/format/data_format_ex.h"
#include "sandbox/alliance_book.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/profile/player_info_tab.h"
#include "screens/profile/user_menu_content.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/frames/window_shell.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/message.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

// The player who left the kingdom, whom the sandbox keeps as inactive.
constexpr std::int64_t kAwayPlayer = 9'200'001;

// A waiting popup's spinner and its words stand one above the other, neither over the other.
void ExpectTheLoadingFits(Player& player) {
  int shown = 0;
  for (const auto& message : player.Stage().FindObjectsOfType<Message>()) {
    if (!message->Object().ActiveInHierarchy() || !message->label || !message->picture) continue;
    ++shown;
    ExpectTextKeepsToItsBox(*message->label, "the words keep to their box");
    const Rect words = message->label->Object().Transform().WorldRect();
    const Rect spinner = message->picture->Object().Transform().WorldRect();
    EXPECT_TRUE(spinner.y >= words.Top() - 0.5f || words.y >= spinner.Top() - 0.5f)
        << "the spinner lies over its words";
  }
  EXPECT_GE(shown, 1);
}

class PlayerInfoJourney : public Journey {
 protected:
  Player Start() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    Server().Run([&](sandbox::SandboxWorld& world) {
      const auto& played = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Played;
      _member = played.at(1);
      _other = played.at(2);
    });
    return player;
  }

  static Ref<UserId> Id(std::int64_t id) {
    auto user = MakeRef<UserId>();
    user->Id = id;
    return user;
  }

  // The member's menu, as an alliance's member rows open it with the member's record, and its way to the profile.
  void OpenFromMenu(Player& player) {
    const auto profiles = [&] { return std::ranges::count(player.Screen(), std::string("Profile")); };
    const auto before = profiles();
    Navigator::Current().OpenPopup(PopupId::UserMenuPopup, _member);
    player.Frames(kSettle);
    EXPECT_EQ(profiles(), before + 1) << "one way to the profile, among the menu's actions";
    player.Tap("UserMenuProfile");
    player.Frames(kSettle);
  }

  std::vector<Ref<BannedUser>> Blacklist() {
    std::vector<Ref<BannedUser>> list;
    Server().Run(
        [&](sandbox::SandboxWorld& world) { list = world.FindPlayer(sandbox::AccountStore::FirstId)->Blacklist; });
    return list;
  }

  Ref<UserInfoCropped> _member;
  Ref<UserInfoCropped> _other;
};

TEST_P(PlayerInfoJourney, AProfileIsBlockedWithACommentAndUnblocked) {
  Player player = Start();
  Server().Delay("GetUserInfoEx");
  OpenFromMenu(player);
  EXPECT_TRUE(player.Sees("Loading"));
  EXPECT_FALSE(player.Sees("Block"));
  player.Picture("PlayerInfoLoading");
  Server().Release("GetUserInfoEx");
  player.Frames(kSettle);

  const std::string name(_member->UserName.Value());
  EXPECT_TRUE(player.Sees(name));
  for (const char* text : {"Last seen", "Highest influence", "Attacks won", "Enemies slain", "Produced in the city"})
    EXPECT_TRUE(player.Sees(text)) << text;
  // The phone's statistics, longer than their view, start at their top: filled while the loading panel stood, they
  // came scrolled half of what overflows, the first group's head cut by the view. (The PC's stand side by side.)
  if (GetParam() == BuildKind::Phone) {
    engine::Handle<engine::ui::ScrollView> stats;
    for (const auto& view : player.Stage().FindObjectsOfType<engine::ui::ScrollView>())
      if (view->Object().ActiveInHierarchy() && view->content && view->GetComponentInParent<PlayerInfoTab>())
        stats = view;
    ASSERT_TRUE(stats);
    const Rect shown = stats->Object().Transform().WorldRect(), listed = stats->content->Transform().WorldRect();
    ASSERT_GT(listed.height, shown.height) << "the statistics overflow the view";
    EXPECT_NEAR(listed.Top(), shown.Top(), 0.5f);
  }
  EXPECT_FALSE(player.Sees("Invite to alliance")) << "the player has no alliance to invite to";
  auto tab = player.Stage().FindObjectOfType<PlayerInfoTab>();
  ASSERT_TRUE(tab && tab->Profile());
  std::uint64_t inTown = 0;
  for (const auto& entry : tab->Profile()->Statistic->CompressedResourceStatistics->StatisticsByType)
    if (entry->ChangeType == ResourceChangeType::ProducedInTown) inTown += entry->Amount;
  EXPECT_EQ(tab->ResourcesStatRows().at(1).second, DataFormatEx::ToCommaString(inTown))
      << "only the entries of its own kind";
  player.Picture("PlayerInfo");

  // The card's place is a way to the map, as every other place in the game is.
  ASSERT_TRUE(_member->UserLocation);
  player.Tap(std::to_string(_member->UserLocation->X) + ":" + std::to_string(_member->UserLocation->Y));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Go to this place on the map?"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Go to this place on the map?"));

  const auto profiles = [&] { return std::ranges::count(player.Screen(), std::string("Profile")); };
  const auto profilesBefore = profiles();
  EXPECT_EQ(profilesBefore, 1) << "the tab's name; the card in the profile leads to no profile";
  Server().Delay("GetUserInfo");
  player.Tap("Block");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Block player"));
  player.Picture("BanUserPopupLoading");
  ExpectTheLoadingFits(player);
  Server().Release("GetUserInfo");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(name));
  EXPECT_EQ(profiles(), profilesBefore) << "the block's card leads to no profile: it was opened from one";
  player.Tap("BlacklistComment");
  player.Type("sends spam");
  player.Picture("BanUserPopup");
  player.Tap("BanUserButton");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Block player")) << "closed on success";
  const auto list = Blacklist();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->User->UserId->Id, _member->UserId->Id);
  EXPECT_EQ(std::string(list[0]->Comment.Value()), "sends spam");
  EXPECT_TRUE(player.Sees("Unblock"));
  EXPECT_TRUE(Game::State().MailContactsManager().IsUserBanned(_member->UserId));
  player.Picture("PlayerInfoBlocked");

  player.Tap("Unblock");
  player.Frames(kSettle);
  EXPECT_TRUE(Blacklist().empty());
  EXPECT_TRUE(player.Sees("Block"));
  EXPECT_FALSE(player.Sees("Unblock"));
}

TEST_P(PlayerInfoJourney, TheOwnProfileHasNoActionsAndOthersCloseWithTheirError) {
  Player player = Start();
  PlayerInfoTab::Open(Game::State().StartUserInfo()->UserId);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Battles"));
  EXPECT_FALSE(player.Sees("Block"));
  EXPECT_FALSE(player.Sees("Unblock"));
  player.Picture("PlayerInfoOwn");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  PlayerInfoTab::Open(Id(kAwayPlayer));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("This player has been away from the kingdom for too long."));
  EXPECT_FALSE(player.Sees("Battles")) << "the window is closed";
  player.Picture("PlayerInfoAway");
  player.Tap("Ok");
  player.Frames(kSettle);

  PlayerInfoTab::Open(Id(424242));
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Battles"));
  EXPECT_EQ(player.CallsOf("GetUserInfoEx"), 3);
}

// The window bears the player's name over each of its tabs, once the menu that led to it has gone too: a profile that
// came before the menu had closed, as in play, went back to "Player" when the window stood again.
TEST_P(PlayerInfoJourney, TheWindowBearsThePlayersNameOverEachTab) {
  Player player = Start();
  OpenFromMenu(player);
  const std::string name(_member->UserName.Value());
  const auto title = [&] {
    const auto shell = player.Stage().FindObjectOfType<WindowShell>();
    return shell ? shell->Title() : std::string();
  };
  EXPECT_EQ(title(), name) << "over the profile";
  player.Tap("Hero");
  player.Frames(kSettle);
  EXPECT_EQ(title(), name) << "over the hero";
  player.Tap("Profile");
  player.Frames(kSettle);
  EXPECT_EQ(title(), name) << "over the profile again";
}

// The lords the sandbox plays talk in the chat every few minutes: their profiles have them seen just now. Lady
// Isolde, chatting, read as last seen hours ago; a lord seen under a second ago left the row without its time.
TEST_P(PlayerInfoJourney, ALordWhoChatsWasSeenJustNow) {
  Player player = Start();
  // The lords come to the world with their first turn's schedule.
  Server().PlayLords(sandbox::PlayedLords::Schedule{1, TimeSpan::FromHours(10)});
  player.Wait(std::chrono::seconds(2));
  Server().PlayLords(std::nullopt);
  for (std::int64_t lord = 0; lord < sandbox::PlayedLords::kLords; ++lord) {
    PlayerInfoTab::Open(Id(sandbox::PlayedLords::kFirstLord + lord));
    player.Frames(kSettle);
    auto tab = player.Stage().FindObjectOfType<PlayerInfoTab>();
    ASSERT_TRUE(tab && tab->Profile() && tab->Profile()->UserInfo);
    const auto away = Game::State().WallClock().UtcNow().Ticks() - tab->Profile()->UserInfo->LastLoginTimeUtcTicks;
    EXPECT_LT(away, TimeSpan::FromMinutes(5).Ticks()) << tab->MainStatRows().front().second;
    EXPECT_NE(tab->MainStatRows().front().second, "") << "seen " << away << " ticks ago";
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
}

TEST_P(PlayerInfoJourney, TheMenuByIdShowsAtOnceAndNeverThePlayerBefore) {
  Player player = Start();
  Navigator::Current().OpenPopup(PopupId::UserMenuPopup, _other);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(std::string(_other->UserName.Value())));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  Server().Delay("GetUserInfo");
  Navigator::Current().OpenPopup(PopupId::UserMenuPopup, _member->UserId);
  player.Frames(kSettle);
  auto menu = player.Stage().FindObjectOfType<UserMenuContent>();
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->ShownUser()) << "the player of the last showing is gone";
  EXPECT_FALSE(player.Sees(std::string(_other->UserName.Value())));
  EXPECT_FALSE(player.Sees("Block"));
  player.Picture("UserMenuPopupLoading");
  ExpectTheLoadingFits(player);
  Server().Release("GetUserInfo");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(std::string(_member->UserName.Value())));
  EXPECT_TRUE(player.Sees("Copy name"));
  EXPECT_TRUE(player.Sees("Block"));
  for (const char* text : {"Send resources", "Reinforce", "Change rank", "Expel"})
    EXPECT_FALSE(player.Sees(text)) << "a stranger to the player's alliance: " << text;
  player.Picture("UserMenuPopup");
  player.Tap("Copy name");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Copy name")) << "with no chat, copying only closes the menu";
}

ORBISK_JOURNEY_KINDS(PlayerInfoJourney);

}  // namespace
}  // namespace orbisk::journeys
