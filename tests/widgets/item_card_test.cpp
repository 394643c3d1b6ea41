/*
 * Takes an item card through buying, applying, counting and tapping, with a fake connection in
 * place of the server. A tap queues a request, the test inspects it through `rpc.Sent()` and
 * answers with `rpc.Reply`, and only the reply moves the card on to its hooks or to a second
 * request. No UI manager exists here, so an attempt to open a popup shows up as a warning in the
 * log, which is how the tests recognise the dialogs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/icons_fake_sprites.h"
#include "model/test_texts.h"
#include "state/client_inventory.h"
#include "state/requesting_state_test.h"
#include "ui/widgets/game/generic_item_fragment_relic.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::widgets_test {
namespace {

struct ItemCardTest : RequestingStateTest {
  test::FakeSprites sprites;
  TestTexts texts{{{"en", R"({"ResetHeroSkills_Hint": "Reset the hero's skills?", "YouHave_Hint": "You have",
                                   "ErrorMessages/InvalidAllianceId": "No such alliance."})"}}};
  engine::Handle<GenericItemWidget> card = engine::SceneObject::Create("Card")->AddComponent<GenericItemWidget>();
  std::vector<std::string> bought;

  ItemCardTest() {
    WidgetServices::Plug({.sprites = &sprites, .rpc = [this] { return &rpc; }});
    // The state belongs to the fixture, so the shared pointer gets a deleter that does nothing; an
    // ordinary one would delete an object it does not own.
    Game::Internal::SetState(std::shared_ptr<PlayerState>(&state, [](PlayerState*) {}));
    card->buyAction = [this](const ItemId& id) { bought.push_back(id.Str()); };
  }
  ~ItemCardTest() override {
    // Game and the plugged services refer to members of this fixture, so both are cleared before
    // those members are destroyed.
    Game::Internal::SetState(nullptr);
    WidgetServices::Plug({});
  }

  static Ref<BoolAck> Ack(bool ok, ErrorMessageId error = {}) {
    auto ack = MakeRef<BoolAck>();
    ack->Result = ok;
    ack->ErrorMessageId = error;
    return ack;
  }
  static ShopItemDescriptor Article(const std::string& id, uint64_t price) {
    ShopItemDescriptor article;
    article.Id = id;
    article.GoldPrice = price;
    return article;
  }
};

TEST_F(ItemCardTest, AutoApplyNeedsAHookOrAnAppliableKind) {
  state.Inventory().SetState({});
  card->Init(Article("CardTeleport", 500), true);
  card->SetAutoApply(true);
  // The request for auto-apply is not honoured: this card has no apply hook and its kind cannot be
  // applied directly. The purchase therefore ends with the buy hook.
  EXPECT_FALSE(card->AutoApply());
  card->Buy();
  EXPECT_EQ(rpc.Sent(), std::vector<std::string>{"BuyItem"});
  EXPECT_EQ(rpc.Request<InventoryItemId>()->Id.Value(), "CardTeleport");
  rpc.Reply(Ack(true));
  EXPECT_EQ(bought, std::vector<std::string>{"CardTeleport"});
  EXPECT_TRUE(rpc.Sent().empty());  // bought, not applied
}

TEST_F(ItemCardTest, AnOwnedAppliableCardWithAutoApplyHidesBuyButOffersOneOfTheTwo) {
  auto owned = MakeRef<InventoryItem>();
  owned->Itemid = std::string("CardXP_100");
  owned->Count = 2;
  state.Inventory().SetState({owned});
  card->Init(Article("CardXP_100", 50), true);
  card->SetAutoApply(true);
  EXPECT_TRUE(card->AutoApply());
  // The two visibility flags answer different questions. The plain buy button goes because the
  // player already owns the item, while the combined button stays.
  EXPECT_FALSE(card->BuyVisible());
  EXPECT_TRUE(card->BuyOrApplyVisible());
  EXPECT_EQ(card->HaveCountText(), "2");

  card->Buy();
  // Each reply answers one request. This one confirms BuyItem and makes the card send ApplyItem,
  // which the next reply answers.
  rpc.Reply(Ack(true));
  EXPECT_EQ(rpc.Sent(), std::vector<std::string>{"ApplyItem"});  // bought, then applied at once
  int applied = 0;
  card->onApplyCallback = [&] { ++applied; };
  // The inventory shares this entry, so lowering its count here stands for the server's update.
  // The card shows 1 once the apply is confirmed.
  owned->Count = 1;
  rpc.Reply(Ack(true));
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(card->HaveCountText(), "1");  // read under the full id, as set up

  card->Apply();
  rpc.Reply(Ack(false, ErrorMessageId::InvalidAllianceId));
  EXPECT_EQ(applied, 1);  // a refused use is no use
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"No UI manager to open the error dialog"});
}

TEST_F(ItemCardTest, ARefusedBuyShowsItsErrorAndRunsNoSuccessHook) {
  card->Init(Article("CardXP_100", 50), true);
  card->SetAutoApply(true);
  // The two errors end in different popups: a general error dialog, and a separate one for too
  // little gold. Neither runs the buy hook nor goes on to ApplyItem, although auto-apply is on.
  for (const auto error : {ErrorMessageId::InvalidAllianceId, ErrorMessageId::NotEnoughGold}) {
    card->Buy();
    rpc.Reply(Ack(false, error));
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(rpc.Sent().empty());
  }
  EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"No UI manager to open the error dialog",
                                                      "No UI manager to open NotEnoughGoldPopup"}));
}

TEST_F(ItemCardTest, ABuyReplyUsesTheItemTappedEvenWhenTheCardWasSetUpAgain) {
  card->Init(Article("CardXP_100", 50), true);
  card->SetAutoApply(true);
  card->Buy();
  int applied = 0;
  card->Init(Article("CardTeleport", 500), true);  // recycled for another article
  card->onApplyCallback = [&] { ++applied; };
  // The pending purchase keeps the item and the auto-apply choice from the moment of the tap. The
  // card now shows CardTeleport, yet the request that follows still names CardXP_100.
  rpc.Reply(Ack(true));
  EXPECT_TRUE(bought.empty());  // the new set-up's hook is not told of another item
  ASSERT_EQ(rpc.Sent(), std::vector<std::string>{"ApplyItem"});
  EXPECT_EQ(rpc.Request<InventoryItemId>()->Id.Value(), "CardXP_100");
  rpc.Reply(Ack(true));
  // The apply reply is held to the same rule: the callback belongs to the new article and is not
  // run for the old one.
  EXPECT_EQ(applied, 0);
}

TEST_F(ItemCardTest, ACountIsShownBehindTheSignOfANegativeCard) {
  InventoryItem spent;
  spent.Itemid = std::string("Food");
  spent.Count = 1500;
  card->InitForReport(spent, true);
  // The flag passed to InitForReport puts the minus sign in front, and SetCount keeps it. The
  // formats differ, though: the report uses the resource form and SetCount the comma form. The
  // plain Init below drops the sign.
  EXPECT_EQ(card->HaveCount(), "-" + DataFormatEx::ToResourceString(uint64_t{1500}));
  card->SetCount(1200);
  EXPECT_EQ(card->HaveCount(), "-" + DataFormatEx::ToCommaString(1200));
  card->Init(spent, false);
  EXPECT_EQ(card->HaveCount(), DataFormatEx::ToCommaString(1500));
}

TEST_F(ItemCardTest, OnlyAnOwnedCountReadsYouHave) {
  InventoryItem entry;
  entry.Itemid = std::string("Gold");
  entry.Count = 100;
  SlotItem slot;
  slot.InventoryItemId = std::string("Gold");
  slot.Count = 100;
  card->Init(slot);
  // The label depends on where the count came from, not on the item: the same 100 Gold has no
  // label as a slot's reward or in a report, but gets one as an inventory entry.
  EXPECT_EQ(card->HaveCountLabel(), "") << "a reward's amount is not what the player has";
  card->InitForReport(entry, false);
  EXPECT_EQ(card->HaveCountLabel(), "");
  card->Init(entry, false);
  EXPECT_EQ(card->HaveCountLabel(), "You have");
  card->Init(slot);
  // UpdateItem replaces the reward's amount with the inventory's count, so the label has to change
  // with it.
  card->UpdateItem();
  EXPECT_EQ(card->HaveCountLabel(), "You have") << "the count is read again from the inventory";
}

TEST_F(ItemCardTest, AHeroPointsResetAsksBeforeAnyRequestAndAHookReplacesTheApply) {
  card->Init(ItemId("CardHeroPointsReset"));
  card->Apply();
  // The reset only tries to open its question, seen as the warning below; no request may leave
  // before the player has answered.
  EXPECT_TRUE(rpc.Sent().empty());
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"No UI manager to open YesNoDialogPopUp"});

  std::vector<std::string> hooked;
  card->Init(ItemId("CardFood_1000"));
  card->applyAction = [&](const ItemId& id) { hooked.push_back(id.Str()); };
  card->Apply();
  // With an apply hook set, the hook receives the item's id and the card sends nothing itself.
  EXPECT_EQ(hooked, std::vector<std::string>{"CardFood_1000"});
  EXPECT_TRUE(rpc.Sent().empty());
}

TEST_F(ItemCardTest, ADraftsArticleCountsTheDraftsAndTapsReachOnlyTheHandlersLeft) {
  auto drafts = MakeRef<InventoryItem>();
  drafts->Itemid = std::string("Drafts");
  drafts->Count = 7;
  state.Inventory().SetState({drafts});
  int first = 0, second = 0;
  card->AddClick(Lifetime::Eternal(), [&] { ++first; });
  card->AddClick(Lifetime::Eternal(), [&] { ++second; });
  card->Init(Article("Drafts_3", 10), false);  // drops the newest handler
  // The article's id is Drafts_3, but the count is read from the "Drafts" entry. CardXP_100, by
  // contrast, is looked up under its full id.
  EXPECT_EQ(card->HaveCountText(), "7");
  EXPECT_FALSE(card->ApplyVisible());
  card->OnWidgetButtonClick();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // A handler for a lifetime that has ended (a row set up under a popup that ended its tab's showing) is none.
  LifetimeDefinition ended = Lifetimes::Define(Lifetime::Eternal());
  ended.Terminate();
  // The lifetime is already over when the handler is added, so the tap reaches only the first
  // handler, whose count goes from 1 to 2.
  card->AddClick(ended.Lifetime(), [&] { ++second; });
  card->OnWidgetButtonClick();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
}

TEST_F(ItemCardTest, AFragmentCardCountsTowardsAHundredAndGlowsFromThere) {
  auto fragments = engine::SceneObject::Create("Fragments")->AddComponent<GenericItemFragmentRelic>();
  fragments->Init(ItemId("Relic2"));
  // The glow starts at exactly 100. The order matters: 99 after 100 shows that it goes out again,
  // and 1500 that it comes back.
  for (const auto& [count, glows] :
       std::vector<std::pair<uint64_t, bool>>{{150, true}, {100, true}, {99, false}, {1500, true}}) {
    fragments->SetCount(count);
    EXPECT_EQ(fragments->IsGlow(), glows) << count;
  }
  fragments->SetCount(99);
  EXPECT_EQ(fragments->HaveCount(), "99/100");
  // The selection is announced by id and the card compares it with its own, so another item's id
  // also deselects it.
  fragments->OnChangeCurrenSelectItem("Relic2");
  EXPECT_TRUE(fragments->IsSelected());
  fragments->OnChangeCurrenSelectItem("Relic3");
  EXPECT_FALSE(fragments->IsSelected());
}

}  // namespace
}  // namespace orbisk::widgets_test
