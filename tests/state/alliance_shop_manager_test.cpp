// The alliance shop's points and items: the snapshot's prestige points, the two pushes delivered as bytes through
// the push dispatcher, and how the Shop and the Store each filter the one list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connected_game.h"
#include "core/errors.h"
#include "gamedata/bundle_loader.h"
#include "gamedata/game_data_storage.h"
#include "protocol/our_serializer.h"
#include "recording_ui.h"
#include "state/alliance_shop_kind_ex.h"

namespace orbisk {
namespace {

// Returns a plain value, not a Ref, so the same helper serves OurSerializer::Serialize directly
// and the item lists through a MakeRef copy. The loyalty price is fixed at 10, and no expectation
// here reads it.
AllianceShopItem Item(std::string id, bool limited, std::uint64_t quantity) {
  AllianceShopItem item;
  item.ItemId = std::move(id);
  item.IsLimited = limited;
  item.Quantity = quantity;
  item.LoyaltyPointsPrice = 10;
  return item;
}

// Joins the list in its own order, with a space after each entry: Sword with 5 and Shield with 0
// give "Sword:5 Shield:0 ". The trailing space belongs in the expected strings, and an empty list
// gives an empty string.
std::string Ids(const std::vector<Ref<AllianceShopItem>>& items) {
  std::string text;
  for (const auto& item : items) text += item->ItemId.Value() + ":" + std::to_string(item->Quantity) + " ";
  return text;
}

// The tests take state, pushes, game, rpc and dispatcher from ConnectedGame. Construction loads no
// snapshot, so a test calls Load before it touches the shop.
struct AllianceShop : ::testing::Test, ConnectedGame {
  void Load(std::uint64_t loyalty) {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    // Prestige points are a field of the snapshot itself, while loyalty points are counted as an
    // inventory item with the id "LoyaltyPoints".
    snapshot->AlliancePrestigePoints = 70;
    snapshot->Inventory = MakeRef<InventoryItems>();
    auto points = MakeRef<InventoryItem>();
    points->Itemid = std::string("LoyaltyPoints");
    points->Count = loyalty;
    // With 0 the entry is left out, so the shop has to read zero from a missing item and not from
    // a stored count of zero.
    if (loyalty) snapshot->Inventory->Items.push_back(points);
    state.Load(snapshot, pushes);
  }
  ClientAllianceShopManager& Shop() { return state.AllianceShop(); }
};

TEST_F(AllianceShop, PointsComeFromTheSnapshotAndTheInventory) {
  Load(25);
  EXPECT_EQ(Shop().PrestigePoints(), 70u);
  // The Store is paid in prestige points and the Shop in loyalty points. The loaded amounts
  // differ, 70 and 25, so a swapped mapping fails.
  EXPECT_EQ(Shop().GetPoints(AllianceShopKind::Store), 70u);
  EXPECT_EQ(Shop().GetPoints(AllianceShopKind::Shop), 25u);
  EXPECT_EQ(Shop().GetPoints(static_cast<AllianceShopKind>(9)), 25u) << "an undefined kind reads loyalty points";
  EXPECT_FALSE(Shop().IsInited()) << "never queued for start-up";
}

TEST_F(AllianceShop, WithoutLoyaltyPointsTheShopReadsZero) {
  Load(0);
  EXPECT_EQ(Shop().LoyaltyPoints(), 0u);
}

TEST_F(AllianceShop, PushesChangeTheStateThenFireTheirSignal) {
  Load(25);
  std::vector<std::string> events;
  // Both listeners read the manager back instead of taking a value from the signal. An event text
  // that shows the new value therefore proves that the state was written before the signal fired.
  Shop().ListenOnPrestigePoinsChanged(game.Lifetime(),
                                      [&] { events.push_back("points " + std::to_string(Shop().PrestigePoints())); });
  Shop().ListenOnShopItemsChanged(game.Lifetime(), [&] { events.push_back("items " + Ids(Shop().AllItems())); });

  struct Case {
    const char* what;
    const char* push;
    Bytes payload;
    std::vector<std::string> events;
  };
  PrestigePoints points;
  // The push carries the new total and not a difference: 70 held and 90 pushed must give 90, not
  // 160.
  points.Amount = 90;
  // The cases run in order against one manager that is not reset. The last one replaces the Sword
  // that the second one appended, so moving or removing a row changes what the later rows must
  // expect.
  const std::vector<Case> cases = {
      {"prestige points replace the held ones",
       "PrestigePointsAmountChangedNotification",
       OurSerializer::Serialize(points),
       {"points 90"}},
      {"an unknown item is appended",
       "AllianceShopItemsQuantityChangedNotification",
       OurSerializer::Serialize(Item("Sword", true, 5)),
       {"items Sword:5 "}},
      {"a second unknown item goes at the end",
       "AllianceShopItemsQuantityChangedNotification",
       OurSerializer::Serialize(Item("Shield", false, 0)),
       {"items Sword:5 Shield:0 "}},
      {"a known item is replaced in place",
       "AllianceShopItemsQuantityChangedNotification",
       OurSerializer::Serialize(Item("Sword", true, 2)),
       {"items Sword:2 Shield:0 "}},
  };
  for (const auto& c : cases) {
    events.clear();
    // The events are compared right after Process with no pump of the action queue, so a push has
    // to take effect before Process returns.
    pushes.Process(c.push, c.payload);
    EXPECT_EQ(events, c.events) << c.what;
  }
  // The lookup goes by item id and gives an empty Ref for an id that is not held, so callers must
  // test the result before reading it.
  EXPECT_EQ(Shop().GetShopItem("Sword")->Quantity, 2u);
  EXPECT_FALSE(Shop().GetShopItem("Bow"));
}

TEST_F(AllianceShop, TheShopOffersStockAndTheStoreTheLimitedItems) {
  Load(25);
  std::vector<Ref<AllianceShopItem>> items;
  // The three items cover an unlimited one without stock, a limited one without stock and a
  // limited one with stock.
  for (const auto& item : {Item("Free", false, 0), Item("Gone", true, 0), Item("Some", true, 5)}) {
    items.push_back(MakeRef<AllianceShopItem>(item));
  }
  int fired = 0;
  Shop().ListenOnShopItemsChanged(game.Lifetime(), [&] { ++fired; });
  Shop().SetShopItems(items);
  EXPECT_EQ(fired, 1);
  // The Shop passes an unlimited item even at quantity 0, but a limited one needs stock. The Store
  // passes limited items whatever their quantity, so "Some" is on both lists and "Gone" on the
  // Store's alone.
  EXPECT_EQ(Ids(Shop().ShopItems()), "Free:0 Some:5 ");
  EXPECT_EQ(Ids(Shop().StoreItems()), "Gone:0 Some:5 ");
  EXPECT_TRUE(Same(Shop().GetShopItem("Gone"), items[1])) << "the lookup reads the unfiltered list";
}

TEST_F(AllianceShop, FetchedItemsAndHistoryReplaceTheHeldOnesWhenTheReplyArrives) {
  Load(25);
  std::vector<std::string> events;
  Shop().ListenOnShopItemsChanged(game.Lifetime(), [&] { events.push_back("items " + Ids(Shop().AllItems())); });
  Shop().ListenOnShopHistoryChanged(game.Lifetime(), [&](const std::vector<Ref<AllianceShopEvent>>& history) {
    events.push_back("history " + std::to_string(history.size()));
  });
  // Puts one item in first, so that a fetch which appended instead of replacing would show up as
  // "Old:1 New:3 ".
  pushes.Process("AllianceShopItemsQuantityChangedNotification", OurSerializer::Serialize(Item("Old", true, 1)));
  Shop().UpdateShopItems();
  Shop().GetHistory();
  EXPECT_EQ(rpc.Sent, (std::vector<std::string>{"GetAllianceShopItems", "GetAllianceShopHistory"}));
  EXPECT_EQ(Ids(Shop().AllItems()), "Old:1 ") << "nothing changes before the reply";

  auto items = MakeRef<AllianceShopItems>();
  items->Items = {MakeRef<AllianceShopItem>(Item("New", false, 3))};
  rpc.Answer(items);
  auto history = MakeRef<AllianceShopHistory>();
  history->Events = {MakeRef<AllianceShopEvent>(), MakeRef<AllianceShopEvent>()};
  rpc.Answer(history);
  // The checks follow the pump, so that work the replies have put on the action queue has had its
  // turn.
  dispatcher.PumpActionQueue();
  EXPECT_EQ(events, (std::vector<std::string>{"items Old:1 ", "items New:3 ", "history 2"}));
  EXPECT_EQ(Shop().History().size(), 2u);
}

TEST_F(AllianceShop, ABuyOrAStockingThatSucceedsFetchesTheItemsAndARefusalShowsItsError) {
  Load(25);
  RecordingUi ui;
  state.Ui().Attach(game.Lifetime(), ui);
  // The error id is set on a refusal alone, as a successful reply has nothing to show.
  const auto ack = [](bool result) {
    auto reply = MakeRef<BoolAck>();
    reply->Result = result;
    if (!result) reply->ErrorMessageId = ErrorMessageId::NotEnoughItems;
    return reply;
  };
  struct Case {
    const char* what;
    bool buy, result;
    std::vector<std::string> sent;
    std::size_t errors;
  };
  // A success is seen by the second request, which fetches the items again; a refusal sends
  // nothing more and puts one error on the UI.
  const Case cases[] = {
      {"a buy", true, true, {"BuyAllianceShopItems", "GetAllianceShopItems"}, 0},
      {"a refused buy", true, false, {"BuyAllianceShopItems"}, 1},
      {"a stocking", false, true, {"AddAllianceShopItems", "GetAllianceShopItems"}, 0},
      {"a refused stocking", false, false, {"AddAllianceShopItems"}, 1},
  };
  for (const auto& c : cases) {
    rpc.Sent.clear();
    ui.errors.clear();
    if (c.buy) {
      Shop().BuyItems("Sword", 2);
    } else {
      Shop().AddItemsToAllianceShop("Sword", 2);
    }
    rpc.Answer(ack(c.result));
    dispatcher.PumpActionQueue();
    EXPECT_EQ(rpc.Sent, c.sent) << c.what;
    // This must stop the test on a wrong count, because the next line reads errors[0].
    ASSERT_EQ(ui.errors.size(), c.errors) << c.what;
    if (c.errors) EXPECT_EQ(ui.errors[0], ErrorMessageId::NotEnoughItems) << c.what;
    // A success leaves the item fetch waiting. Answering it here lets the next case's ack meet its
    // own request and not a leftover one.
    if (rpc.Waits<AllianceShopItems>()) rpc.Answer(MakeRef<AllianceShopItems>());
  }
}

TEST_F(AllianceShop, AReplyAfterTheGameEndedIsDropped) {
  Load(25);
  Shop().UpdateShopItems();
  // The request is already out when the game ends, so its answer still comes in. The pump below
  // rules out that the reply is merely waiting in the queue.
  game.Terminate();
  auto items = MakeRef<AllianceShopItems>();
  items->Items = {MakeRef<AllianceShopItem>(Item("Late", false, 1))};
  rpc.Answer(items);
  dispatcher.PumpActionQueue();
  EXPECT_TRUE(Shop().AllItems().empty()) << "the reply's handler belongs to the ended game";
}

TEST_F(AllianceShop, ListenersEndWithTheirOwnLifetime) {
  Load(25);
  int fired = 0;
  // The screen's lifetime hangs from the eternal one and not from the game's, so ending it takes
  // away this listener while the game and the manager go on.
  LifetimeDefinition screen = Lifetimes::Define(Lifetime::Eternal(), "Screen");
  Shop().ListenOnPrestigePoinsChanged(screen.Lifetime(), [&] { ++fired; });
  PrestigePoints points;
  points.Amount = 1;
  pushes.Process("PrestigePointsAmountChangedNotification", OurSerializer::Serialize(points));
  screen.Terminate();
  pushes.Process("PrestigePointsAmountChangedNotification", OurSerializer::Serialize(points));
  EXPECT_EQ(fired, 1);
}

// An article of the game data becomes a shop item with its two prices; each face reads the price in its points.
TEST(AllianceShopKindEx, ItemsFromTheGameDataAndTheirPrices) {
  test::BundleLoader loader;
  auto article = MakeRef<ShopItemDescriptor>();
  article->Id = std::string("CardGold_1K");
  article->LoyaltyPoints = 40;
  article->PrestigePoints = 900;
  // The bundle is filled before the storage is built from the loader. It shares the article with
  // this test, which is why the lookup further down can be compared with the same object.
  loader.Bundle.ShopItemsDescriptors = {article};
  const GameDataStorage data(loader);

  const auto item = AllianceShopKindEx::ToAllianceShopItem(*article);
  EXPECT_EQ(item->ItemId.Value(), "CardGold_1K");
  // The limit is the reverse of the article's IsBasic: it is unset here, which gives a limited
  // item, and setting it below gives an unlimited one.
  EXPECT_TRUE(item->IsLimited);
  EXPECT_EQ(item->Quantity, 0u);
  EXPECT_EQ(AllianceShopKindEx::GetItemPrice(item, AllianceShopKind::Shop), 40u);
  EXPECT_EQ(AllianceShopKindEx::GetItemPrice(item, AllianceShopKind::Store), 900u);
  // A missing item costs 0 instead of failing, so a price of 0 does not prove that there is an
  // item.
  EXPECT_EQ(AllianceShopKindEx::GetItemPrice(nullptr, AllianceShopKind::Store), 0u);
  article->IsBasic = true;
  EXPECT_FALSE(AllianceShopKindEx::ToAllianceShopItem(*article)->IsLimited);

  // The way back goes by item id: "CardGold_1K" finds its descriptor, and an id that the game data
  // lacks throws instead of giving an empty Ref.
  EXPECT_TRUE(Same(AllianceShopKindEx::ToShopItemDescriptor(*item, data), article));
  AllianceShopItem unknown = Item("Nothing", false, 0);
  EXPECT_THROW(AllianceShopKindEx::ToShopItemDescriptor(unknown, data), KeyNotFoundError);
}

}  // namespace
}  // namespace orbisk
