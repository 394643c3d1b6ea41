// The gacha chest from the game menu: a free spin bought, opened and claimed; then a paid spin refused for want of
// gold (the popup that leads to the bank), and, back on the chest, the same spin bought once the gold is there.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/game.h"
#include "journeys/inventory_counts.h"
#include "journeys/support/journey.h"
#include "screens/shop/gacha_chest_tab.h"
#include "state/client_gacha_chest_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class GachaJourney : public Journey {
 protected:
  static ClientGachaChestManager& Chest() { return Game::State().GachaChestManager(); }

  static engine::Handle<GachaChestTab> Tab(Player& player) {
    return engine::HandleCast<GachaChestTab>(player.Screens()->GetTab(WindowId::GachaChest, 0));
  }

  static std::size_t ShownCards(const engine::Handle<GachaChestTab>& tab) {
    std::size_t shown = 0;
    for (const auto& slot : tab->_rewardContainers)
      if (slot && slot->ActiveInHierarchy() && slot->ChildCount() > 0) ++shown;
    return shown;
  }

  // Buys the spin on its button and waits for the chest to be bought.
  static void Spin(Player& player, std::string_view button) {
    player.Tap(button);
    ASSERT_TRUE(
        player.WaitUntil([] { return Chest().CurrentGachaState() == GachaState::CanOpen; }, std::chrono::seconds(10)));
    player.Wait(std::chrono::seconds(3));
    ASSERT_TRUE(player.Sees("Open the chest"));
  }
};

TEST_P(GachaJourney, AFreeSpinIsBoughtOpenedAndClaimedAndAPaidOneWaitsForGold) {
  Player player = Enter();
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowGachaChest");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Spin for free"));
  auto tab = Tab(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(Chest().CurrentSpin(), 1);
  ASSERT_EQ(tab->_chests.size(), 10u);
  EXPECT_TRUE(tab->_chests[0]->GetBoolean("IsActive")) << "the first spin's marker is lit";
  EXPECT_EQ(tab->_chests[1]->GetColor("Color"), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "the later ones are grey";
  // The first spin's chances, each segment as wide as its chance but never below the minimum.
  ASSERT_TRUE(tab->_rarityBar);
  const auto& bar = *tab->_rarityBar;
  const std::vector<std::pair<engine::Handle<engine::ui::LayoutElement>, float>> widths = {
      {bar.RaritySimple, 50}, {bar.RarityUsual, 30}, {bar.RarityUnusual, 15},
      {bar.RarityRare, 14},   {bar.RarityEpic, 14},  {bar.RarityLegendary, 14}};
  for (const auto& [segment, width] : widths) {
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->FlexibleWidth(), width);
  }
  EXPECT_TRUE(player.Sees("50%"));
  EXPECT_TRUE(player.Sees("15%"));
  EXPECT_TRUE(player.Sees("0%"));
  player.Picture("GachaChestTab");

  // Bought: the arrow lands on the rarity won and the loot shows as bare cards.
  Spin(player, "Spin for free");
  EXPECT_EQ(player.CallsOf("OpenGachaChest"), 1);
  ASSERT_TRUE(tab->_rarityBar);
  EXPECT_EQ(tab->_rarityBar->CurrentRarity(), Chest().CurrentLootRarity());
  EXPECT_EQ(ShownCards(tab), 3u);
  {
    // The cards stand in the middle of the loot's row, as much room left of them as right.
    float left = 0, right = 0;
    engine::Handle<engine::SceneObject> row;
    for (const auto& slot : tab->_rewardContainers) {
      if (!slot || !slot->ActiveInHierarchy() || slot->ChildCount() == 0) continue;
      const Rect card = slot->Child(0)->Transform().WorldRect();
      if (!row) {
        row = slot->Parent();
        left = card.x;
      }
      right = card.Right();
    }
    ASSERT_TRUE(row);
    const Rect across = row->Transform().WorldRect();
    EXPECT_NEAR(left - across.x, across.Right() - right, across.width * 0.02f);
  }
  player.Picture("GachaChestBought");

  // Opened on the client alone, then claimed: the claim leaves a second after the press.
  player.Tap("Open the chest");
  player.Wait(std::chrono::seconds(2));
  EXPECT_EQ(Chest().CurrentGachaState(), GachaState::CanClaim);
  EXPECT_TRUE(player.Sees("Take the loot"));
  EXPECT_EQ(ShownCards(tab), 3u);
  player.Picture("GachaChestOpened");
  const auto loot = Chest().CurrentLoot();
  ASSERT_TRUE(loot && !loot->Items.empty());
  const std::string first = loot->Items.front()->Itemid.Value();
  const auto before = Game::State().Inventory().Get(first);
  player.Tap("Take the loot");
  player.Frames(2);
  EXPECT_EQ(player.CallsOf("ClaimGachaChest"), 0) << "the chest closes first";
  ASSERT_TRUE(player.WaitUntil([&] { return player.CallsOf("ClaimGachaChest") == 1; }, std::chrono::seconds(5)));
  ASSERT_TRUE(player.WaitUntil([] { return Chest().CurrentGachaState() == GachaState::CanBuyForGold; },
                               std::chrono::seconds(10)));
  player.Wait(std::chrono::seconds(3));
  EXPECT_EQ(Game::State().Inventory().Get(first), before + loot->Items.front()->Count);
  EXPECT_EQ(Chest().CurrentSpin(), 2);
  EXPECT_TRUE(tab->_chests[1]->GetBoolean("IsActive"));
  EXPECT_TRUE(player.Sees("100")) << "the second spin's gold";
  EXPECT_TRUE(player.Sees("Free spin in"));
  EXPECT_EQ(ShownCards(tab), 0u);
  player.Picture("GachaChestForGold");
  // At rest, the time to the next free chest counts down.
  const auto resting = player.Screen();
  player.Wait(std::chrono::seconds(3));
  EXPECT_NE(player.Screen(), resting) << "the time to the free chest stood still";

  // Refused for gold: the popup leads to the bank; back on the chest, the spin is bought once the gold is there.
  SetCounts(Server(), player, {{"Gold", 10}});
  player.Tap("GachaBuy");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("Not enough gold"); }, std::chrono::seconds(5)));
  EXPECT_EQ(Chest().CurrentGachaState(), GachaState::CanBuyForGold);
  player.Picture("GachaChestNoGold");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Spin"));
  SetCounts(Server(), player, {{"Gold", 500}});
  player.Wait(std::chrono::seconds(1));
  Spin(player, "GachaBuy");
  EXPECT_EQ(player.CallsOf("OpenGachaChest"), 3);
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), 400u);
  EXPECT_EQ(ShownCards(tab), 3u) << "the tab follows the chest after the popup";
}

ORBISK_JOURNEY_KINDS(GachaJourney);

}  // namespace
}  // namespace orbisk::journeys
