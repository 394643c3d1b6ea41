// A member's alliance: joining the sandbox's alliance leads to its home; its
// members stand in five rank groups, the warrior among them; a chief punishes a
// member (the member's other roles go), gives a rookie the warrior's rank and
// expels another; an ensign's rank above the player's own is refused; a member
// is expelled by the alliance; a chief hands the leadership over and quits; a
// lone chief disbands the alliance; the chief recalls the alliance's
// invitations; an asked upgrade's row leaves the player's own when it ends;
// the HUD's help button counts the open requests, also after a restart;
// other alliances' statistics show their help ratio; a long wall keeps a chosen
// post's choice while it scrolls away and back.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "journeys/word_fit.h"
#include "sandbox/account_store.h"
#include "sandbox/alliance_book.h"
#include "sandbox/inventory.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "sandbox/timer_book.h"
#include "screens/alliance/alliance_banner_editor.h"
#include "screens/alliance/alliance_help.h"
#include "screens/alliance/alliance_home_tab.h"
#include "screens/alliance/alliance_info.h"
#include "screens/alliance/alliance_management.h"
#include "screens/alliance/alliance_member_popups.h"
#include "screens/alliance/alliance_members_ranking_tab.h"
#include "screens/alliance/alliance_members_tab.h"
#include "screens/alliance/alliance_statistics_tab.h"
#include "screens/alliance/alliance_wall.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/frames/window_shell.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/member_row.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

// How many frames one Settle runs. Nearly every tap in the journeys is followed by it, so changing
// the number changes the pace of the whole file. Where a reply is followed by a further push or
// request, the tests call Settle twice, which makes 24 frames.
constexpr int kSettle = 12;
// The starter city's first farm.
constexpr int kFarm = 26;
// Ids of two seeded members of Silver Oaks, for looking up the server's record of them through
// Played. They have to match the sandbox's own members, because Played gives an empty reference
// for an unknown id and the tests read through its result at once.
constexpr std::int64_t kDagny = 9'000'004;
constexpr std::int64_t kFenna = 9'000'006;

// The fixture signs a player in and acts on two sides. Taps, typing and Sees go through the
// client's screen, while Stand, Played and the blocks passed to Server().Run or OnServer touch the
// sandbox's world directly. A journey usually puts the player into a standing with Stand, opens a
// window with OpenHome or OpenMembers, acts by tapping, and then compares the client's view with
// the server's book. Changes made on the server reach the client through the Outbox, so frames
// must pass before the screen is read.
class AllianceMembersJourney : public Journey {
 protected:
  // The wait for AllInitialized comes before the first tap and before a test reads Game::State().
  // The tests that restart the client repeat the same wait and Settle, since a restart brings them
  // back to this point.
  Player Start() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    Settle(player);
    return player;
  }

  static void Settle(Player& player) { player.Frames(kSettle); }

  // The online marks shown beside members' names, each drawn green in its middle; how many there are.
  static int ExpectOnlineMarksGreen(Player& player) {
    // One picture serves all the marks. No frame runs between the capture and the reading of the
    // rectangles below, so the places computed belong to the picture that is sampled.
    const engine::Image screen = player.Capture();
    int marks = 0;
    for (const auto& row : player.Stage().FindObjectsOfType<GenericAllianceMemberWidget>()) {
      // Rows of members who are offline are passed over, so the count returned speaks of online
      // members alone.
      if (!row->IsOnline()) continue;
      for (const auto& mark : row->Object().GetComponentsInChildren<engine::ui::Image>()) {
        if (mark->Object().Name() != "OnlineMark") continue;
        const auto canvas = mark->GetComponentInParent<engine::ui::Canvas>();
        // WorldRect is in canvas units and the picture in pixels, so the middle is multiplied by
        // the canvas's scale. A mark without a canvas above it is taken at scale 1.
        const float scale = canvas ? canvas->Scale().pixelsPerUnit : 1.0f;
        const Vector2 middle = mark->Object().Transform().WorldRect().Center() * scale;
        // World y grows upwards from the bottom, while the picture's rows count down from the top.
        // In a picture 1080 high, a middle at y 100.4 is cut to 100 and becomes row 1080 - 1 - 100
        // = 979.
        const int x = static_cast<int>(middle.x), y = screen.Height() - 1 - static_cast<int>(middle.y);
        // A mark outside the picture can't be sampled and isn't counted. A caller therefore has to
        // check the returned count as well: with no mark in view, no colour has been compared at
        // all.
        if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) continue;
        ++marks;
        const auto color = screen.ColorAt(x, y);
        // Green must lead both other channels by more than 0.1. A grey of 0.5, 0.5, 0.5 fails
        // because 0.5 isn't above 0.6, while 0.2, 0.7, 0.3 passes both comparisons.
        EXPECT_GT(color.g, color.r + 0.1f) << row->Name() << "'s mark: " << color.r << " " << color.g << " " << color.b;
        EXPECT_GT(color.g, color.b + 0.1f) << row->Name() << "'s mark";
      }
    }
    return marks;
  }

  // The list of alliances, from the profile.
  static void OpenAllianceList(Player& player) {
    // Each tap's target belongs to what the tap before it opened, hence a Settle after every step.
    // The menu button must be within reach at the start, so no window may cover it.
    player.Tap("Menu");
    Settle(player);
    player.Tap("ShowProfile");
    Settle(player);
    player.Tap("ShowAlliancesListTab");
    Settle(player);
  }

  // A new alliance of the player's own, founded from the profile's alliance list as a player would.
  static void Found(Player& player, const char* name, const char* tag) {
    OpenAllianceList(player);
    player.Tap("Found");
    Settle(player);
    // Enter ends the typing in one field before the next one is tapped. The player must be in no
    // alliance when this runs, and afterwards is the new alliance's chief and single member.
    player.Tap("AllianceName");
    player.Type(name);
    player.Press(engine::keys::kReturn);
    player.Tap("AllianceTag");
    player.Type(tag);
    player.Press(engine::keys::kReturn);
    player.Tap("CreateAlliance");
    Settle(player);
  }

  // Finds the first object of the type that is active in the hierarchy; inactive ones are passed
  // over, so a hidden tab doesn't count as shown. With none shown the handle is empty, which lets
  // the tests use the same call to check that a window is open and that it has closed. If several
  // are active the first found wins, so it suits tabs and popups that stand alone.
  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>())
      if (found->Object().ActiveInHierarchy()) return found;
    return {};
  }

  // The names on the rows of that kind that are shown, in alphabetical order.
  template <class TRow>
  static std::vector<std::string> ShownNames(Player& player) {
    std::vector<std::string> names;
    for (const auto& row : player.Stage().FindObjectsOfType<TRow>())
      if (row->Object().ActiveInHierarchy()) names.emplace_back(row->Name());
    // The stage's order of rows says nothing about their order in the list once rows are recycled.
    // Sorted, two calls give equal results when the same names are in view, which is how the
    // long-list journeys compare before and after.
    std::ranges::sort(names);
    return names;
  }

  // The shown invitations list's empty picture is drawn as high as it is wide, not squeezed into a band.
  static void ExpectEmptyPictureSquare(Player& player) {
    // A failed ASSERT here leaves this helper alone; the calling test goes on with its next line,
    // already marked as failed.
    auto tab = Shown<Alliance_InvitationsTab>(player);
    ASSERT_TRUE(tab);
    int pictures = 0;
    for (const auto& image : tab->Object().GetComponentsInChildren<engine::ui::Image>()) {
      if (image->SpriteName() != "icon_join_requests" || !image->Object().ActiveInHierarchy()) continue;
      const auto shown = image->Transform().WorldRect();
      EXPECT_NEAR(shown.width, shown.height, 1.0f) << "the empty list's picture is stretched";
      ++pictures;
    }
    // The count keeps the loop honest: if no such picture were shown, no size would have been
    // compared and the check would pass without having looked at anything.
    EXPECT_EQ(pictures, 1);
  }

  // The player in Silver Oaks with that standing, as its chief would make it;
  // the old chief a general.
  void Stand(Player& player, AllianceMemberRank rank, std::vector<std::int32_t> roles) {
    // The whole change is made in one visit to the server, so the player's membership, the old
    // chief's rank and the new standing are in place before the client gets frames to receive the
    // pushes.
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      auto& book = world.Alliances();
      auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
      // The player has to be in the book's list before a standing is set. The check keeps one who
      // is already a member from being added a second time.
      if (!book.OfMember(self.Account.Id)) book.AddMember(oaks, self.Account.Id);
      // An alliance has one chief, so the seeded one, first in Played, steps down to general and
      // loses his roles before the player takes the rank. For other ranks he stays as he was.
      if (rank == AllianceMemberRank::Chief) {
        oaks.Played.front()->Rank = AllianceMemberRank::General;
        oaks.Played.front()->AllianceMemberRoles.clear();
      }
      // SetStanding is given the outbox, so the client learns of the new rank through a push, as
      // it would in play. The roles are moved out here, which is sound because the block uses them
      // once.
      sandbox::AllianceBook::SetStanding(self, oaks.Info, rank, std::move(roles), pushes);
    });
    Settle(player);
  }

  // Joins Silver Oaks from the list of alliances, and waits for the rank's push.
  static void JoinSilverOaks(Player& player) {
    OpenAllianceList(player);
    // The search narrows the list to one alliance, so that the tap on "Join" below can't fall on
    // another alliance's button.
    SearchAlliances(player, "Silver Oaks");
    player.Tap("Join");
    Settle(player);
    Settle(player);
  }

  // The list's search for the text, over what the field held.
  static void SearchAlliances(Player& player, const std::string& text) {
    player.Tap("AllianceSearch");
    // Empties the field of the search before it, one character for each press. Twenty presses
    // cover every name searched in this file: "Crimson Wolves", for one, takes 14. A longer name
    // would need more presses before the next search.
    for (int i = 0; i < 20; ++i) player.Press(engine::keys::kBackspace);
    player.Type(text);
    player.Press(engine::keys::kReturn);
    player.Tap("SearchAlliances");
    Settle(player);
  }

  // The alliance's home, from the profile.
  static void OpenHome(Player& player) {
    // Starts from the city or the map with no window over the menu button, and needs a player who
    // is in an alliance. Journeys that have windows open close them with Escape or CloseEverything
    // before they come here.
    player.Tap("Menu");
    Settle(player);
    player.Tap("ShowProfile");
    Settle(player);
    player.Tap("ShowMyAllianceTab");
    Settle(player);
  }

  static void OpenMembers(Player& player) {
    player.Tap("Members");
    Settle(player);
  }

  // The members' names under their headers, in list order; a header as its
  // rank.
  static std::vector<std::string> Listed(const Alliance_MembershipTab& tab) {
    std::vector<std::string> names;
    // Walks the tab's data and not its rows, so members scrolled out of view are included. An
    // entry holds either a rank, which is a group's header, or a member. The result begins
    // "Chief", "Aldric", "General", and a test can tell a member's group by the header that
    // precedes the name.
    for (const auto& [index, entry] : tab.Data()) {
      if (const auto* rank = std::get_if<AllianceMemberRank>(&entry)) {
        // This is the enum's own name, such as "Warrior". The header drawn on the screen reads
        // "Warriors", so the two aren't interchangeable in checks.
        names.emplace_back(EnumName(*rank));
      } else {
        names.emplace_back(std::get<Ref<UserInfoOnlineStatus>>(entry)->MembersInfo->UserName.Value());
      }
    }
    return names;
  }

  Ref<UserInfoCropped> Played(std::int64_t id) {
    Ref<UserInfoCropped> found;
    // Reads the server's book, so a test that uses it checks what the server has recorded and not
    // merely what the client shows. The result stays empty when no member has the id.
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (const auto& played : world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Played)
        if (played->UserId->Id == id) found = played;
    });
    return found;
  }

  static void OpenMemberMenu(Player& player, Alliance_MembershipTab& tab, const std::string& name) {
    // The member's row may be out of view, and a row that isn't shown can't be tapped. The data
    // gives the index to scroll to; the few frames after the loop let the row be placed before
    // TapBeside looks for the name.
    for (const auto& [index, entry] : tab.Data()) {
      const auto* member = std::get_if<Ref<UserInfoOnlineStatus>>(&entry);
      if (member && (*member)->MembersInfo->UserName.Value() == name) tab._infiniteScroll->GoToListItem(index);
    }
    player.Frames(4);
    // Every member's row carries a MemberMenu button, so it is chosen by the name it stands
    // beside.
    player.TapBeside(name, "MemberMenu");
    Settle(player);
  }

  // An order of a member's menu in the members' list ("Change rank", "Expel").
  static void OpenMemberOrder(Player& player, Alliance_MembershipTab& tab, const std::string& name,
                              const std::string& order) {
    OpenMemberMenu(player, tab, name);
    player.Tap(order);
    Settle(player);
  }

  // Read from the client's state, not the server's, so a check on it also shows that the push with
  // the new rank has arrived.
  static AllianceMemberRank Rank() { return Game::State().StartUserInfo()->Rank; }
};

// The alliance's window bears the alliance's name over each of its tabs, also after the join reopened it: the list
// of alliances read the window's own title there.
TEST_P(AllianceMembersJourney, EachTabOfTheAlliancesWindowBearsItsName) {
  Player player = Start();
  JoinSilverOaks(player);
  ASSERT_TRUE(Shown<Alliance_MyAllianceTab>(player)) << "the rank's push opened the alliance's home";
  // Joining leaves the player on "My alliance", so the round starts with another tab and comes
  // back to it last. In that way each tap changes the tab before the title is read.
  for (const char* tab : {"Members", "Alliances", "My alliance"}) {
    player.Tap(tab);
    Settle(player);
    auto shell = Shown<WindowShell>(player);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->Title(), "Silver Oaks") << tab;
  }
  player.Tap("Alliances");
  Settle(player);
  player.Picture("AllianceListTitled");
}

// Follows a membership from joining to leaving. The player joins as a rookie, sees the home as a
// member without the chief's tab, finds their own name at the end of the list, and quits through
// the question on the home tab.
TEST_P(AllianceMembersJourney, JoiningLeadsHomeAndTheMembersStandInFiveRanks) {
  Player player = Start();
  JoinSilverOaks(player);
  ASSERT_TRUE(Shown<Alliance_MyAllianceTab>(player)) << "the rank's push opened the alliance's home";
  EXPECT_TRUE(player.Sees("[OAK] Silver Oaks"));
  EXPECT_FALSE(player.Sees("Management")) << "the chief's tab alone";
  player.Tap("ToggleDescription");
  Settle(player);
  EXPECT_TRUE(player.Sees("Traders and wardens of the northern road."));
  player.Picture("AllianceHome");

  OpenMembers(player);
  auto members = Shown<Alliance_MembershipTab>(player);
  ASSERT_TRUE(members);
  // The player's own name closes the expected list below: as the newest rookie they stand after
  // Fenna and Garrick. The expected list has 13 entries, five headers and eight members, seven of
  // them seeded.
  const std::string self(Game::State().StartUserInfo()->UserName.Value());
  EXPECT_EQ(Listed(*members),
            (std::vector<std::string>{"Chief", "Aldric", "General", "Corwin", "Brenna", "Ensign", "Dagny", "Warrior",
                                      "Eldon", "Rookie", "Fenna", "Garrick", self}));
  EXPECT_TRUE(player.Sees("Warriors"));
  player.Picture("AllianceMembers");
  // The player, the last of the list, is online: the mark beside the name is green.
  ASSERT_TRUE(members->_infiniteScroll);
  // A mark can be sampled only when its row lies inside the captured picture, so the list is
  // scrolled to its last item, at ItemCount() - 1, before the capture.
  members->_infiniteScroll->GoToListItem(members->_infiniteScroll->ItemCount() - 1);
  Settle(player);
  EXPECT_GE(ExpectOnlineMarksGreen(player), 1) << "the player's own row";

  // The quit button stands on the home tab, so the journey goes back there from the members' list.
  player.Tap("My alliance");
  Settle(player);
  player.Tap("QuitAlliance");
  Settle(player);
  EXPECT_TRUE(player.Sees("Leave the alliance?"));
  player.Tap("Yes");
  Settle(player);
  EXPECT_EQ(Rank(), AllianceMemberRank::NotAMember);
  EXPECT_FALSE(Shown<Alliance_MyAllianceTab>(player));
}

// The own city on the map bears the tag of the alliance joined while the map is shown, and drops it on leaving.
TEST_P(AllianceMembersJourney, TheOwnCityOnTheMapTakesUpTheTagOfTheAllianceJoinedAndDropsItOnLeaving) {
  Player player = Start();
  // The map is opened before the join, so the tag has to be added to a city that is already drawn,
  // not to one drawn afresh.
  player.ShowKingdom();
  Settle(player);
  EXPECT_FALSE(player.Sees("[OAK]"));
  JoinSilverOaks(player);
  ASSERT_EQ(Rank(), AllianceMemberRank::Rookie);
  player.Press(engine::keys::kEscape);
  Settle(player);
  // The alliance's home itself shows "[OAK] Silver Oaks". It must be closed here, or the next
  // check would find the tag in the window and say nothing about the map.
  ASSERT_FALSE(Shown<Alliance_MyAllianceTab>(player));
  EXPECT_TRUE(player.Sees("[OAK]")) << "the city is drawn without its new alliance";

  player.Tap("Alliance");
  Settle(player);
  player.Tap("QuitAlliance");
  Settle(player);
  player.Tap("Yes");
  Settle(player);
  ASSERT_EQ(Rank(), AllianceMemberRank::NotAMember);
  EXPECT_FALSE(player.Sees("[OAK]")) << "the city is drawn with the alliance it left";
}

// An alliance founded after leaving another shows its own description at home, not the one of the alliance left.
TEST_P(AllianceMembersJourney, AnAllianceFoundedAfterLeavingAnotherShowsItsOwnDescription) {
  Player player = Start();
  JoinSilverOaks(player);
  ASSERT_TRUE(Shown<Alliance_MyAllianceTab>(player));
  player.Tap("ToggleDescription");
  Settle(player);
  // The old description must really have been on the screen before the player leaves. Otherwise
  // its absence from the new alliance's home would prove nothing about text carried over.
  ASSERT_TRUE(player.Sees("Traders and wardens of the northern road."));
  player.Tap("QuitAlliance");
  Settle(player);
  player.Tap("Yes");
  Settle(player);
  ASSERT_EQ(Rank(), AllianceMemberRank::NotAMember);

  Found(player, "Falcon Guard", "FGD");
  Settle(player);
  ASSERT_EQ(Rank(), AllianceMemberRank::Chief);
  ASSERT_TRUE(Shown<Alliance_MyAllianceTab>(player)) << "the founding leads home";
  EXPECT_TRUE(player.Sees("[FGD] Falcon Guard"));
  EXPECT_FALSE(player.Sees("Traders and wardens of the northern road.")) << "the home shows the old alliance's text";
  // Founded without one, its unfolded description says there is none yet, where the panel stood empty.
  if (!Shown<Alliance_MyAllianceTab>(player)->DescriptionIsVisible()) {
    // The button toggles, so it is tapped only when the description is folded. Tapping it while
    // unfolded would hide the text that the next check looks for.
    player.Tap("ToggleDescription");
    Settle(player);
  }
  EXPECT_TRUE(player.Sees("No description yet."));
  player.Picture("AllianceFoundedWithoutDescription");
}

// Four acts on the same alliance, each relying on the one before: Dagny is punished, Fenna
// promoted, Garrick expelled, and then the player is expelled. The tab's handle taken below is
// used through all the popups, so the members' tab has to stay open beneath them.
TEST_P(AllianceMembersJourney, AChiefPunishesRanksAndExpelsAndIsExpelled) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  EXPECT_TRUE(player.Sees("Management"));
  OpenMembers(player);
  auto members = Shown<Alliance_MembershipTab>(player);
  ASSERT_TRUE(members);

  // Punishing the treasurer and recruiter takes both roles.
  OpenMemberOrder(player, *members, "Dagny", "Change rank");
  auto popup = Shown<AllianceChangeRankAndRoleContent>(player);
  ASSERT_TRUE(popup);
  player.Tap("PunishedRole");
  Settle(player);
  // First the popup's own choice is checked, before anything is sent. Choosing the punishment
  // leaves a single code in the list, so the roles Dagny had are gone from the choice. After the
  // apply, the same list is looked for in the server's record.
  EXPECT_EQ(popup->Roles(), (std::vector<std::int32_t>{4}));
  EXPECT_TRUE(popup->IsPunished());
  player.Picture("AllianceRankAndRoles");
  player.Tap("ApplyRankAndRoles");
  Settle(player);
  EXPECT_EQ(Played(kDagny)->AllianceMemberRoles, (std::vector<std::int32_t>{4}));

  // A rookie becomes a warrior, and is still listed.
  OpenMemberOrder(player, *members, "Fenna", "Change rank");
  player.Tap("RankWarrior");
  Settle(player);
  player.Tap("ApplyRankAndRoles");
  Settle(player);
  Settle(player);
  EXPECT_EQ(Played(kFenna)->Rank, AllianceMemberRank::Warrior);
  // The copy is kept because the iterators taken below point into it. Calling Listed again for
  // each search would give iterators into different vectors, which can't be compared.
  const auto listed = Listed(*members);
  const auto warrior = std::ranges::find(listed, "Warrior");
  ASSERT_NE(warrior, listed.end());
  // The search for Fenna starts at the warriors' header and must end before the rookies' one. In
  // "Warrior", "Eldon", "Fenna", "Rookie" it does. If she still stood under the rookies, or
  // weren't listed at all, the iterator found would lie behind "Rookie" or at the end, and the
  // check would fail.
  EXPECT_TRUE(std::find(warrior, listed.end(), "Fenna") < std::ranges::find(listed, "Rookie"))
      << "the new warrior under the warriors";

  // An expulsion.
  OpenMemberOrder(player, *members, "Garrick", "Expel");
  EXPECT_TRUE(player.Sees("Expel Garrick from the alliance?"));
  player.Picture("AllianceExpel");
  // A refusal is shown, and the popup stays for another try.
  Server().Refuse("ExpelMember", ErrorMessageId::OperationNotAllowed);
  player.Tap("ExpelMember");
  Settle(player);
  EXPECT_TRUE(player.Sees("You are not allowed to do that."));
  player.Tap("Ok");
  Settle(player);
  EXPECT_TRUE(Shown<AllianceExpelMemberContent>(player)) << "the popup stays";
  // The refusal is lifted before the second try, which taps the button of the same popup without
  // opening it again.
  Server().ClearFaults();
  player.Tap("ExpelMember");
  Settle(player);
  Settle(player);
  // Garrick is looked for in the tab's data, so his row being merely out of view couldn't satisfy
  // this.
  EXPECT_EQ(std::ranges::count(Listed(*members), std::string("Garrick")), 0);

  // The alliance expels the player.
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    // No other player is there to do this, so the server is changed directly. The book drops the
    // member first, then the player's standing is cleared with no alliance and no roles, and the
    // push tells the client.
    world.Alliances().RemoveMember(self.Account.Id);
    sandbox::AllianceBook::SetStanding(self, nullptr, AllianceMemberRank::NotAMember, {}, pushes);
  });
  Settle(player);
  EXPECT_EQ(Rank(), AllianceMemberRank::NotAMember);
  EXPECT_FALSE(Shown<Alliance_MembershipTab>(player)) << "every screen closed";
}

// A recruiter may change ranks but not roles: its editor holds the ranks alone, those below its own.
TEST_P(AllianceMembersJourney, AnEnsignGivesNoRankAboveItsOwn) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Ensign, {static_cast<std::int32_t>(AllianceMemberRole::RecruiterRole)});
  OpenHome(player);
  OpenMembers(player);
  auto members = Shown<Alliance_MembershipTab>(player);
  ASSERT_TRUE(members);
  OpenMemberOrder(player, *members, "Fenna", "Change rank");
  // The chief's editor with roles and the editor with ranks alone are two different popups. Both
  // are checked, so that showing the wrong one is noticed by its type and not just by its
  // contents.
  EXPECT_FALSE(Shown<AllianceChangeRankAndRoleContent>(player));
  auto popup = Shown<AllianceChangeMemberRankContent>(player);
  ASSERT_TRUE(popup);
  // An ensign is offered neither their own rank nor those above it. Fenna's present rank, rookie,
  // is still among the choices, so the journey has to pick "Warrior" before it applies the change.
  EXPECT_EQ(popup->Listed(),
            (std::vector<AllianceMemberRank>{AllianceMemberRank::Warrior, AllianceMemberRank::Rookie}));
  player.Picture("AllianceRankOnly");
  player.Tap("Warrior");
  Settle(player);
  player.Tap("ChangeRank");
  Settle(player);
  Settle(player);
  EXPECT_EQ(Played(kFenna)->Rank, AllianceMemberRank::Warrior);
  EXPECT_FALSE(Shown<AllianceChangeMemberRankContent>(player)) << "closed once the change is made";
}

// A chief's wish to quit becomes a handover. QuitAlliance is tapped once; the answer "Yes" leads
// to the list of members, and after the appointment is confirmed the client goes on to leave
// without a further tap.
TEST_P(AllianceMembersJourney, AChiefHandsTheLeadershipOverAndQuits) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  player.Tap("QuitAlliance");
  Settle(player);
  EXPECT_TRUE(player.Sees("A chief leaves only after handing the leadership to another member."));
  player.Tap("Yes");
  Settle(player);
  EXPECT_TRUE(player.Sees("Hand over the leadership"));
  player.Picture("AllianceTransferPower");
  player.TapBeside("Brenna", "AppointChief");
  Settle(player);
  player.Tap("ConfirmAppoint");
  // Two waits, since two things follow the confirmation: the appointment of Brenna and then the
  // player's own leaving, which the rank below shows.
  Settle(player);
  Settle(player);
  EXPECT_EQ(Rank(), AllianceMemberRank::NotAMember) << "appointed, then quit";
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    // Played keeps the sandbox's own order, in which Brenna comes second, although the members'
    // list names Corwin before her. The first place still belongs to Aldric, whom Stand made a
    // general.
    EXPECT_EQ(oaks.Played.at(1)->Rank, AllianceMemberRank::Chief);
    EXPECT_EQ(oaks.Played.at(1)->UserName.Value(), "Brenna");
  });
}

// The alliance is founded by the player so that nobody else is in it; in Silver Oaks the same
// button leads to the handover. Two questions follow one another, both answered by "Yes", and the
// Settle between them lets the second one appear before it is tapped.
TEST_P(AllianceMembersJourney, ALoneChiefDisbandsTheAlliance) {
  Player player = Start();
  Found(player, "Lone Hall", "LNH");
  Settle(player);
  ASSERT_TRUE(Shown<Alliance_MyAllianceTab>(player)) << "founded, at its home";
  player.Tap("QuitAlliance");
  Settle(player);
  EXPECT_TRUE(player.Sees("You are the last member. Disband the alliance?"));
  player.Tap("Yes");
  Settle(player);
  EXPECT_TRUE(player.Sees("The alliance will be gone for good. Disband it?"));
  player.Tap("Yes");
  Settle(player);
  EXPECT_EQ(Rank(), AllianceMemberRank::NotAMember);
  EXPECT_FALSE(Shown<Alliance_MyAllianceTab>(player));
}

// Takes one wall through its uses in turn: posting by two ways, the look of the boxes for
// choosing, translation there and back, deleting two chosen posts, and a refused post. The later
// parts need the two posts made in the loop, and those are gone before the refused one is tried.
TEST_P(AllianceMembersJourney, TheWallTakesPostsTranslatesDeletesTwoAndKeepsARefusedText) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  player.Tap("OpenMessageWall");
  Settle(player);
  auto wall = Shown<Alliance_MessageWallTab>(player);
  ASSERT_TRUE(wall);
  EXPECT_TRUE(player.Sees("Welcome, new members. Ask for help with every upgrade."));
  // The first post goes by Enter in its field, the second by the Send button.
  for (const bool byEnter : {true, false}) {
    const std::string text = byEnter ? "Hold the ford" : "Bring wagons";
    player.Tap("WritePost");
    Settle(player);
    player.Tap("PostText");
    player.Type(text);
    if (byEnter) {
      player.Press(engine::keys::kReturn);
    } else {
      player.Tap("SendPost");
    }
    Settle(player);
    EXPECT_FALSE(Shown<AllianceWriteWallMessageContent>(player)) << "the popup closes once the post is on the wall";
    EXPECT_TRUE(player.Sees(text));
  }
  player.Picture("AllianceWall");
  // Nothing is chosen yet: each post's box for choosing it is square and shows no check mark.
  const auto pictures = [&] {
    std::vector<std::pair<int, Rect>> drawn;  // the pictures each box draws, and its rectangle
    for (const auto& toggle : player.Stage().FindObjectsOfType<engine::ui::Toggle>()) {
      if (toggle->Object().Name() != "SelectPost" || !toggle->Object().ActiveInHierarchy()) continue;
      // Counts what can really be seen: graphics that are enabled, active and not fully
      // transparent. An unchosen box gives 1, its face; a chosen one gives 2, the face and the
      // check mark.
      int count = 0;
      for (const auto& image : toggle->Object().GetComponentsInChildren<engine::ui::Graphic>())
        if (image->Enabled() && image->Object().ActiveInHierarchy() && image->GetColor().a > 0) ++count;
      drawn.emplace_back(count, toggle->Object().Transform().WorldRect());
    }
    return drawn;
  };
  // Makes sure there are boxes to look at, since the loop below would pass over an empty list
  // without checking anything.
  ASSERT_GE(pictures().size(), 2u) << "the player's own two posts at least";
  for (const auto& [count, box] : pictures()) {
    EXPECT_EQ(count, 1) << "an unchosen post's box draws more than its face";
    EXPECT_NEAR(box.width, box.height, 1.0f) << "the box is not square";
  }
  // The box reads as a box to tick, not as an empty button beside the post's delete button: its face is neither a
  // button's picture nor a raised panel's, and smaller than that button's; and it says what it is for.
  for (const auto& toggle : player.Stage().FindObjectsOfType<engine::ui::Toggle>()) {
    if (toggle->Object().Name() != "SelectPost" || !toggle->Object().ActiveInHierarchy()) continue;
    // The word is searched for in the box's parent, because it stands beside the box and not
    // inside it.
    const auto labels = toggle->Object().Parent()->GetComponentsInChildren<engine::ui::Text>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const auto& label) {
      return label->Object().ActiveInHierarchy() && label->GetText() == "Select";
    })) << "a post's box stands without a word";
    const auto faces = toggle->Object().GetComponentsInChildren<engine::ui::Image>();
    const auto face = std::ranges::find_if(
        faces, [](const auto& image) { return image->Object().ActiveInHierarchy() && image->GetColor().a > 0; });
    ASSERT_NE(face, faces.end());
    const auto remove = toggle->Object().Parent()->FindChild("DeletePost");
    ASSERT_TRUE(remove);
    const auto removeFaces = remove->GetComponentsInChildren<engine::ui::Image>();
    ASSERT_FALSE(removeFaces.empty());
    EXPECT_NE((*face)->SpriteName(), removeFaces.front()->SpriteName());
    EXPECT_NE((*face)->SpriteName(), "panel_raised");
    // The face must be lower than four fifths of the delete button. Beside a button 40 units high,
    // it would have to stay under 32.
    EXPECT_LT((*face)->Object().Transform().WorldRect().height, remove->Transform().WorldRect().height * 0.8f)
        << "the box stands as large as the delete button beside it";
  }
  // The player's own posts, in his own words, offer no translation; a member's post offers one.
  const auto translations = [&](const std::string& text) {
    // Counts the Translate toggles shown on the posts that contain the text. The result is 0 both
    // when the post offers none and when the post isn't in view, so the player's own posts were
    // first seen on the screen before 0 is expected for them.
    int offered = 0;
    for (const auto& post : player.Stage().FindObjectsOfType<AllianceWallMessage>()) {
      if (!post->Object().ActiveInHierarchy() || post->Text().find(text) == std::string::npos) continue;
      for (const auto& toggle : post->Object().GetComponentsInChildren<engine::ui::Toggle>())
        offered += toggle->Object().Name() == "Translate" && toggle->Object().ActiveInHierarchy();
    }
    return offered;
  };
  EXPECT_EQ(translations("Hold the ford"), 0) << "the player's own post offers a translation";
  EXPECT_EQ(translations("Bring wagons"), 0) << "the player's own post offers a translation";
  const std::string welcome = "Welcome, new members.";
  ASSERT_EQ(translations(welcome), 1);
  // It translates, and shows its own text again.
  player.TapBeside(welcome, "Translate");
  player.Frames(1);
  Settle(player);
  // The sandbox's translation is the post's own text with "[en] " before it, so the marker is what
  // tells the two states apart.
  EXPECT_TRUE(player.Sees("[en] " + welcome));
  player.Picture("AllianceWallTranslated");
  player.TapBeside(welcome, "Translate");
  Settle(player);
  // The translated text contains the original, so finding the original wouldn't be enough to show
  // that the post has been turned back. The marker has to be gone as well.
  EXPECT_FALSE(player.Sees("[en] " + welcome));
  EXPECT_TRUE(player.Sees(welcome));
  player.TapBeside("Hold the ford", "SelectPost");
  player.TapBeside("Bring wagons", "SelectPost");
  Settle(player);
  EXPECT_EQ(wall->Selection().size(), 2u);
  int checked = 0;
  // Adds one for each box that draws two pictures. The total must be exactly two, so a check mark
  // on a post that wasn't chosen would be noticed too.
  for (const auto& [count, box] : pictures()) checked += count == 2;
  EXPECT_EQ(checked, 2) << "each chosen post's box shows its check mark, and only those";
  player.Tap("DeleteSelected");
  Settle(player);
  player.Tap("Yes");
  Settle(player);
  EXPECT_FALSE(player.Sees("Hold the ford"));
  EXPECT_FALSE(player.Sees("Bring wagons"));
  EXPECT_TRUE(player.Sees("Welcome, new members."));

  // A refused post keeps its text.
  Server().Refuse("PostAllianceWallMessage", ErrorMessageId::OperationNotAllowed);
  player.Tap("WritePost");
  Settle(player);
  player.Tap("PostText");
  player.Type("Not today");
  player.Tap("SendPost");
  Settle(player);
  player.Tap("Ok");
  Settle(player);
  auto popup = Shown<AllianceWriteWallMessageContent>(player);
  ASSERT_TRUE(popup) << "the popup stays";
  EXPECT_EQ(popup->Input, "Not today");
}

// The wall's rows are recycled as it scrolls: a post chosen keeps its choice while it is out of view, and the rows
// that come in for other posts show them unchosen.
TEST_P(AllianceMembersJourney, ALongWallKeepsTheChosenPostWhileItScrollsAwayAndBack) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  // More posts than the wall can show at once. That is what makes its rows move on to other posts,
  // and a check below confirms that fewer rows than posts are shown.
  constexpr int kPosts = 40;
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox&) {
    auto& book = world.Alliances();
    auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
    // Marking the wall as seeded and clearing it leaves the forty posts below as its whole
    // contents. The exact count checked after the wall is opened depends on that.
    oaks.WallSeeded = true;
    oaks.Wall.clear();
    // Each post is a minute older than the one before: "Order 0" is from now and "Order 39" from
    // 39 minutes ago. No two share a time, so their order by age is definite.
    for (int n = 0; n < kPosts; ++n)
      book.Post(oaks, self.State->UserInfo, "Order " + std::to_string(n), world.Now() - TimeSpan::FromMinutes(n));
  });
  OpenHome(player);
  player.Tap("OpenMessageWall");
  Settle(player);
  auto wall = Shown<Alliance_MessageWallTab>(player);
  ASSERT_TRUE(wall && wall->_infiniteScroll);
  ASSERT_EQ(wall->Posts().size(), static_cast<std::size_t>(kPosts));
  const auto rows = [&] {
    std::vector<std::pair<std::string, bool>> shown;  // each row's text, and whether it is chosen
    for (const auto& post : player.Stage().FindObjectsOfType<AllianceWallMessage>())
      if (post->Object().ActiveInHierarchy()) shown.emplace_back(post->Text(), post->IsSelected());
    return shown;
  };
  EXPECT_LT(rows().size(), static_cast<std::size_t>(kPosts)) << "a row for every post";
  // Taken from the wall itself, so the journey doesn't assume which post comes first. It is a copy
  // because the text is still needed after the post has been deleted.
  const std::string first = wall->Posts().front()->Text.Value();
  player.TapBeside(first, "SelectPost");
  Settle(player);
  ASSERT_EQ(wall->Selection().size(), 1u);
  wall->_infiniteScroll->GoToListItem(kPosts - 1);
  Settle(player);
  EXPECT_FALSE(player.Sees(first));
  // The chosen post is out of view by now, so a choice shown on a row here could only have been
  // left behind by the row's earlier use.
  for (const auto& [text, chosen] : rows()) EXPECT_FALSE(chosen) << text << " shows the choice of another post";
  wall->_infiniteScroll->GoToListItem(0);
  Settle(player);
  // Compares in both directions: the row with the first post must show the choice, and every other
  // row must not.
  for (const auto& [text, chosen] : rows()) EXPECT_EQ(chosen, text == first) << text;
  player.Tap("DeleteSelected");
  Settle(player);
  player.Tap("Yes");
  Settle(player);
  EXPECT_EQ(wall->Posts().size(), static_cast<std::size_t>(kPosts - 1));
  EXPECT_FALSE(player.Sees(first));
}

// A newly founded alliance starts without the posts that Silver Oaks has, so this is where the
// empty wall and the statistics of an alliance without any help can be seen.
TEST_P(AllianceMembersJourney, ANewAlliancesWallIsEmptyAndItsStatisticsCountNoHelp) {
  Player player = Start();
  Found(player, "Empty Hall", "EMH");
  Settle(player);
  player.Tap("OpenMessageWall");
  Settle(player);
  EXPECT_TRUE(player.Sees("Nothing has been posted here yet."));
  player.Picture("AllianceWallEmpty");
  // Escape leads back from the wall to the alliance's home, where the button for the statistics
  // stands.
  player.Press(engine::keys::kEscape);
  Settle(player);
  player.Tap("OpenStatistic");
  Settle(player);
  ASSERT_TRUE(Shown<Alliance_StatisticTab>(player));
  EXPECT_TRUE(player.Sees("Helps given for each asked"));
  player.Picture("AllianceStatistics");
}

TEST_P(AllianceMembersJourney, HelpIsGivenToOneAndThenToAll) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Rookie, {});
  OpenHome(player);
  player.Tap("OpenHelpAllianceMembers");
  Settle(player);
  auto help = Shown<Alliance_HelpUpgradeTab>(player);
  ASSERT_TRUE(help);
  EXPECT_TRUE(player.Sees("Brenna"));
  EXPECT_TRUE(player.Sees("Corwin"));
  EXPECT_TRUE(player.Sees("0/10"));
  player.Picture("AllianceHelp");
  player.TapBeside("Brenna", "HelpMember");
  Settle(player);
  // A request leaves the player's list once they have helped with it. Corwin's is then still open,
  // so HelpAll has something to do.
  EXPECT_FALSE(player.Sees("Brenna"));
  player.Tap("HelpAll");
  Settle(player);
  EXPECT_TRUE(player.Sees("No member needs help now."));
  player.Picture("AllianceHelpEmpty");
  player.Tap("My upgrades");
  Settle(player);
  EXPECT_TRUE(player.Sees("Nothing of yours is being built or studied."));
}

// The requests for help are a recycling list: a help whose row has moved on to another request before its answer
// takes the request it was given for out of the list, and helping all helps every request listed, in view or not.
TEST_P(AllianceMembersJourney, ALongListOfHelpRequestsHelpsEachByItsOwnRow) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Rookie, {});
  // Enough requests to fill more than the view, so that the rows are recycled. The check on the
  // number of shown rows below fails if that stops being true.
  constexpr int kAsked = 30;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto& book = world.Alliances();
    auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
    // With the helps marked as seeded and the list cleared, the requests added below are the only
    // ones, and the counts in this journey can be exact.
    oaks.HelpsSeeded = true;
    oaks.Helps.clear();
    for (int n = 0; n < kAsked; ++n) {
      // The member's record is copied, so the new name goes onto the copy and the alliance's
      // member keeps their own. The index leaves out place 0 and goes round the rest: with eight
      // members, n = 0 gives 1, n = 6 gives 7, and n = 7 gives 1 again.
      UserInfoCropped member = *oaks.Played[1 + static_cast<std::size_t>(n) % (oaks.Played.size() - 1)];
      member.UserName = "Warden " + std::to_string(n);
      auto building = MakeRef<BuildingWithLevel>();
      building->BuildingType = BuildingType::Farm;
      // Levels run from 1 to 20 and then start again: n = 19 gives 20 and n = 20 gives 1.
      building->Level = 1 + n % 20;
      book.AskHelp(oaks, member, nullptr, building, nullptr);
    }
  });
  OpenHome(player);
  player.Tap("OpenHelpAllianceMembers");
  Settle(player);
  auto help = Shown<Alliance_HelpUpgradeTab>(player);
  ASSERT_TRUE(help && help->_infiniteScroll);
  ASSERT_EQ(help->Requests().size(), static_cast<std::size_t>(kAsked));
  const auto rows = [&] { return ShownNames<Alliance_HelpUpgradeItem>(player); };
  EXPECT_LT(rows().size(), static_cast<std::size_t>(kAsked)) << "a row for every request";
  player.Picture("AllianceHelpLong");

  // The answer is held back before the tap. The list is then scrolled straight away, so that the
  // row used for "Warden 0" shows another request by the time the answer is released.
  Server().Delay("HelpAllianceMember");
  player.TapBeside("Warden 0", "HelpMember");
  help->_infiniteScroll->GoToListItem(kAsked - 1);
  Settle(player);
  ASSERT_FALSE(player.Sees("Warden 0"));
  // Taken while the answer is still held back, to be compared after the release. Removing a
  // request far above the view must not change which requests the rows in view show.
  const auto shown = rows();
  Server().Release("HelpAllianceMember");
  Settle(player);
  ASSERT_EQ(help->Requests().size(), static_cast<std::size_t>(kAsked - 1));
  for (const auto& entry : help->Requests()) EXPECT_NE(entry->UserName.Value(), "Warden 0");
  EXPECT_EQ(rows(), shown) << "the rows in view show the same requests";

  player.Tap("HelpAll");
  Settle(player);
  // One call came from the single help for "Warden 0" and 29 from helping all the rest. A total of
  // 30 also shows that the first request wasn't helped a second time.
  EXPECT_EQ(player.CallsOf("HelpAllianceMember"), kAsked);
  EXPECT_TRUE(player.Sees("No member needs help now."));
  Server().Run([&](sandbox::SandboxWorld& world) {
    // Helped requests stay in the server's list, so each one can be looked up here, including
    // those whose rows were out of view. Exactly one help is expected on each.
    for (const auto& request : world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Helps)
      EXPECT_EQ(request.Entry->CurrentAmountOfHelps, 1) << request.Entry->UserName.Value() << " not helped";
  });
}

// The HUD's help button counts the requests the player may still help with, and counts them again after a restart.
TEST_P(AllianceMembersJourney, TheHudsHelpButtonCountsTheOpenRequestsAgainAfterARestart) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Rookie, {});
  OpenHome(player);
  player.Tap("OpenHelpAllianceMembers");
  Settle(player);
  player.TapBeside("Brenna", "HelpMember");
  Settle(player);
  // The help button belongs to the HUD, so the windows over it have to go before it can be tapped.
  CloseEverything(player);
  Settle(player);
  // Kept as a plain number from before the restart. It must be above zero, or the comparison after
  // the restart would hold for a client that counts nothing.
  const auto open = Game::State().AlliancesManager().CurrentNumberOfAllinaceHelp();
  ASSERT_GT(open, 0) << "Corwin's request is left";
  player.Tap("AllianceHelpButton");
  Settle(player);
  EXPECT_TRUE(player.Sees("Corwin"));

  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  Settle(player);
  // Checked before the help window is opened again, so the number comes from signing in and not
  // from loading the list.
  EXPECT_EQ(Game::State().AlliancesManager().CurrentNumberOfAllinaceHelp(), open) << "the count the snapshot gives";
  player.Tap("AllianceHelpButton");
  Settle(player);
  EXPECT_TRUE(player.Sees("Corwin"));
  EXPECT_FALSE(player.Sees("Brenna")) << "helped before the restart";
}

// A chief signs in again to the alliance's join requests and sent invitations counted on its badges from the first
// frame, as the lists hold them: the snapshot counted none of them.
TEST_P(AllianceMembersJourney, TheChiefsCountsOfRequestsAndInvitationsStandAgainAfterARestart) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  std::int32_t requests = 0;
  std::int32_t invited = 0;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    // The applicants are put on the server without the client opening their list, and before the
    // restart, so the sign-in is where the client has to get the counts from.
    world.Alliances().SeedApplicants(oaks, world.Now());
    requests = static_cast<std::int32_t>(oaks.Requests.size());
    invited = static_cast<std::int32_t>(oaks.Invited.size());
  });
  // Without a single request the comparison after the restart would be 0 with 0, which a client
  // that counts nothing would also meet.
  ASSERT_GT(requests, 0);

  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  Settle(player);
  EXPECT_EQ(Game::State().AlliancesManager().InInvitesCount(), requests) << "the count the snapshot gives";
  EXPECT_EQ(Game::State().AlliancesManager().OutInvitesCount(), invited);
  OpenHome(player);
  player.Tap("ViewIncomingRequests");
  Settle(player);
  EXPECT_TRUE(player.Sees("Tamsin"));
  // Read again now that the list is open, because opening it may set the count anew. The badge and
  // the list have to agree.
  EXPECT_EQ(Game::State().AlliancesManager().InInvitesCount(), requests) << "the list holds what the badge counted";
}

TEST_P(AllianceMembersJourney, AnUpgradeIsAskedForHelpHelpedAndSpedUp) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Rookie, {});
  TapPlace(player, kFarm);
  player.Wait(2s);
  player.Tap("Upgrade");
  Settle(player);
  ASSERT_EQ(player.CallsOf("Upgrade"), 1);
  // A long upgrade, which the helps do not end.
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    // Picks out the build timer that the upgrade started. Speeding it up by a negative ten minutes
    // pushes its end ten minutes further away, which leaves it running after the members' helps.
    for (const auto& timer : self.State->Timers)
      if (timer && timer->TimerKind == TimerKind::BuildTimer)
        world.Timers().SpeedUp(self.Account.Id, *timer->Id, -TimeSpan::FromMinutes(10), world.Now(), pushes);
  });
  player.Press(engine::keys::kEscape);
  Settle(player);
  OpenHome(player);
  player.Tap("OpenHelpAllianceMembers");
  Settle(player);
  player.Tap("My upgrades");
  Settle(player);
  EXPECT_GE(FitOf(player, "Ask for help").sideRoom, 0.04f) << "the asking runs to its button's edges";
  player.Tap("AskHelp");
  Settle(player);
  EXPECT_EQ(player.CallsOf("RequestAllianceHelp"), 1);
  EXPECT_GE(FitOf(player, "Speed up").sideRoom, 0.04f) << "the speed-up runs to its button's edges";
  EXPECT_TRUE(player.Sees("2/10")) << "two members helped at once";
  // Two helps arrive as soon as the request is made. The helped upgrade has to stay in the list
  // with its new count, and the note for an empty list must not take its place.
  EXPECT_FALSE(player.Sees("Nothing of yours is being built or studied.")) << "the list shows the helped upgrade";
  player.Picture("AllianceHelpMe");
  player.Tap("SpeedUp");
  Settle(player);
  EXPECT_TRUE(player.Screens()->GetWindowHistory(WindowId::PurchaseShopItems)) << "the speed-ups for the upgrade";

  // The upgrade ends while its row is shown: the row goes, and the list says nothing is under way.
  player.Press(engine::keys::kEscape);
  Settle(player);
  ASSERT_TRUE(Shown<Alliance_HelpMeUpgradeTab>(player));
  // Confirms that the row is still there after the shop was closed. Without this, its absence
  // after the clock moves could have another cause than the upgrade's end.
  EXPECT_TRUE(player.Sees("2/10")) << "the upgrade still runs";
  // Fifteen minutes outlast the ten that were added to the timer earlier, so the upgrade ends
  // while its row is on the screen.
  Clock().Advance(TimeSpan::FromMinutes(15).Ticks());
  Settle(player);
  Settle(player);
  EXPECT_FALSE(player.Sees("2/10")) << "the ended upgrade's row stays";
  EXPECT_TRUE(player.Sees("Nothing of yours is being built or studied."));
  player.Picture("AllianceHelpMeEnded");
}

TEST_P(AllianceMembersJourney, AnApplicantIsAcceptedAndOneWhoJoinedElsewhereRejected) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  const auto& mine = Game::State().AlliancesManager().UserAllianceInfo();
  ASSERT_TRUE(mine);
  // Copied out as a number before anyone is accepted, because the state behind the reference may
  // change with the new member. The last check of the journey needs the old count.
  const std::int32_t members = mine->MembersCount;
  EXPECT_TRUE(player.Sees(std::to_string(members) + "/50"));
  player.Tap("ViewIncomingRequests");
  Settle(player);
  EXPECT_TRUE(player.Sees("Tamsin"));
  EXPECT_TRUE(player.Sees("Ulric"));
  player.Picture("AllianceIncomingRequests");
  player.TapBeside("Tamsin", "AcceptRequest");
  Settle(player);
  EXPECT_FALSE(player.Sees("Tamsin"));
  player.TapBeside("Ulric", "AcceptRequest");
  Settle(player);
  // The refusal speaks of the applicant, not of the chief who is in an alliance as a matter of course.
  EXPECT_TRUE(player.Sees("Ulric has joined another alliance since asking."));
  EXPECT_FALSE(player.Sees("You are already in an alliance."));
  player.Tap("Ok");
  Settle(player);
  EXPECT_FALSE(player.Sees("Ulric")) << "rejected and removed";
  EXPECT_TRUE(player.Sees("No player has asked to join.")) << "the emptied list says so";
  ExpectEmptyPictureSquare(player);
  player.Picture("AllianceIncomingRequestsAfterRefusal");
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    // A member let in is added at the end of Played, so Tamsin is looked for there. Ulric was
    // refused, and the empty list of requests shows that he was removed rather than left waiting.
    EXPECT_EQ(oaks.Played.back()->UserName.Value(), "Tamsin");
    EXPECT_TRUE(oaks.Requests.empty());
  });
  // Back on the alliance's home, its card counts the member let in.
  player.Press(engine::keys::kEscape);
  Settle(player);
  // One more than at the start, since Tamsin was accepted and Ulric wasn't: from "8/50" the card
  // would go to "9/50".
  EXPECT_TRUE(player.Sees(std::to_string(members + 1) + "/50"));
}

// The refusal's notice answered with two quick presses of its Ok, the second a frame later where the notice is
// fading out: the notice goes once, the second press does not reach the list beneath, and the next row's Accept
// takes the tap that follows.
TEST_P(AllianceMembersJourney, ARefusalsNoticeOkedTwiceLeavesTheNextRowsAcceptWorking) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  player.Tap("ViewIncomingRequests");
  Settle(player);
  player.TapBeside("Ulric", "AcceptRequest");
  Settle(player);
  ASSERT_TRUE(player.Sees("Ulric has joined another alliance since asking."));
  std::string why;
  // The button's point is read once, while the notice is fully shown, and used for both presses.
  // The second must land on the same spot even though the notice is already going away.
  const auto ok = ScreenReader(player.Stage()).Find("Ok", why);
  ASSERT_TRUE(ok) << why;
  engine::InputInjector(player.Stage()).Tap(ok->point);
  // A single frame and no Settle: the second press has to come while the notice is still fading,
  // and a longer wait would miss that moment.
  player.Frame();
  engine::InputInjector(player.Stage()).Tap(ok->point);
  player.Frame();
  Settle(player);
  EXPECT_FALSE(player.Sees("Ulric has joined another alliance since asking."));
  // The one accept so far is the one for Ulric, and the one rejection follows from his refusal. A
  // press that went through to the list could have raised the first number, and a notice answered
  // twice the second.
  EXPECT_EQ(player.CallsOf("AcceptIncomingAllianceRequest"), 1) << "the second press reached a row";
  EXPECT_EQ(player.CallsOf("RejectIncomingAllianceRequest"), 1) << "only the refused applicant is rejected";
  player.TapBeside("Tamsin", "AcceptRequest");
  Settle(player);
  EXPECT_EQ(player.CallsOf("AcceptIncomingAllianceRequest"), 2) << "the tap on Accept was lost";
  EXPECT_FALSE(player.Sees("Tamsin"));
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    EXPECT_EQ(oaks.Played.back()->UserName.Value(), "Tamsin");
  });
}

// The requests are a recycling list: the answer to an accept whose row has meanwhile moved on to another applicant
// rejects and removes the applicant it was asked for, and leaves the one its row now shows.
TEST_P(AllianceMembersJourney, ARefusedAcceptWhoseRowWasReusedRejectsItsOwnApplicant) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  constexpr int kMore = 30;
  std::size_t listed = 0;
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    world.Alliances().SeedApplicants(oaks, world.Now());
    // The reference is held by value, so it stays usable while push_back below makes the list grow
    // and may move its elements.
    const auto pattern = oaks.Requests.front();
    for (int n = 0; n < kMore; ++n) {
      auto request = MakeRef<AllianceSubmissionRequest>(*pattern);
      // The request, its user info and the user id are each made anew. If the copies shared one
      // user info, renaming one applicant would rename them all.
      request->UserInfo = MakeRef<UserInfoCropped>(*pattern->UserInfo);
      request->UserInfo->UserId = MakeRef<UserId>();
      // Thirty ids that differ from one another, 9'700'000 to 9'700'029, so that an applicant can
      // be told apart by id as well as by name.
      request->UserInfo->UserId->Id = 9'700'000 + n;
      request->UserInfo->UserName = "Applicant " + std::to_string(n);
      oaks.Requests.push_back(request);
    }
    listed = oaks.Requests.size();
  });
  OpenHome(player);
  player.Tap("ViewIncomingRequests");
  Settle(player);
  auto tab = Shown<Alliance_InvitationsTab>(player);
  ASSERT_TRUE(tab && tab->_infiniteScroll);
  ASSERT_EQ(tab->List().size(), listed);
  const auto rows = [&] { return ShownNames<Alliance_InvitationItem>(player); };
  EXPECT_LT(rows().size(), listed) << "a row for every request";
  Server().Delay("AcceptIncomingAllianceRequest");
  player.TapBeside("Ulric", "AcceptRequest");
  // Scrolls to the end while the answer is held back, so Ulric's row has gone over to another
  // applicant when the refusal arrives. The last index is one less than the number listed.
  tab->_infiniteScroll->GoToListItem(static_cast<int>(listed) - 1);
  Settle(player);
  ASSERT_FALSE(player.Sees("Ulric"));
  const auto shown = rows();
  Server().Release("AcceptIncomingAllianceRequest");
  Settle(player);
  EXPECT_TRUE(player.Sees("Ulric has joined another alliance since asking."));
  player.Tap("Ok");
  Settle(player);
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    // Exactly one request has gone, and the loop below makes sure that it was Ulric's and not that
    // of the applicant his row has come to show.
    EXPECT_EQ(oaks.Requests.size(), listed - 1);
    for (const auto& request : oaks.Requests)
      EXPECT_NE(request->UserInfo->UserName.Value(), "Ulric") << "the refused applicant is still asking";
  });
  EXPECT_EQ(tab->List().size(), listed - 1);
  EXPECT_EQ(rows(), shown) << "the rows in view show the same applicants";
  player.Picture("AllianceIncomingRequestsLong");
}

TEST_P(AllianceMembersJourney, AMessageToAllNeedsASubjectAndABodyAndKeepsARefusedText) {
  // Goes through the conditions in the order in which the popup checks them: no subject, then a
  // subject without a body, then a message the server refuses, and at last one that is sent.
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  player.Tap("OpenMessageToMembers");
  Settle(player);
  EXPECT_TRUE(player.Sees("(0/500)"));
  player.Tap("SendToMembers");
  Settle(player);
  EXPECT_TRUE(player.Sees("Write a subject first."));
  player.Tap("Ok");
  Settle(player);
  player.Tap("MessageSubject");
  player.Type("Muster");
  player.Press(engine::keys::kReturn);
  player.Tap("SendToMembers");
  Settle(player);
  EXPECT_TRUE(player.Sees("Write the message first."));
  player.Tap("Ok");
  Settle(player);
  player.Tap("MessageBody");
  player.Type("At the ford by noon");
  player.Press(engine::keys::kReturn);
  Settle(player);
  // The counter follows the body: "At the ford by noon" has 19 characters, spaces included, of the
  // 500 allowed.
  EXPECT_TRUE(player.Sees("(19/500)"));
  player.Picture("AllianceMessageToMembers");

  Server().Refuse("SendAllianceMessage", ErrorMessageId::OperationNotAllowed);
  player.Tap("SendToMembers");
  Settle(player);
  EXPECT_TRUE(player.Sees("You are not allowed to do that."));
  player.Tap("Ok");
  Settle(player);
  auto popup = Shown<AllianceMessageToMembersContent>(player);
  ASSERT_TRUE(popup) << "the popup stays";
  EXPECT_EQ(popup->Body, "At the ford by noon");
  Server().ClearFaults();
  player.Tap("SendToMembers");
  Settle(player);
  EXPECT_FALSE(Shown<AllianceMessageToMembersContent>(player)) << "sent";
  // The refused try and the one that went through make two calls. The two tries without a subject
  // or a body were stopped in the client and never became calls.
  EXPECT_EQ(player.CallsOf("SendAllianceMessage"), 2);
}

// The refusal stands over the message with the send button that was tapped still beneath it: Enter answers the
// refusal and leaves the message open, where it pressed that button again.
TEST_P(AllianceMembersJourney, EnterAnswersTheRefusalOfAMessageWithoutASubject) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  player.Tap("OpenMessageToMembers");
  Settle(player);
  player.Tap("SendToMembers");
  Settle(player);
  ASSERT_TRUE(player.Sees("Write a subject first."));
  player.Press(engine::keys::kReturn);
  Settle(player);
  EXPECT_FALSE(player.Sees("Write a subject first."));
  // The message's counter, still at zero, shows that the popup is open and that Enter was answered
  // by the notice above it.
  EXPECT_TRUE(player.Sees("(0/500)"));
  EXPECT_EQ(player.CallsOf("SendAllianceMessage"), 0);
}

TEST_P(AllianceMembersJourney, TheChiefChangesAdmissionDescriptionNameAndBanner) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  // The new name and the new banner are each paid for with a card, so the player gets one of both.
  // The push brings the client's own inventory up to date.
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    InventoryItems changed;
    sandbox::ChangeInventory(self, "CardChangeAllianceName", 1, world.Now(), changed);
    sandbox::ChangeInventory(self, "CardChangeAllianceBanner", 1, world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  // Hands the server's own record of the alliance to a check, so each change in this journey is
  // confirmed where it is stored and not just on the screen.
  const auto oaks = [&](const std::function<void(const AllianceInfo&)>& check) {
    Server().Run([&](sandbox::SandboxWorld& world) {
      check(*world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Info);
    });
  };
  OpenHome(player);
  player.Tap("Management");
  Settle(player);
  player.Picture("AllianceManagement");

  // Admission by request.
  player.Tap("ChangeAllianceAdmission");
  Settle(player);
  player.Tap("AdmissionClosed");
  Settle(player);
  player.Picture("AllianceAdmission");
  player.Tap("SaveAdmission");
  Settle(player);
  oaks([](const AllianceInfo& info) { EXPECT_EQ(info.AdmissionType, AllianceAdmissionType::Closed); });

  // A refused description keeps its text; then a new description in German.
  player.Tap("ChangeAllianceDescription");
  Settle(player);
  player.Tap("AllianceNewDescription");
  // Ctrl+A selects the text already in the field, so what is typed next replaces it instead of
  // being added to it.
  player.Press('a', engine::kModCtrl);
  player.Type("Wardens of the ford.");
  player.Press(engine::keys::kReturn);
  player.Tap("ChangeLanguage");
  Settle(player);
  player.Tap("Deutsch");
  // This ends the choice of language alone. The server's language is checked together with the new
  // text, after ApplyDescription has gone through.
  player.Tap("Apply");
  Settle(player);
  player.Picture("AllianceChangeDescription");
  Server().Refuse("ChangeAllianceDescription", ErrorMessageId::OperationNotAllowed);
  player.Tap("ApplyDescription");
  Settle(player);
  EXPECT_TRUE(player.Sees("You are not allowed to do that."));
  player.Tap("Ok");
  Settle(player);
  auto description = Shown<AllianceChangeDescriptionContent>(player);
  ASSERT_TRUE(description) << "the popup stays";
  EXPECT_EQ(description->Input, "Wardens of the ford.");
  Server().ClearFaults();
  player.Tap("ApplyDescription");
  Settle(player);
  EXPECT_FALSE(Shown<AllianceChangeDescriptionContent>(player));
  oaks([](const AllianceInfo& info) {
    EXPECT_EQ(info.AllianceDescription.Value(), "Wardens of the ford.");
    EXPECT_EQ(info.Language, LanguageKind::German);
  });

  // A two-letter name is refused; then the card renames the alliance.
  player.Tap("ChangeAllianceName");
  Settle(player);
  player.Tap("AllianceNewName");
  player.Press('a', engine::kModCtrl);
  // Four characters with the blanks, but two without them. The refusal for fewer than 3 characters
  // shows that blanks at the ends don't count towards a name's length.
  player.Type(" Ox ");
  player.Press(engine::keys::kReturn);
  player.Tap("Use");
  Settle(player);
  EXPECT_TRUE(player.Sees("An alliance name has 3 to 15 characters."));
  player.Tap("Ok");
  Settle(player);
  player.Tap("AllianceNewName");
  player.Press('a', engine::kModCtrl);
  player.Type("Golden Oaks");
  player.Press(engine::keys::kReturn);
  player.Tap("AllianceNewTag");
  player.Press('a', engine::kModCtrl);
  player.Type("GOK");
  player.Press(engine::keys::kReturn);
  player.Picture("AllianceChangeName");
  player.Tap("Use");
  Settle(player);
  Settle(player);
  oaks([](const AllianceInfo& info) {
    EXPECT_EQ(info.AllianceName.Value(), "Golden Oaks");
    EXPECT_EQ(info.AllianceTag.Value(), "GOK");
  });
  EXPECT_TRUE(player.Sees("Golden Oaks")) << "the window's title follows";

  // Another emblem, saved with the banner card.
  player.Tap("ChangeAllianceBanner");
  Settle(player);
  auto editor = Shown<AllianceBannerEditorContent>(player);
  ASSERT_TRUE(editor);
  editor->logosScroll->DragToNext();
  // The drag leaves the row of emblems in motion; thirty frames let it come to rest on the next
  // one before the picture and the tap on "Use".
  player.Frames(30);
  player.Picture("AllianceBannerEditorEdit");
  player.Tap("Use");
  Settle(player);
  Settle(player);
  EXPECT_EQ(player.CallsOf("ChangeAllianceBanner"), 1);
  EXPECT_FALSE(Shown<AllianceBannerEditorContent>(player));
}

TEST_P(AllianceMembersJourney, AnotherAlliancesFaceShowsItsStatisticsMembersAndWall) {
  Player player = Start();
  OpenAllianceList(player);
  SearchAlliances(player, "Silver Oaks");
  player.Tap("Info");
  Settle(player);
  ASSERT_TRUE(Shown<Alliance_InfoTab>(player));
  EXPECT_TRUE(player.Sees("Traders and wardens of the northern road."));
  EXPECT_TRUE(player.Sees("Aldric")) << "its leader";
  auto face = Shown<Alliance_InfoTab>(player);
  EXPECT_TRUE(face->JoinButtonIsEnabled()) << "an open alliance of the kingdom";
  EXPECT_FALSE(face->SendButtonIsEnabled());
  // The face's own buttons join and ask: its card offers neither again, nor itself as "Info".
  std::string why;
  EXPECT_TRUE(ScreenReader(player.Stage()).Find("Join", why)) << why;
  int infos = 0;
  // Counts texts that are exactly "Info", since each comparison adds 0 or 1. One is allowed, the
  // tab's own name; a card offering the button again would make it two.
  for (const ShownText& text : ScreenReader(player.Stage()).Texts()) infos += text.text == "Info";
  EXPECT_EQ(infos, 1) << "the tab's name alone";
  // The face's buttons say their words at one size, the longest too.
  const auto captionSize = [&](std::string_view name) {
    for (const auto& button : player.Stage().FindObjectsOfType<engine::ui::Button>()) {
      if (!button->Object().ActiveInHierarchy() || button->Object().Name() != name) continue;
      const auto text = button->Object().GetComponentInChildren<engine::ui::Text>();
      if (text && text->CurrentLayout()) return text->CurrentLayout()->FontSize();
    }
    // Zero stands for a button that isn't shown or whose text has no layout yet. That is why
    // InfoJoin's size is first checked to be above zero: otherwise two missing buttons would count
    // as equal.
    return 0.0f;
  };
  EXPECT_GT(captionSize("InfoJoin"), 0.0f);
  EXPECT_EQ(captionSize("WriteToLeader"), captionSize("InfoJoin")) << "\"Write to the leader\" shrunk";
  player.Picture("AllianceInfo");
  player.Tap("Statistics");
  Settle(player);
  EXPECT_TRUE(Shown<Alliance_StatisticTab>(player));
  EXPECT_TRUE(player.Sees("Helps given for each asked"));
  player.Tap("Members");
  Settle(player);
  EXPECT_TRUE(player.Sees("Corwin"));
  player.Tap("Wall");
  Settle(player);
  EXPECT_TRUE(player.Sees("Welcome, new members."));
  for (const auto& post : player.Stage().FindObjectsOfType<AllianceWallMessage>())
    EXPECT_FALSE(post->IsSelectable) << "nothing of another's to delete";
}

// The value of the shown statistics row of that label.
std::string StatShown(Player& player, const std::string& label) {
  for (const auto& row : player.Stage().FindObjectsOfType<AllianceStatItem>())
    if (row->Object().ActiveInHierarchy() && row->Key() == label) return row->Value();
  // No value expected in this file reads like this, so a missing row fails the comparison and
  // names itself in the failure message.
  return "(no row)";
}

TEST_P(AllianceMembersJourney, TheHelpRatioOfOtherAlliancesStatistics) {
  Player player = Start();
  OpenAllianceList(player);
  struct Case {
    const char* Alliance;
    const char* Asked;
    const char* Given;
    const char* Ratio;
  };
  // The ratio is helps given divided by helps asked. 3 given for 2 asked is 1.5, and 2 for 3 is
  // 0.67 after rounding to two places. With nothing asked there is nothing to divide by, so 4
  // given for 0 asked shows a dash instead of a number.
  for (const Case& c : {Case{"Iron Wolves", "2", "3", "1.5"}, Case{"Golden Wolves", "0", "4", "\u2013"},
                        Case{"Crimson Wolves", "3", "2", "0.67"}}) {
    SCOPED_TRACE(c.Alliance);
    SearchAlliances(player, c.Alliance);
    player.Tap("Info");
    Settle(player);
    player.Tap("Statistics");
    Settle(player);
    ASSERT_TRUE(Shown<Alliance_StatisticTab>(player));
    EXPECT_EQ(StatShown(player, "Helps asked"), c.Asked);
    EXPECT_EQ(StatShown(player, "Helps given"), c.Given);
    EXPECT_EQ(StatShown(player, "Helps given for each asked"), c.Ratio);
    player.Picture(std::string("AllianceStatisticsHelps") + c.Given + "For" + c.Asked);
    // Closes the alliance's window and returns to the list, where the next round's search begins.
    player.Press(engine::keys::kEscape);
    Settle(player);
  }
}

// Recalls the two invitations one after the other. The first shows that the other row stays, the
// second brings up the empty list, and the server's list is then checked to be empty as well.
TEST_P(AllianceMembersJourney, TheSentInvitationsAreListedAndOneIsRecalled) {
  Player player = Start();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  player.Tap("ViewSentInvitations");
  Settle(player);
  EXPECT_TRUE(player.Sees("Wenna"));
  EXPECT_TRUE(player.Sees("Yorick"));
  player.Picture("AllianceSentInvitations");
  player.TapBeside("Wenna", "RecallInvitation");
  Settle(player);
  EXPECT_FALSE(player.Sees("Wenna"));
  EXPECT_TRUE(player.Sees("Yorick"));
  player.TapBeside("Yorick", "RecallInvitation");
  Settle(player);
  EXPECT_TRUE(player.Sees("The alliance has invited no one."));
  ExpectEmptyPictureSquare(player);
  player.Picture("AllianceNoSentInvitations");
  Server().Run([&](sandbox::SandboxWorld& world) {
    EXPECT_TRUE(world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Invited.empty());
  });
}

TEST_P(AllianceMembersJourney, TheMembersRankingAndTheQuestionAboutAnAlliance) {
  Player player = Start();
  auto list = MakeRef<AllianceLadderContributorsList>();
  const auto& own = Game::State().StartUserInfo();
  // The points are given out of order on purpose, 500, 1200, 800, so that the descending order
  // checked below has to come from the tab.
  for (const auto& [name, points] : {std::pair{"Aldric", 500}, std::pair{"Self", 1200}, std::pair{"Corwin", 800}}) {
    auto entry = MakeRef<AllianceLadderContributorInfo>();
    entry->Points = static_cast<std::uint64_t>(points);
    entry->UserShortInfo = MakeRef<UserShortInfo>();
    entry->UserShortInfo->UserName = std::string(name) == "Self" ? std::string(own->UserName.Value()) : name;
    entry->UserShortInfo->UserId = MakeRef<UserId>();
    // The entry marked "Self" gets the player's own name and id, while the other two get fresh
    // ids.
    entry->UserId = std::string(name) == "Self" ? own->UserId : entry->UserShortInfo->UserId;
    list->List.push_back(entry);
  }
  // The tab is opened with a list built here, so this part needs no ranking from the server.
  AllianceMembersRanking_Tab::Open(list);
  Settle(player);
  auto ranking = Shown<AllianceMembersRanking_Tab>(player);
  ASSERT_TRUE(ranking);
  std::vector<std::uint64_t> points;
  for (const auto& entry : ranking->List()) points.push_back(entry->Points);
  EXPECT_EQ(points, (std::vector<std::uint64_t>{1200, 800, 500}));
  player.Picture("AllianceMembersRanking");
  player.Press(engine::keys::kEscape);
  Settle(player);

  // Stays empty until the question has been answered, which keeps "not answered" apart from "no".
  // The callback writes to it through a reference, so it has to live until the popup is done.
  std::optional<bool> answer;
  auto oaks = MakeRef<AllianceInfoCropped>();
  oaks->AllianceName = std::string("Silver Oaks");
  oaks->AllianceTag = std::string("OAK");
  oaks->AllianceBanner = MakeRef<AllianceBanner>();
  AllianceConfirmRejectRequestContent::Open(oaks, [&](bool yes) { answer = yes; });
  Settle(player);
  EXPECT_TRUE(player.Sees("[OAK] Silver Oaks"));
  player.Tap("ConfirmYes");
  Settle(player);
  EXPECT_EQ(answer, std::optional<bool>(true));
}

// A member's rank changed and another member expelled by the chief, each over a rewritten reply: the client neither
// crashes nor hangs, and it is in its city again once the server behaves.
TEST_P(AllianceMembersJourney, ARankAndAnExpulsionOverRewrittenRepliesLeaveTheClientStanding) {
  Player player = Start();
  // Called before any reply is rewritten.
  TolerateHostileServer();
  Stand(player, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
  OpenHome(player);
  OpenMembers(player);
  auto members = Shown<Alliance_MembershipTab>(player);
  ASSERT_TRUE(members);
  OpenMemberOrder(player, *members, "Fenna", "Change rank");
  player.Tap("RankWarrior");
  Settle(player);
  // Runs the tap while replies are being rewritten and gives back the names of the calls
  // concerned. The check for AssignRoleAndRank below makes sure that the reply to this very order
  // was among them.
  auto rewritten = UnderRewrittenReplies(Server(), player, 0xA771, [&] { player.Tap("ApplyRankAndRoles"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Fenna"));
  EXPECT_TRUE(rewritten.contains("AssignRoleAndRank"));
  // The second half begins only from a working city, hence an ASSERT: without it the expulsion
  // would fail for reasons of the first half.
  ASSERT_TRUE(BackInTheCity(Server(), player));
  CloseEverything(player);
  OpenHome(player);
  OpenMembers(player);
  // The windows were closed and opened again, so the tab is looked up anew instead of using the
  // handle from before.
  members = Shown<Alliance_MembershipTab>(player);
  ASSERT_TRUE(members);
  OpenMemberOrder(player, *members, "Garrick", "Expel");
  rewritten = UnderRewrittenReplies(Server(), player, 0xA772, [&] { player.Tap("ExpelMember"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Members"));
  EXPECT_TRUE(rewritten.contains("ExpelMember"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

// Supplies the parameters that GetParam hands to SignIn in Start, so the TEST_P journeys above run
// for each kind of sign-in. Under GoogleTest, parameterised tests don't run until they are
// instantiated.
ORBISK_JOURNEY_KINDS(AllianceMembersJourney);

}  // namespace
}  // namespace orbisk::journeys
