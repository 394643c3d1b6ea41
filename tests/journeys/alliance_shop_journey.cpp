// The alliance's shop from the alliance's home. A chief buys a chest for loyalty points (the slider stops at what the
// points pay for), opens a chest's contents under its card (a materials chest opens none), stocks the store for
// prestige points and reads the history, newest first. A member without the treasurer's or the chief's role sees no
// store; a limited item stops his slider at its stock, and buying none closes the popup without a request.
#include <chrono>
#include <string>
#include <vector>

#include "core/rect.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "model/format/data_format_ex.h"
#include "sandbox/alliance_book.h"
#include "sandbox/inventory.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/shop/alliance_store.h"
#include "state/client_alliance_shop_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/smart_slider.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class AllianceShopJourney : public Journey {
 protected:
  // The size a shown text is drawn at; 0 when it is not shown.
  static float FontOf(Player& player, const std::string& text) {
    for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
      if (!label->Object().ActiveInHierarchy() || label->GetText() != text) continue;
      if (const auto layout = label->CurrentLayout()) return layout->FontSize();
    }
    return 0.0f;
  }

  Player Start() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    Settle(player);
    return player;
  }

  static void Settle(Player& player) { player.Frames(kSettle); }

  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>())
      if (found->Object().ActiveInHierarchy()) return found;
    return {};
  }

  static void Found(Player& player) {
    player.Tap("Menu");
    Settle(player);
    player.Tap("ShowProfile");
    Settle(player);
    player.Tap("ShowAlliancesListTab");
    Settle(player);
    player.Tap("Found");
    Settle(player);
    player.Tap("AllianceName");
    player.Type("Shop Keepers");
    player.Press(engine::keys::kReturn);
    player.Tap("AllianceTag");
    player.Type("SHK");
    player.Press(engine::keys::kReturn);
    player.Tap("CreateAlliance");
    Settle(player);
  }

  // The player in the sandbox's own alliance as a plain member.
  void JoinAsRookie(Player& player) {
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      auto& book = world.Alliances();
      auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
      if (!book.OfMember(self.Account.Id)) book.AddMember(oaks, self.Account.Id);
      sandbox::AllianceBook::SetStanding(self, oaks.Info, AllianceMemberRank::Rookie, {}, pushes);
    });
    Settle(player);
    player.Tap("Menu");
    Settle(player);
    player.Tap("ShowProfile");
    Settle(player);
    player.Tap("ShowMyAllianceTab");
    Settle(player);
  }

  static void OpenShop(Player& player) {
    player.Tap("OpenAllianceStore");
    ASSERT_TRUE(
        player.WaitUntil([] { return Game::State().AllianceShop().AllItems().size() > 0; }, std::chrono::seconds(10)));
    Settle(player);
  }

  static std::uint64_t Loyalty() { return Game::State().AllianceShop().LoyaltyPoints(); }

  // Taps the buy of the card that shows the item, in the shown list.
  static void BuyCard(Player& player, const std::string& itemId) {
    const auto tab = Shown<AllianceStoreTab>(player);
    ASSERT_TRUE(tab);
    for (const auto& card : player.Stage().FindObjectsOfType<AllianceItemWidget>()) {
      if (!card->Object().ActiveInHierarchy() || !card->ShopItem() || card->ShopItem()->ItemId.Value() != itemId)
        continue;
      card->Buy();
      Settle(player);
      return;
    }
    FAIL() << "no card shows " << itemId;
  }
};

TEST_P(AllianceShopJourney, AChiefBuysStocksAndReadsTheHistory) {
  Player player = Start();
  Found(player);
  ASSERT_TRUE(Game::State().AlliancesManager().UserAllianceInfo());
  OpenShop(player);
  EXPECT_TRUE(player.Sees("Loyalty points:"));
  auto shop = Shown<AllianceStoreTab>(player);
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->Points(), DataFormatEx::ToCommaString(2'500));
  EXPECT_EQ(shop->TabKind(), AllianceShopKind::Shop);
  ASSERT_GE(shop->Data().size(), 4u) << "the basic chest and the stocked ones";
  // The cards name their items at one size, whether a card tells a stock under the name or not.
  const float named = FontOf(player, "Materials chest");
  EXPECT_GT(named, 0.0f);
  EXPECT_EQ(FontOf(player, "Small materials chest"), named) << "the chest without a stock is named larger";
  player.Picture("AllianceShopTab");

  // A chest's contents under its card; a materials chest opens none.
  player.TapBeside("Gem chest", "AllianceCardPicture");
  Settle(player);
  EXPECT_TRUE(player.Sees("What the chest may hold"));
  player.Picture("AllianceShopContents");
  const auto entries = shop->Data().size();
  for (const auto& item : shop->Data())
    if (item && item->ItemId.Value() == "Loot101176") shop->SelectLoot(item);
  EXPECT_EQ(shop->Data().size(), entries) << "a materials chest opens no row";

  // Bought: the slider stops at what 2,500 points pay for at 500 each.
  BuyCard(player, "Loot101175");
  auto popup = Shown<AllianceShopItemContent>(player);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->SliderMax(), 5u);
  EXPECT_TRUE(player.Sees("Max.")) << "the most under the count says what it is";
  EXPECT_NE(popup->ItemsSummCost().find(">500<"), std::string::npos) << popup->ItemsSummCost();
  player.Picture("AllianceShopItemPopup");
  player.Tap("AllianceShopBuy");
  ASSERT_TRUE(player.WaitUntil([] { return Loyalty() == 2'000; }, std::chrono::seconds(10)));
  EXPECT_EQ(player.CallsOf("BuyAllianceShopItems"), 1);
  Settle(player);
  EXPECT_EQ(shop->Points(), DataFormatEx::ToCommaString(2'000));
  // Owned, the card offers "Use" on the line of its "Buy".
  bool owned = false;
  for (const auto& card : player.Stage().FindObjectsOfType<AllianceItemWidget>()) {
    if (!card->Object().ActiveInHierarchy() || !card->ShopItem() || card->ShopItem()->ItemId.Value() != "Loot101175")
      continue;
    Rect buy, use;
    for (const auto& button : card->Object().GetComponentsInChildren<KitButton>())
      if (button->Object().ActiveInHierarchy() && button->face && button->label)
        (button->priceLine ? buy : use) = button->face->Transform().WorldRect();
    ASSERT_GT(use.height, 0) << "an owned chest is offered for use";
    EXPECT_NEAR(use.y, buy.y, 0.5f) << "\"Use\" stands off the line of \"Buy\"";
    EXPECT_NEAR(use.height, buy.height, 0.5f);
    owned = true;
  }
  EXPECT_TRUE(owned) << "the small chest's card";
  player.Picture("AllianceShopOwned");

  // Stocked in the store for prestige points.
  player.Tap("Alliance store");
  Settle(player);
  auto store = Shown<AllianceStoreTab>(player);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->TabKind(), AllianceShopKind::Store);
  EXPECT_TRUE(player.Sees("Prestige points:"));
  EXPECT_EQ(store->Points(), DataFormatEx::ToCommaString(20'000));
  player.Picture("AllianceStoreTab");
  BuyCard(player, "Loot101176");
  EXPECT_NE(
      Shown<AllianceShopItemContent>(player)->ItemsSummCost().find(">" + DataFormatEx::ToCommaString(2'000) + "<"),
      std::string::npos);
  player.Tap("AllianceShopBuy");
  ASSERT_TRUE(player.WaitUntil([] { return Game::State().AllianceShop().PrestigePoints() == 18'000; },
                               std::chrono::seconds(10)));
  Settle(player);
  EXPECT_EQ(Game::State().AllianceShop().GetShopItem("Loot101176")->Quantity, 4u);

  // The history, newest first.
  player.Tap("History");
  Settle(player);
  auto history = Shown<AllianceShopHistoryTab>(player);
  ASSERT_TRUE(history);
  ASSERT_GE(history->Events().size(), 3u);
  EXPECT_EQ(history->Events().front()->ItemId.Value(), "Loot101176");
  EXPECT_TRUE(history->Events().front()->IsAddedOrBought);
  EXPECT_EQ(history->Events()[1]->ItemId.Value(), "Loot101175");
  EXPECT_FALSE(history->Events()[1]->IsAddedOrBought);
  EXPECT_TRUE(player.Sees("[SHK]"));
  EXPECT_FALSE(player.Sees("[[SHK]]")) << "the tag in one pair of brackets";
  player.Picture("AllianceShopHistoryTab");
}

TEST_P(AllianceShopJourney, AMemberSeesNoStoreAndHisSliderStopsAtTheStock) {
  Player player = Start();
  JoinAsRookie(player);
  OpenShop(player);
  EXPECT_FALSE(player.Sees("Alliance store")) << "the store is for the treasurer and the chief";
  ASSERT_TRUE(player.Screens()->GetGenericWindow(WindowId::AllianceStore));

  // 2,500 points pay for two at 1,000; the stock of three does not stop it, a price of 1,500 stops it at one.
  BuyCard(player, "Loot101176");
  auto popup = Shown<AllianceShopItemContent>(player);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->SliderMax(), 2u);
  player.Press(engine::keys::kEscape);
  Settle(player);

  // Bought to the stock, the limited chest then stops at what is left.
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    InventoryItems changed;
    sandbox::ChangeInventory(self, "LoyaltyPoints", 20'000, world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  BuyCard(player, "Loot101176");
  popup = Shown<AllianceShopItemContent>(player);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->SliderMax(), 3u) << "the stock stops it";

  // Nothing chosen: the popup closes without a request.
  ASSERT_TRUE(popup->_slider);
  popup->_slider->SetupValue(0, true);
  Settle(player);
  EXPECT_NE(popup->ItemsSummCost().find(">0<"), std::string::npos);
  player.Picture("AllianceShopItemPopupNone");
  player.Tap("AllianceShopBuy");
  Settle(player);
  EXPECT_EQ(player.CallsOf("BuyAllianceShopItems"), 0);
  EXPECT_FALSE(Shown<AllianceShopItemContent>(player));
}

ORBISK_JOURNEY_KINDS(AllianceShopJourney);

}  // namespace
}  // namespace orbisk::journeys
