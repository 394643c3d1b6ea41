// The battles of the alliance's members, from the alliance's home: page 1 on opening, 20 more at each press of the
// last row until none is left, newest first; the member on the left with a sword or a shield, the enemy with his
// alliance, none for a lord of no alliance; a tap asks for the report's view, which is an alliance member's.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/shown_screen.h"
#include "sandbox/alliance_book.h"
#include "sandbox/mates_battles.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/mail/alliance_members_battles.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class AllianceBattlesJourney : public Journey {
 protected:
  // A player of Silver Oaks, on the battles of its members.
  Player OpenBattles() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      auto& book = world.Alliances();
      auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
      book.AddMember(oaks, self.Account.Id);
      sandbox::AllianceBook::SetStanding(self, oaks.Info, AllianceMemberRank::Rookie, {}, pushes);
    });
    player.Frames(kSettle);
    OpenMyAlliance(player);
    return player;
  }

  static std::vector<std::uint64_t> Listed(const Alliance_ClansmensBattlesTab& tab) {
    std::vector<std::uint64_t> ids;
    for (const auto& entry : tab.Items())
      if (const auto* report = std::any_cast<Ref<ReportWrapperWithId>>(&entry)) ids.push_back((*report)->ReportId);
    return ids;
  }

  // Every text of a shown row stands within the row's padding, off its frame: the outcome above and the enemy's
  // alliance below overran it.
  static void ExpectTextsInsideTheirRows(Player& player) {
    int rows = 0;
    for (const auto& item : player.Stage().FindObjectsOfType<Alliance_ClansmenBattleItem>()) {
      if (!item->Object().ActiveInHierarchy()) continue;
      ++rows;
      const Rect row = item->Object().Transform().WorldRect(), box = item->Object().Transform().LocalRect();
      const float margin = 16 * (box.height > 0 ? row.height / box.height : 1);
      for (const auto& text : item->Object().GetComponentsInChildren<engine::ui::Text>()) {
        if (text->GetText().empty()) continue;
        const Rect shown = text->Object().Transform().WorldRect();
        EXPECT_GE(shown.y, row.y + margin) << text->GetText() << " reaches the row's foot";
        EXPECT_LE(shown.Top(), row.Top() - margin) << text->GetText() << " reaches the row's top";
      }
    }
    EXPECT_GT(rows, 2);
  }

  static void NextPage(Player& player, Alliance_ClansmensBattlesTab& tab) {
    tab._infiniteScroll->GoToListItem(static_cast<int>(tab.Items().size()) - 1);
    player.Frames(4);
    player.Tap("MailMore");
    player.Frames(kSettle);
  }
};

TEST_P(AllianceBattlesJourney, TheMembersBattlesComeTwentyAPageAndOpenAsTheirs) {
  Player player = OpenBattles();
  Server().Delay("GetMyAllianceMatesReports");
  player.Tap("OpenAllianceMembersBattles");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Loading"));
  player.Picture("Alliance_ClansmensBattlesTabLoading");
  Server().Release("GetMyAllianceMatesReports");
  player.Frames(kSettle);

  auto tab = ShownScreen<Alliance_ClansmensBattlesTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->_haveReports());
  ASSERT_EQ(tab->Items().size(), 21u) << "a page and the loader";
  std::size_t all = 0;
  OnServer(Server(), player, [&all](sandbox::SandboxWorld& world, sandbox::Player&, sandbox::Outbox&) {
    all = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Played.size() * 4;
  });
  ASSERT_GT(all, 20u);
  EXPECT_EQ(Listed(*tab).front(), sandbox::MatesBattles::kFirstId + all - 1) << "the newest first";
  EXPECT_TRUE(player.Sees("against"));
  EXPECT_TRUE(player.Sees("Aldric the Lone")) << "a lord of no alliance";
  EXPECT_TRUE(player.Sees("Leif of Northmarch")) << "a lord of the Northern Ravens, named after his home";
  EXPECT_FALSE(player.Sees("of Northern")) << "a lord named after his alliance's first word";
  ExpectTextsInsideTheirRows(player);
  player.Picture("Alliance_ClansmensBattlesTab");

  NextPage(player, *tab);
  EXPECT_EQ(tab->Items().size(), all) << "the last page, without a loader";
  EXPECT_EQ(player.CallsOf("GetMyAllianceMatesReports"), 2);
  const auto ids = Listed(*tab);
  EXPECT_EQ(std::set<std::uint64_t>(ids.begin(), ids.end()).size(), all) << "none doubled";
  EXPECT_TRUE(std::ranges::is_sorted(ids, std::ranges::greater{}));

  // A row asks for the report's view with an alliance member's report, which the list keeps.
  const long deletes = player.CallsOf("DeleteReport");
  tab->_infiniteScroll->GoToListItem(0);
  player.Frames(4);
  player.Tap("Aldric the Lone");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Greyford")) << "his city, in the report's view";
  player.Picture("Alliance_ClansmenReport");
  EXPECT_EQ(player.CallsOf("DeleteReport"), deletes);
  EXPECT_EQ(player.CallsOf("MarkReportAsRead"), 0) << "an alliance member's report is never marked";
}

// A member's battle shows what each side fought with and lost: the member's losses of his whole army, and those of
// the lord who beat him of a total the loser never learns, where every battle showed no troops on either side.
TEST_P(AllianceBattlesJourney, AMembersBattleShowsTheTroopsEachSideLost) {
  Player player = OpenBattles();
  player.Tap("OpenAllianceMembersBattles");
  player.Frames(kSettle);
  player.Tap("Aldric the Lone");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Greyford")) << "the report of the member's attack on a lord of no alliance";
  for (int step = 0; step < 5; ++step) {
    for (const auto& list : player.Stage().FindObjectsOfType<engine::ui::ScrollView>())
      list->SetVerticalNormalizedPosition(0);
    player.Frames(2);
  }
  EXPECT_FALSE(player.Sees("No troops"));
  // "lost/total" in digits, or "lost/?" where the total is not known; none for a text that is no such count.
  const auto count = [](std::string_view part) -> std::optional<std::uint64_t> {
    std::uint64_t value = 0;
    bool digits = false;
    for (const char c : part) {
      if (c >= '0' && c <= '9')
        value = value * 10 + static_cast<std::uint64_t>(c - '0'), digits = true;
      else if (c != ' ' && static_cast<unsigned char>(c) < 0x80)
        return std::nullopt;
    }
    return digits ? std::optional(value) : std::nullopt;
  };
  int known = 0, unknown = 0;
  for (const std::string& shown : player.Screen()) {
    // The colours' tags off.
    std::string text;
    for (bool inTag = false; const char c : shown) {
      if (c == '<' || c == '>')
        inTag = c == '<';
      else if (!inTag)
        text += c;
    }
    const auto slash = text.find('/');
    if (slash == std::string::npos) continue;
    const auto lost = count(std::string_view(text).substr(0, slash));
    const std::string_view total = std::string_view(text).substr(slash + 1);
    if (!lost) continue;
    if (total == "?") {
      EXPECT_GT(*lost, 0u) << text;
      ++unknown;
    } else if (const auto all = count(total)) {
      EXPECT_GT(*lost, 0u) << text;
      EXPECT_LT(*lost, *all) << text;
      ++known;
    }
  }
  EXPECT_GT(known, 0) << "the member's losses of his army";
  EXPECT_GT(unknown, 0) << "the winner's losses";
  player.Picture("Alliance_ClansmenReportLosses");
}

TEST_P(AllianceBattlesJourney, AnAllianceWithoutBattlesSaysSo) {
  Player player = OpenBattles();
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player&, sandbox::Outbox&) {
    world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Played.clear();
  });
  player.Tap("OpenAllianceMembersBattles");
  player.Frames(kSettle);
  auto tab = ShownScreen<Alliance_ClansmensBattlesTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_FALSE(tab->_haveReports());
  EXPECT_TRUE(player.Sees("No member of your alliance has fought a battle yet."));
  player.Picture("Alliance_ClansmensBattlesTabEmpty");
}

ORBISK_JOURNEY_KINDS(AllianceBattlesJourney);

}  // namespace
}  // namespace orbisk::journeys
