// The equipment list's order: the worn pieces first as the inventory holds them, then the others newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/hero/equipment_items_tab.h"

namespace orbisk {
namespace {

// Sets only the id and the worn flag, so the order can come from nothing but the flag and the
// place in the list.
Ref<EquipmentItem> Piece(const std::string& id, bool worn) {
  auto piece = MakeRef<EquipmentItem>();
  piece->EquipmentDescriptorWithLevelCroppedId = id;
  piece->IsEquipped = worn;
  return piece;
}

std::vector<std::string> Ids(const std::vector<Ref<EquipmentItem>>& pieces) {
  std::vector<std::string> ids;
  for (const auto& piece : pieces) ids.emplace_back(piece->EquipmentDescriptorWithLevelCroppedId.Value());
  return ids;
}

TEST(EquipmentList, PutsTheWornPiecesFirstAndTheOthersNewestFirst) {
  // B is worn and leads. The others, A, C and D, come out reversed, because the inventory's last
  // entry counts as the newest.
  EXPECT_EQ(
      Ids(Equipment_ItemsTab::WornFirst({Piece("A", false), Piece("B", true), Piece("C", false), Piece("D", false)})),
      (std::vector<std::string>{"B", "D", "C", "A"}));
  // Worn pieces are not reversed: A stays before C.
  EXPECT_EQ(Ids(Equipment_ItemsTab::WornFirst({Piece("A", true), Piece("B", false), Piece("C", true)})),
            (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_TRUE(Equipment_ItemsTab::WornFirst({}).empty());
}

}  // namespace
}  // namespace orbisk
