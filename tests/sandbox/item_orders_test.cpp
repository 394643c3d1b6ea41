// The sandbox's orders on items that other areas hold: a knife cuts a gem out of a piece of equipment, a chest
// opened gives what it held (one that draws nothing is kept), and the tutorial's progress is kept for the next
// sign-in.
#include <algorithm>
#include <string>

#include "sandbox/sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

// Places items straight into the player's stock on the server, gives the order through the client,
// then compares the acknowledgement, the notification and a newly fetched state. Count reads a
// state the caller already holds, so several checks can share one fetch, and gives 0 for an item
// that is missing as for one whose count is used up. Where a notification matters, the test
// subscribes before it gives the order, so that none is missed. The tutorial test needs no items
// and reads its marks back from the state.
class ItemOrders : public SignedInTest {
 protected:
  static std::uint64_t Count(const UserFullState& state, const std::string& id) {
    for (const auto& item : state.Inventory->Items)
      if (item->Itemid.Value() == id) return item->Count;
    return 0;
  }
};

TEST_F(ItemOrders, AKnifeCutsTheGemOutOfItsSlotIntoTheStock) {
  server->Run([](SandboxWorld& world) {
    auto& state = *world.FindPlayer(AccountStore::FirstId)->State;
    auto sword = MakeRef<EquipmentItem>();
    sword->UID = MakeRef<EquipmentItemUid>();
    sword->UID->Uid = 77;
    // Slots 0 and 2 get Gem_Ruby_1 and Gem_Ruby_3, and slot 1 stays empty for a refusal below. The
    // gap also sets slot number and list position apart: slot 2 is the second entry, so a lookup
    // by position would miss it.
    for (std::int64_t slot : {0, 2}) {
      auto gem = MakeRef<GemSlot>();
      gem->SlotNumber = slot;
      gem->GemId = MakeRef<GemId>();
      gem->GemId->Id = "Gem_Ruby_" + std::to_string(slot + 1);
      sword->InsertedGems.push_back(gem);
    }
    state.EquipmentInventory->EquipmentItem.push_back(sword);
    auto knife = MakeRef<InventoryItem>();
    knife->Itemid = "GemKnife_3";
    knife->Count = 1;
    state.Inventory->Items.push_back(knife);
  });
  Ref<EquipmentInventoryDelta> pushed;
  client->Notifications().SubscribeEquipmentInventoryChanged(
      owner.Lifetime(), [&](const Ref<EquipmentInventoryDelta>& delta) { pushed = delta; });
  auto extract = [&](std::int64_t uid, std::int32_t slot, const std::string& knife) {
    auto request = MakeRef<ExtractGemRequest>();
    request->EquipmentItemUid = MakeRef<EquipmentItemUid>();
    request->EquipmentItemUid->Uid = uid;
    request->GemSlot = slot;
    request->ExtractItemId = MakeRef<InventoryItemId>();
    request->ExtractItemId->Id = knife;
    return Await(client->ExtractGem(request));
  };
  // Each row differs from the accepted order (77, 2, GemKnife_3) in one field: a knife not in the
  // stock, a piece that does not exist, a slot without a gem. The error can therefore come from
  // that field alone.
  const struct {
    std::int64_t uid;
    std::int32_t slot;
    const char* knife;
    ErrorMessageId error;
  } refused[] = {
      {77, 2, "GemKnife_1", ErrorMessageId::ItemNotFound},
      {78, 2, "GemKnife_3", ErrorMessageId::InvalidItemId},
      {77, 1, "GemKnife_3", ErrorMessageId::NotEnoughGems},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.slot);
    const auto ack = extract(c.uid, c.slot, c.knife);
    EXPECT_FALSE(ack->Result);
    EXPECT_EQ(ack->ErrorMessageId, c.error);
  }
  // The stock holds a single knife, so this succeeds only if none of the refusals above spent it.
  ASSERT_TRUE(extract(77, 2, "GemKnife_3")->Result);
  const auto state = Await(client->GetFullState(kVoid));
  EXPECT_EQ(Count(*state, "GemKnife_3"), 0u);
  EXPECT_EQ(Count(*state, "Gem_Ruby_3"), 1u);
  const auto& pieces = state->EquipmentInventory->EquipmentItem;
  const auto sword =
      std::ranges::find_if(pieces, [](const Ref<EquipmentItem>& piece) { return piece->UID->Uid == 77; });
  ASSERT_NE(sword, pieces.end());
  const auto& gems = (*sword)->InsertedGems;
  // The gem of slot 0 must be the one left; a count alone would not show that the right one was
  // cut out.
  ASSERT_EQ(gems.size(), 1u);
  EXPECT_EQ(gems.front()->SlotNumber, 0);
  ASSERT_TRUE(pushed && pushed->Delta.size() == 1);
  EXPECT_EQ(pushed->Delta.front()->Action, EquipmentAction::GemsStateChanged);
  // The notification carries the piece as it is after the cut, with its one remaining gem, not the
  // gem taken out.
  EXPECT_EQ(pushed->Delta.front()->Item->InsertedGems.size(), 1u);
}

// A chest used gives what its loot draws (the small materials chest: three materials, drawn by weight) to the stock,
// and the player is told what it held.
TEST_F(ItemOrders, AChestUsedGivesWhatItHeldAndSaysSo) {
  server->Run([](SandboxWorld& world) {
    auto chests = MakeRef<InventoryItem>();
    chests->Itemid = "Loot101175";
    // Two chests, so that a use that spends one (2 - 1 = 1) can be told from one that empties the
    // stack.
    chests->Count = 2;
    world.FindPlayer(AccountStore::FirstId)->State->Inventory->Items.push_back(chests);
  });
  Ref<InventoryDeltaNotification> opened;
  client->Notifications().SubscribeInventoryDelta(
      owner.Lifetime(), [&](const Ref<InventoryDeltaNotification>& delivery) { opened = delivery; });
  auto chest = MakeRef<InventoryItemId>();
  chest->Id = "Loot101175";
  ASSERT_TRUE(Await(client->ApplyItem(chest))->Result);
  // The notification is waited for separately from the acknowledgement, and the checks below read
  // through the pointer it sets.
  ASSERT_TRUE(PumpUntil([&] { return opened != nullptr; }));
  EXPECT_EQ(opened->Kind, InventoryDeltaKind::LootChestOpenedDelta);
  ASSERT_TRUE(opened->LootBag);
  std::uint64_t drawn = 0;
  const auto state = Await(client->GetFullState(kVoid));
  // The draw is by weight, so no material can be named in advance. Only the sum is fixed: one
  // entry of 3 and three entries of 1 both pass. The stock is compared with "at least", since the
  // player may have held some of a material before.
  for (const auto& item : opened->LootBag->Items) {
    drawn += item->Count;
    EXPECT_GE(Count(*state, item->Itemid.Value()), item->Count) << item->Itemid.Value() << " is in the stock";
  }
  EXPECT_EQ(drawn, 3u);
  EXPECT_EQ(Count(*state, "Loot101175"), 1u);
  EXPECT_TRUE(errors.empty());
}

// A chest whose draw gives nothing (here one whose loot the game data lacks) is refused and stays in the stock, and no
// opening is told, where the chest was taken and the use answered as done.
TEST_F(ItemOrders, AChestThatDrawsNothingIsRefusedAndKept) {
  server->Run([](SandboxWorld& world) {
    auto chest = MakeRef<InventoryItem>();
    chest->Itemid = "Loot999999";
    chest->Count = 1;
    world.FindPlayer(AccountStore::FirstId)->State->Inventory->Items.push_back(chest);
  });
  Ref<InventoryDeltaNotification> opened;
  client->Notifications().SubscribeInventoryDelta(
      owner.Lifetime(), [&](const Ref<InventoryDeltaNotification>& delivery) { opened = delivery; });
  auto chest = MakeRef<InventoryItemId>();
  chest->Id = "Loot999999";
  const auto ack = Await(client->ApplyItem(chest));
  // Ends the test on a missing answer, before its fields are read.
  ASSERT_TRUE(ack);
  EXPECT_FALSE(ack->Result);
  EXPECT_EQ(ack->ErrorMessageId, ErrorMessageId::CannotApplyItem);
  // Read from a new state, since a refusal in the answer does not by itself show that the chest
  // was left in the stock.
  EXPECT_EQ(Count(*Await(client->GetFullState(kVoid)), "Loot999999"), 1u);
  EXPECT_FALSE(opened);
}

TEST_F(ItemOrders, TheTutorialsProgressAndDoneMarksAreKept) {
  auto progress = MakeRef<TutorialProgress>();
  progress->Progress = 3;
  ASSERT_TRUE(Await(client->SetTutorialProgress(progress))->Result);
  // The same key is sent twice with different data. Both orders are answered with success, yet one
  // entry remains and it keeps the first value, 1: a repeated mark is accepted but changes
  // nothing.
  for (std::int64_t data : {1, 2}) {
    auto mark = MakeRef<TutorialProgressPair>();
    mark->Key = 5;
    mark->Data = data;
    ASSERT_TRUE(Await(client->SetTutorialProgressEx(mark))->Result);
  }
  const auto state = Await(client->GetFullState(kVoid));
  EXPECT_EQ(state->TutorialProgress->Progress, 3);
  ASSERT_EQ(state->TutorialProgress->TutorialProgressEx.size(), 1u) << "a kind is marked done once";
  EXPECT_EQ(state->TutorialProgress->TutorialProgressEx.front()->Data, 1);
}

}  // namespace
}  // namespace orbisk::sandbox::testing
