// The sandbox's equipment: one piece a slot (a two-handed weapon frees both arms, an arm's piece takes it off), the
// march lock, dismantling, and the rules of inlaying a gem.
#include <algorithm>
#include <string>

#include "protocol/city/item_id.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

// Checks the equipment orders end to end: each test plants pieces, gems or a march straight into
// the first player's state through server->Run, sends orders as the signed-in client, and judges
// them by the acknowledgement and a full state fetched afterwards. Planted pieces skip the orders'
// own checks, so a test can begin with a piece already worn. Unique ids are chosen by the test and
// must differ within it, since look-ups stop at the first match. Inlaying succeeds only after
// GiveWorkshop has run.
class EquipmentOrders : public SignedInTest {
 protected:
  // Gives the player a piece of that id under that unique id.
  void Give(std::int64_t uid, const std::string& id, bool worn = false) {
    server->Run([&](SandboxWorld& world) {
      auto piece = MakeRef<EquipmentItem>();
      piece->UID = MakeRef<EquipmentItemUid>();
      piece->UID->Uid = uid;
      piece->EquipmentDescriptorWithLevelCroppedId = id;
      piece->IsEquipped = worn;
      world.FindPlayer(AccountStore::FirstId)->State->EquipmentInventory->EquipmentItem.push_back(piece);
    });
  }
  void GiveWorkshop() {
    server->Run([](SandboxWorld& world) {
      // Nothing here reads the pushes; the test sees the workshop only by its effect on later
      // orders.
      Outbox pushes;
      GiveForgeAndWorkshop(*world.FindPlayer(AccountStore::FirstId), world.GameData().Bundle(), world.Now(), pushes);
    });
  }
  static Ref<EquipmentItemUid> Uid(std::int64_t uid) {
    auto id = MakeRef<EquipmentItemUid>();
    id->Uid = uid;
    return id;
  }
  // Asks the server again on each call, so calls before and after an order can be compared. Null
  // means the player does not hold the piece; a caller that dereferences the result must have
  // given that id first.
  Ref<EquipmentItem> Piece(std::int64_t uid) {
    const auto state = Await(client->GetFullState(kVoid));
    for (const auto& piece : state->EquipmentInventory->EquipmentItem)
      if (piece->UID->Uid == uid) return piece;
    return nullptr;
  }
  // Zero stands for a missing stack as well as an empty one, so callers need not know which of
  // them the server leaves behind.
  std::uint64_t Count(const std::string& id) {
    const auto state = Await(client->GetFullState(kVoid));
    for (const auto& item : state->Inventory->Items)
      if (item->Itemid.Value() == id) return item->Count;
    return 0;
  }
  // Slots count from 0: on the rare piece used below, 0 and 1 are common and 3 is the relic slot.
  Ref<BoolAck> Embed(std::int64_t uid, const std::string& gem, std::int32_t slot) {
    auto request = MakeRef<EmbedGemRequest>();
    request->EquipmentItemUid = Uid(uid);
    request->GemId = MakeRef<GemId>();
    request->GemId->Id = gem;
    request->GemSlot = slot;
    return Await(client->EmbedGem(request));
  }
};

TEST_F(EquipmentOrders, OnePieceIsWornASlotAndATwoHandedWeaponTakesBothArms) {
  Give(1, "Equipment1027_1");  // right arm
  Give(2, "Equipment1025_1");  // left arm
  Give(3, "Equipment1026_1");  // both arms
  Give(4, "Equipment1037_1");  // another right arm
  Ref<EquipmentInventoryDelta> pushed;
  client->Notifications().SubscribeEquipmentInventoryChanged(
      owner.Lifetime(), [&](const Ref<EquipmentInventoryDelta>& delta) { pushed = delta; });
  ASSERT_TRUE(Await(client->EquipItem(Uid(1)))->Result);
  ASSERT_TRUE(Await(client->EquipItem(Uid(2)))->Result);
  EXPECT_TRUE(Piece(1)->IsEquipped && Piece(2)->IsEquipped);

  ASSERT_TRUE(Await(client->EquipItem(Uid(3)))->Result);
  EXPECT_FALSE(Piece(1)->IsEquipped);
  EXPECT_FALSE(Piece(2)->IsEquipped);
  EXPECT_TRUE(Piece(3)->IsEquipped);
  // Each push overwrites the one before, so the size picks out the right one: pieces 1 and 2
  // coming off and piece 3 going on make three entries.
  ASSERT_TRUE(PumpUntil([&] { return pushed && pushed->Delta.size() == 3; }));
  // The piece put on comes last, after those it displaced.
  EXPECT_EQ(pushed->Delta.back()->Action, EquipmentAction::Equipped);

  // An arm's piece takes the two-handed weapon off; a second piece for the same arm takes the first one off.
  ASSERT_TRUE(Await(client->EquipItem(Uid(1)))->Result);
  EXPECT_FALSE(Piece(3)->IsEquipped);
  ASSERT_TRUE(Await(client->EquipItem(Uid(4)))->Result);
  EXPECT_FALSE(Piece(1)->IsEquipped);
  EXPECT_TRUE(Piece(4)->IsEquipped);

  ASSERT_TRUE(Await(client->UnequipItem(Uid(4)))->Result);
  EXPECT_FALSE(Piece(4)->IsEquipped);
  EXPECT_EQ(Await(client->EquipItem(Uid(99)))->ErrorMessageId, ErrorMessageId::InvalidItemId);
}

TEST_F(EquipmentOrders, NothingChangesWhileTheHeroMarches) {
  // Worn from the start, so that taking it off would be a real change and the refusal can't be put
  // down to a piece that was not on.
  Give(1, "Equipment1021_1", true);
  Give(2, "Equipment1031_1");
  // Only the hero's InMarch is set and no march is added to the player's list, so the lock has to
  // follow from the hero alone.
  server->Run([](SandboxWorld& world) {
    auto& hero = world.FindPlayer(AccountStore::FirstId)->State->Hero;
    hero->InMarch = MakeRef<MarchId>();
    hero->InMarch->Id = MakeRef<ProtoGuid>();
    hero->InMarch->Id->FirstPart = 5;
  });
  for (const auto& ack : {Await(client->EquipItem(Uid(2))), Await(client->UnequipItem(Uid(1)))}) {
    EXPECT_FALSE(ack->Result);
    EXPECT_EQ(ack->ErrorMessageId, ErrorMessageId::InvalidItemStatus);
  }
  EXPECT_TRUE(Piece(1)->IsEquipped);
  EXPECT_FALSE(Piece(2)->IsEquipped);
}

TEST_F(EquipmentOrders, APieceIsDismantledIntoItsMaterialsButNotWhileWorn) {
  Give(1, "Equipment1033_3");
  Give(2, "Equipment1023_3", true);
  // The count is compared with this baseline, so the test doesn't depend on what the player starts
  // with.
  const auto before = Count("Material6_1");
  EXPECT_EQ(Await(client->DismantleItem(Uid(2)))->ErrorMessageId, ErrorMessageId::CannotDismantleEquippedItem);
  ASSERT_TRUE(Await(client->DismantleItem(Uid(1)))->Result);
  EXPECT_FALSE(Piece(1));
  EXPECT_TRUE(Piece(2));
  EXPECT_EQ(Count("Material6_1"), before + 1);
}

TEST_F(EquipmentOrders, AGemGoesIntoAFreeSlotOfItsTypeAndRarityOnceAKind) {
  Give(1, "Equipment1023_4");  // rare: two common slots and the relic slot
  // The same call succeeds once the workshop stands, which shows that neither the gem nor the slot
  // was at fault here.
  EXPECT_EQ(Embed(1, "Gem11_1", 0)->ErrorMessageId, ErrorMessageId::InvalidGemSlot) << "no workshop yet";
  GiveWorkshop();
  server->Run([](SandboxWorld& world) {
    auto& items = world.FindPlayer(AccountStore::FirstId)->State->Inventory->Items;
    // Gem11_5 is in stock so that its refusal below is about rarity and not a lack of gems; the
    // single Gem12_1 is spent by the inlay and shows later whether destroying gives it back.
    for (const char* id : {"Gem11_5", "Gem12_1"}) {
      auto gem = MakeRef<InventoryItem>();
      gem->Itemid = std::string(id);
      gem->Count = 1;
      items.push_back(gem);
    }
  });
  const auto gems = Count("Gem11_1");
  // The counts are unsigned: with none in stock, gems - 1 would wrap round to a huge number.
  ASSERT_GT(gems, 0u);
  ASSERT_TRUE(Embed(1, "Gem11_1", 0)->Result);
  EXPECT_EQ(Count("Gem11_1"), gems - 1);
  struct Case {
    const char* gem;
    std::int32_t slot;
    ErrorMessageId error;
  };
  // The rows rely on slot 0 holding Gem11_1 and slots 1 and 3 being free. A refusal must change
  // nothing, so a row that went through by mistake could also upset those after it.
  const Case refused[] = {
      {"Gem12_2", 0, ErrorMessageId::GemSlotNotEmpty},
      {"Gem11_1", 1, ErrorMessageId::InvalidGemSlot},  // a kind once a piece
      {"Gem11_5", 1, ErrorMessageId::InvalidGemSlot},  // rarer than the piece
      {"Gem12_2", 2, ErrorMessageId::InvalidGemSlot},  // past the rare piece's common slots
      {"Gem12_2", 3, ErrorMessageId::InvalidGemSlot},  // a common gem in the relic slot
      {"Gem21_1", 1, ErrorMessageId::InvalidGemSlot},  // a relic in a common slot
      {"Gem16_1", 1, ErrorMessageId::NotEnoughGems},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.gem) + " in " + std::to_string(c.slot));
    const auto ack = Embed(1, c.gem, c.slot);
    EXPECT_FALSE(ack->Result);
    EXPECT_EQ(ack->ErrorMessageId, c.error);
  }
  // Slot 1 is still free although three rows above aimed at it.
  ASSERT_TRUE(Embed(1, "Gem12_1", 1)->Result);
  ASSERT_TRUE(Embed(1, "Gem21_1", 3)->Result);
  // Slots 0, 1 and 3 are filled; the list counts gems, not slots.
  EXPECT_EQ(Piece(1)->InsertedGems.size(), 3u);

  auto destroy = MakeRef<DestroyGemRequest>();
  destroy->EquipmentItemUid = Uid(1);
  destroy->GemSlot = 1;
  ASSERT_TRUE(Await(client->DestroyGem(destroy))->Result);
  EXPECT_EQ(Piece(1)->InsertedGems.size(), 2u);
  EXPECT_EQ(Count("Gem12_1"), 0u) << "a destroyed gem is gone";
  // Slot 1 is empty by now, so repeating the same request is refused.
  EXPECT_FALSE(Await(client->DestroyGem(destroy))->Result);
}

}  // namespace
}  // namespace orbisk::sandbox::testing
