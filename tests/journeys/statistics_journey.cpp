// The city's statistics from the profile: eighteen statistics under four headers, food with the army's upkeep,
// silver that no store house protects, the attacks' ratio from the server's record, no research learnt, and a
// statistic of the record opened before the record has come.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/text_fit.h"
#include "model/format/data_format_ex.h"
#include "sandbox/player.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class StatisticsJourney : public Journey {
 protected:
  // The city's own history, as the sandbox keeps it: its armies won three attacks and lost two, and it once held
  // more influence than it holds now.
  static constexpr std::uint64_t kHighestInfluence = 9'500;

  Player OpenStatistics() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& self, sandbox::Outbox&) {
      self.AttacksWon = 3;
      self.AttacksLost = 2;
      self.DefencesLost = 1;
      self.HighestInfluence = kHighestInfluence;
    });
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowProfile");
    player.Frames(kSettle);
    player.Tap("Statistics");
    player.Frames(kSettle);
    return player;
  }

  static void Open(Player& player, const std::string& statistic) {
    player.Tap(statistic);
    player.Frames(kSettle);
  }

  // The name of the value label shown on the row of a statistic (a row is named after its kind).
  static std::string ShownValueLabel(Player& player, const std::string& statistic) {
    for (const auto& row : player.Stage().FindObjectsOfType<GenericBindableWidget>()) {
      if (row->Object().Name() != statistic || !row->Object().ActiveInHierarchy()) continue;
      for (const auto& label : row->Object().GetComponentsInChildren<engine::ui::Text>()) {
        const auto& name = label->Object().Name();
        if (name == "Gain" || name == "Loss") return name;
      }
    }
    return {};
  }

  // What the city's buildings produce of food and its army eats by the hour, as the server holds it.
  struct Food {
    std::uint64_t produced = 0;
    std::uint64_t eaten = 0;
  };
  Food ServersFood(Player& player) {
    Food food;
    OnServer(Server(), player, [&](sandbox::SandboxWorld&, sandbox::Player& self, sandbox::Outbox&) {
      food.produced = sandbox::BoostValue(self, BoostKind::FoodProductionByBuildingsPerHourValue);
      food.eaten = sandbox::BoostValue(self, BoostKind::ArmyUpkeepValue);
    });
    return food;
  }

  // Where the written part of a shown text ends on the right, in the world's units: the one shown text `text`, or
  // with an anchor the one beside it that reads `text`.
  static float RightOf(Player& player, const std::string& text, const std::string& anchor = {}) {
    const ScreenReader reader(player.Stage());
    std::string why;
    std::optional<ShownText> shown;
    if (anchor.empty()) {
      for (auto& each : reader.Texts())
        if (each.text == text) shown = each;
    } else {
      shown = reader.TextBeside(
          anchor, [&](const std::string& seen) { return seen == text; }, why);
    }
    if (!shown) {
      ADD_FAILURE() << text << " beside \"" << anchor << "\": " << why;
      return 0;
    }
    return DrawnRectOf(*shown->object->GetComponent<engine::ui::Text>()).Right();
  }

  static void Back(Player& player) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
};

TEST_P(StatisticsJourney, TheListShowsItsGroupsAndEachResourceOpensItsDetail) {
  Player player = OpenStatistics();
  for (const char* header : {"Resources", "Military", "Bonuses"}) EXPECT_TRUE(player.Sees(header)) << header;
  EXPECT_TRUE(player.Sees("an hour"));
  EXPECT_EQ(player.CallsOf("GetMyStatistics"), 1);
  player.Picture("CitadelStaticticsTab");

  // The new city's farms and army give real figures: its farms' food, less what its troops eat.
  const auto food = ServersFood(player);
  ASSERT_GT(food.produced, 0u);
  ASSERT_GT(food.eaten, 0u);
  const auto net = static_cast<std::int64_t>(food.produced) - static_cast<std::int64_t>(food.eaten);
  EXPECT_TRUE(player.Sees(DataFormatEx::ToCommaString(net) + " an hour"));
  // The army eats more than the farms grow: a loss, read in red, where wood's gain stays green.
  ASSERT_LT(net, 0);
  EXPECT_EQ(ShownValueLabel(player, "Food"), "Loss");
  EXPECT_EQ(ShownValueLabel(player, "Lumbert"), "Gain");

  Open(player, "Food");
  EXPECT_TRUE(player.Sees("Statistics: Food"));
  EXPECT_TRUE(player.Sees("Eaten by the army an hour"));
  EXPECT_TRUE(player.Sees("-" + DataFormatEx::ToCommaString(food.eaten)));
  EXPECT_TRUE(player.Sees(DataFormatEx::ToCommaString(food.produced)));
  EXPECT_TRUE(player.Sees("Upkeep"));
  player.Picture("CitadelStatInfoTab");
  // The middle column's figures end under its heading, as the last column's do.
  EXPECT_NEAR(RightOf(player, "200", "Militia"), RightOf(player, "Head count"), 1.0f);
  EXPECT_NEAR(RightOf(player, "-200", "Militia"), RightOf(player, "Food an hour"), 1.0f);
  Back(player);

  Open(player, "Wood");
  EXPECT_TRUE(player.Sees("Production an hour"));
  EXPECT_TRUE(player.Sees("Sawmill"));
  player.Picture("CitadelStatInfoTabWood");
  Back(player);

  Open(player, "Silver");
  EXPECT_TRUE(player.Sees("Safe in the storehouses"));
  EXPECT_EQ(player.TextBeside("Safe in the storehouses", [](const std::string& text) { return text == "0"; }), "0");
  Back(player);

  // The battles and the highest influence are the city's own, where a fixed story told 7 attacks won to 5 lost and
  // 1,500 above the influence held now.
  Open(player, "Attack");
  EXPECT_TRUE(player.Sees("Won to lost"));
  EXPECT_EQ(player.TextBeside("Won to lost", [](const std::string& text) { return text == "1.5"; }), "1.5")
      << "3 won to 2 lost";
  EXPECT_EQ(player.TextBeside("Attacks", [](const std::string& text) { return text == "5"; }), "5");
  player.Picture("CitadelStatInfoTabAttack");
  Back(player);

  Open(player, "Knowledge");
  EXPECT_TRUE(player.Sees("No research learnt yet."));
  Back(player);

  // The influence's statistic lies at the list's foot.
  for (const auto& scroll : player.Stage().FindObjectsOfType<engine::ui::ScrollView>())
    if (scroll->Object().ActiveInHierarchy()) scroll->SetVerticalNormalizedPosition(0);
  player.Frames(kSettle);
  Open(player, "Influence");
  const std::string highest = DataFormatEx::ToCommaString(static_cast<std::int64_t>(kHighestInfluence));
  EXPECT_EQ(player.TextBeside("Highest influence", [&](const std::string& text) { return text == highest; }), highest);
  Back(player);
  EXPECT_EQ(player.CallsOf("GetMyStatistics"), 1) << "coming back asks nothing";
}

TEST_P(StatisticsJourney, AStatisticOpenedBeforeTheRecordShowsThatItHasNotCome) {
  Server().Delay("GetMyStatistics");
  Player player = OpenStatistics();
  Open(player, "Reinfocement");
  EXPECT_TRUE(player.Sees("The statistics have not come yet."));
  Back(player);
  Server().Release("GetMyStatistics");
  player.Frames(2);
  Open(player, "Reinfocement");
  EXPECT_TRUE(player.Sees("Battles joined"));
}

ORBISK_JOURNEY_KINDS(StatisticsJourney);

}  // namespace
}  // namespace orbisk::journeys
