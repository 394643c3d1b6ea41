// The bytes of the gem and forge records and of the inventory's event push, as their peers write and read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// An empty text and an unset one give the same bytes here, so a peer cannot tell them apart. Code
// that needs the difference cannot get it from these fields.
TEST(ForgeWire, QueuesLeaveOutTheirEmptyTextsAndReadBackEmptyNotNull) {
  GemFuseQueue emptied;
  emptied.GemInFuse = std::string{};
  GemFuseQueueChangeNotification nothingFused;
  // The queue is present though it writes no bytes of its own, so it still appears as 0A 00.
  // Without the reference nothing would be written, as the plain craft notification shows.
  nothingFused.Queue = MakeRef<GemFuseQueue>();
  nothingFused.FusedGem = std::string{};
  CraftQueueChangeNotification nothingCrafted;
  nothingCrafted.Queue = MakeRef<CraftQueue>();
  nothingCrafted.Queue->CraftingEquipment = std::string{};
  nothingCrafted.CraftedEquipment = std::string{};
  GemFuseQueue fusing;
  fusing.GemInFuse = std::string{"g"};
  // Slot 0 is a real choice, so field 3 is written as 18 00 rather than left for the reader to
  // assume.
  EmbedGemRequest slotZero;
  ExtractGemRequest extract;
  // The empty item id still marks its presence with 1A 00, after the zero of field 2, which is
  // written either way.
  extract.ExtractItemId = MakeRef<InventoryItemId>();
  ExpectWritten({
      {"fuse queue", WireOf(GemFuseQueue{}), ""},
      {"fuse queue with an empty gem", WireOf(emptied), ""},
      {"fuse queue fusing", WireOf(fusing), "0A 01 67"},
      {"nothing fused", WireOf(nothingFused), "0A 00"},
      {"craft queue", WireOf(CraftQueue{}), ""},
      {"nothing crafted", WireOf(CraftQueueChangeNotification{}), ""},
      {"nothing crafted, texts empty", WireOf(nothingCrafted), "0A 00"},
      {"embed in slot 0", WireOf(slotZero), "18 00"},
      {"extract by tag", WireOf(extract), "10 00 1A 00"},
      {"destroy", WireOf(DestroyGemRequest{}), "10 00"},
      {"gem pair", WireOf(GemFragmentsDescriptor{}), ""},
      {"material", WireOf(MaterialId{}), ""},
  });
  // From an empty payload the text fields come back empty, but the nested records stay null and
  // must be tested before use.
  const auto fuse = OurSerializer::Deserialize<GemFuseQueue>({});
  EXPECT_EQ(fuse->GemInFuse, "");
  EXPECT_FALSE(fuse->TimerId);
  const auto craft = OurSerializer::Deserialize<CraftQueue>({});
  EXPECT_EQ(craft->CraftingEquipment, "");
  EXPECT_FALSE(craft->CraftingTimer || craft->CraftedFrom || craft->CraftedFromItem);
  EXPECT_EQ(OurSerializer::Deserialize<CraftQueueChangeNotification>({})->CraftedEquipment, "");
}

TEST(ForgeWire, ACraftRequestWritesItsIngredientsInSlotOrderAndReadsThemInWireOrder) {
  FilledCraftRequest plain;
  plain.EquipmentDescriptorCroppedId = std::string("H");
  plain.Ingredients = {"A", "B", "C"};
  EXPECT_EQ(WireOf(plain), "0A 01 48 12 01 41 12 01 42 12 01 43");
  // Field 3 (1A 02 08 05) stands between two ingredients. The list must go on collecting after it,
  // giving A then B, and the nested record must get Uid 5.
  const auto split = OurSerializer::Deserialize<FilledCraftRequest>(Hex("12 01 41 1A 02 08 05 12 01 42"));
  EXPECT_EQ(split->Ingredients, (std::vector<std::string>{"A", "B"}));
  // A null reference ends the test here, before the next line would follow it.
  ASSERT_TRUE(split->EquipmentItemUid);
  EXPECT_EQ(split->EquipmentItemUid->Uid, 5);
}

TEST(ForgeWire, UndeclaredGemTypesAndInventoryEventsAreRefused) {
  const auto& types = MessageSerializer::Types();
  // An enum sent on its own is wrapped as field 1, so 08 is the key and the next byte the value.
  // GemType declares no 0 and FuseAction no 3, while 2 is FuseCompleted.
  EXPECT_THROW(types.Deserialize(ProtocolType<GemType>::Key, Hex("08 00")), DataError);
  EXPECT_THROW(types.Deserialize(ProtocolType<FuseAction>::Key, Hex("08 03")), DataError);
  EXPECT_EQ(types.Deserialize(ProtocolType<FuseAction>::Key, Hex("08 02")).As<FuseAction>(), FuseAction::FuseCompleted);
  EXPECT_THROW(OurSerializer::Deserialize<InventoryDeltaNotification>(Hex("10 0E")), DataError);
  EXPECT_THROW(OurSerializer::Serialize(InventoryDeltaNotification{}), ArgumentOutOfRangeError);
  // Uid is a plain number, so its zero is written without complaint, unlike the unset enum above.
  EXPECT_EQ(WireOf(EquipmentItemUid{}), "08 00");
}

}  // namespace
}  // namespace orbisk
