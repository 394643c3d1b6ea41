// Training troops in the barracks: a count typed and stepped, the busy queue, a speed-up and the troops that join
// the army when the training ends; and dismissing troops.
#include <algorithm>

#include "engine/scene/stage.h"
#include "engine/ui/canvas_group.h"
#include "journeys/army_journey.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

// The tone of the shown button that reads the term.
std::string KindButtonTone(Player& player, const std::string& kind) {
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
    if (button->LabelText() == kind && button->IsInteractable()) return button->Tone();
  return "none";
}

// Of the unit types shown, those that research still locks say so on their own row or card, those that need a
// building's level name it there (before their Train is tapped), and the others show neither.
void ExpectLockedTypesMarked(Player& player) {
  const auto texts = ScreenReader(player.Stage()).Texts();
  int shown = 0, locked = 0;
  bool spearmen = false;
  for (const auto& item : player.Stage().FindObjectsOfType<TroopItem>()) {
    const auto shows = [&](const std::string& text) {
      return std::ranges::any_of(texts, [&](const ShownText& seen) {
        return seen.text == text && seen.object && seen.object->IsChildOf(item->Object());
      });
    };
    if (!shows(item->Name())) continue;
    ++shown;
    locked += item->Locked() ? 1 : 0;
    EXPECT_EQ(shows("Research needed"), item->Locked()) << item->Name();
    if (item->Name() == "Spearmen") {
      spearmen = true;
      EXPECT_TRUE(shows("Needs the Barracks at level 5")) << "the spearmen's need of the Barracks is not told";
    }
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(locked, 0) << "the starter city has troops still to research";
  EXPECT_TRUE(spearmen) << "the starter city's lists show the spearmen";
}

using namespace std::chrono_literals;

// The starter city's barracks.
constexpr int kBarracks = 3;

class ArmyTrainingJourney : public ArmyJourney {
 protected:
  // The barracks' troop list (on a PC the troops tab with the troop information beside it).
  static void OpenTroops(Player& player) {
    TapPlace(player, kBarracks);
    player.Wait(2s);
    player.Tap("Troops");
    player.Frames(12);
  }
  // Takes the shop's items that the new account holds, so that the shop offers each card once.
  void DropShopItems() {
    InventoryItems dropped;
    ChangePlayers([&](sandbox::Player& owner) {
      if (!owner.State->Inventory) return;
      for (const auto& item : owner.State->Inventory->Items) {
        if (!item || std::ranges::find(kResources, item->Itemid.Value()) != std::end(kResources)) continue;
        item->Count = 0;
        dropped.Items.push_back(item);
      }
    });
    Server().Push<sandbox::push::InventoryChanged>(dropped);
  }
  static constexpr std::string_view kResources[] = {"Food", "Wood", "Stone", "Iron", "Silver", "Gold"};
};

TEST_P(ArmyTrainingJourney, TrainsACountTypedAndSteppedThatJoinsTheArmy) {
  Player player = Enter();
  OpenTroops(player);
  OpenUnit(player, "Infantry1", "Train");
  ASSERT_TRUE(player.Sees("Militia"));
  // The most at once is what the barracks' window says it trains: 29 at level 3, a second each.
  EXPECT_TRUE(player.Sees("29s"));
  TypeAmount(player, "20");
  EXPECT_TRUE(player.Sees("20s"));
  player.Tap("+");
  player.Frames(4);
  EXPECT_TRUE(player.Sees("21s"));
  player.Picture("TrainingChosen");

  player.Tap("TrainTroops");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("TrainUnits"), 1);
  ASSERT_TRUE(player.Sees("These troops are being trained."));
  player.Picture("TrainingRunning");

  player.Wait(25s);
  EXPECT_FALSE(player.Sees("These troops are being trained."));
  EXPECT_TRUE(player.Sees("221"));
}

TEST_P(ArmyTrainingJourney, TrainingNowPaysGoldAndTheTroopsJoinAtOnce) {
  Player player = Enter();
  OpenTroops(player);
  OpenUnit(player, "Infantry1", "Train");
  TypeAmount(player, "5");
  player.Tap("TrainNow");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("TrainUnitsForGold"), 1);
  EXPECT_EQ(player.CallsOf("TrainUnits"), 0);
  EXPECT_FALSE(player.Sees("These troops are being trained.")) << "gold pays the time too";
  EXPECT_TRUE(player.Sees("205"));
}

TEST_P(ArmyTrainingJourney, ABusyQueueShowsWhatTrainsAndASpeedUpEndsIt) {
  Player player = Enter();
  OpenTroops(player);
  OpenUnit(player, "Infantry1", "Train");
  TypeAmount(player, "25");
  player.Tap("TrainTroops");
  player.Frames(12);
  ASSERT_EQ(player.CallsOf("TrainUnits"), 1);

  // Another unit for resources meets the busy queue: nothing is sent, the popup shows what trains.
  if (IsPc()) {
    EXPECT_EQ(KindButtonTone(player, "Infantry"), "gold") << "the kind shown stands out";
    player.Tap("Cavalry");
    player.Frames(2);
    EXPECT_EQ(KindButtonTone(player, "Cavalry"), "gold");
    EXPECT_EQ(KindButtonTone(player, "Infantry"), "plain");
  } else {
    player.Press(engine::keys::kEscape);
  }
  player.Frames(12);
  OpenUnit(player, "Cavalry1", "Train");
  ASSERT_TRUE(player.Sees("Outriders"));
  player.Tap("TrainTroops");
  player.Frames(20);
  EXPECT_EQ(player.CallsOf("TrainUnits"), 1);
  ASSERT_TRUE(player.Sees("Training under way"));
  EXPECT_TRUE(player.Sees("Militia"));
  player.Picture("UnitsInProcess");

  // The player holds no speed-up card: one is bought in the shop and used on the training.
  DropShopItems();
  player.Frames(3);
  player.Tap("Speed up");
  player.Frames(20);
  player.Picture("TrainingSpeedUp");
  player.Tap("35");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("BuyItem"), 1);
  player.Tap("Use");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("BoostTimer"), 1);
  player.Frames(30);
  // The training is over: the popup has closed by itself, and the militia have joined the army.
  EXPECT_FALSE(player.Sees("Training under way"));
  if (IsPc()) {
    player.Tap("Infantry");
  } else {
    player.Press(engine::keys::kEscape);
  }
  player.Frames(12);
  EXPECT_TRUE(player.Sees("225"));
}

TEST_P(ArmyTrainingJourney, DismissedTroopsLeaveAndTheLastOnesCloseThePanel) {
  Player player = Enter();
  OpenTroops(player);
  OpenUnit(player, "Infantry1", "Dismiss");
  ASSERT_TRUE(player.Sees("Dismissed troops leave your army for good."));
  TypeAmount(player, "50");
  player.Picture("DismissChosen");
  player.Tap("DismissTroops");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("DismissUnits"), 1);
  EXPECT_TRUE(player.Sees("150"));
  ASSERT_TRUE(player.Sees("Dismissed troops leave your army for good."));

  TypeAmount(player, "150");
  player.Tap("DismissTroops");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("DismissUnits"), 2);
  EXPECT_FALSE(player.Sees("Dismissed troops leave your army for good."));
}

// A unit type with none in the city offers no dismissal: its order takes no tap and looks it, label and all; a type
// with troops offers it.
TEST_P(ArmyTrainingJourney, AUnitTypeWithNoTroopsOffersNoDismissal) {
  Player player = Enter();
  OpenTroops(player);
  int offered = 0, withheld = 0;
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
    if (!button->Object().Name().ends_with("Dismiss") || !button->Object().ActiveInHierarchy()) continue;
    const auto item = button->GetComponentInParent<TroopItem>();
    ASSERT_TRUE(item && item->UnitType());
    SCOPED_TRACE(item->Name());
    const bool inCity = item->InCity();
    EXPECT_EQ(button->IsInteractable(), inCity);
    const auto group = button->label->GetComponent<engine::ui::CanvasGroup>();
    const bool looksOff = group && group->Greyscale() && group->Alpha() < 1;
    EXPECT_EQ(looksOff, !inCity) << "the label of the order looks as live as its button is not";
    ++(inCity ? offered : withheld);
  }
  EXPECT_GT(offered, 0);
  EXPECT_GT(withheld, 0) << "the starter city has unit types without troops";
}

TEST_P(ArmyTrainingJourney, TheTroopsWindowHostsTheBarracksAndACardShowsTheUnitLarge) {
  Player player = Enter();
  // The HUD's troops button opens the window; the journey's client shows no HUD yet, so it opens it as that
  // button does.
  player.Screens()->GetTab(WindowId::Troops, 0)->Open();
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Army"));
  EXPECT_TRUE(player.Sees("Militia"));
  player.Picture("TroopsWindow");
  player.Tap("Training");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Nothing is being trained. Choose troops to train them here."));
  player.Tap("Troops");
  player.Frames(12);
  OpenUnit(player, "Infantry1", "Train");
  player.Tap("Skin");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("Load")) << "the large picture alone, under the unit's name";
  EXPECT_TRUE(player.Sees("Militia"));
  player.Picture("CombatUnitSkin");
}

TEST_P(ArmyTrainingJourney, TheBarracksAndTheArmyTellWhatALockedTroopStillNeeds) {
  Player player = Enter();
  OpenTroops(player);
  ExpectLockedTypesMarked(player);
  player.Picture("BarracksLockedTroops");
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  player.Screens()->GetTab(WindowId::Troops, 0)->Open();
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Army"));
  ExpectLockedTypesMarked(player);
}

// An order to train, whose reply comes back rewritten: the client neither crashes nor hangs, and it is in its city
// again once the server behaves.
TEST_P(ArmyTrainingJourney, ATrainingOrderOverARewrittenReplyLeavesTheClientStanding) {
  Player player = Enter();
  TolerateHostileServer();
  OpenTroops(player);
  OpenUnit(player, "Infantry1", "Train");
  TypeAmount(player, "5");
  const auto rewritten = UnderRewrittenReplies(Server(), player, 0xA3A1, [&] { player.Tap("TrainTroops"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Militia"));
  EXPECT_TRUE(rewritten.contains("TrainUnits"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

ORBISK_JOURNEY_KINDS(ArmyTrainingJourney);

}  // namespace
}  // namespace orbisk::journeys
