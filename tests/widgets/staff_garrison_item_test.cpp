// The staff's garrison row: what it shows before the map tells it the destination, and a late reply for a march
// the row no longer shows.
#include <gtest/gtest.h>

#include "ui/widgets/game/staff_garrison_item.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

// Every march gets the same destination, 12:700, so only the id and the state tell two marches
// apart.
Ref<MarchInfo> March(std::int64_t id, MarchState state) {
  auto march = MakeRef<MarchInfo>();
  march->MarchId = MakeRef<MarchId>();
  march->MarchId->Id = MakeRef<ProtoGuid>();
  march->MarchId->Id->FirstPart = id;
  march->MarchState = static_cast<std::int32_t>(state);
  march->DestinationLocation = MakeRef<KingdomLocation>();
  march->DestinationLocation->X = 12;
  march->DestinationLocation->Y = 700;
  return march;
}

// The cell as the map would report it, a resource generator. Each reply uses a different level,
// which shows whose reply was taken.
Ref<KingdomCellObjectRpc> Mine(int level) {
  auto cell = MakeRef<KingdomCellObjectRpc>();
  cell->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
  cell->ObjectLevel = level;
  return cell;
}

TEST_F(WidgetsTest, AGarrisonRowWaitsForItsDestinationAndDropsAReplyForAnotherMarch) {
  auto row = Make<StaffGarrisonItem>("Row");
  const auto first = March(1, MarchState::Gathering);
  row->Init(first);
  // Without a cell the row reports an empty one and blank texts. The coordinates are there
  // already, because the march itself carries them.
  EXPECT_EQ(row->CellObjectType(), KingdomCellObjectType::EmptyKingdomCell);
  EXPECT_EQ(row->MapObjectLevel(), "");
  EXPECT_EQ(row->LocationType(), "");
  EXPECT_FALSE(row->LocationImage());
  EXPECT_EQ(row->LocationCoordinates(), "12:700");

  row->Init(March(2, MarchState::Reinforcing));
  // The row has moved on to march 2, so a reply with the id of march 1 must not fill it.
  row->OnCell(first->MarchId, Mine(3));
  EXPECT_FALSE(row->Cell()) << "the reply for the march the row showed before";
  // The same call with the current march's id is accepted, so the id alone decides.
  row->OnCell(row->March()->MarchId, Mine(4));
  EXPECT_EQ(row->CellObjectType(), KingdomCellObjectType::ResourceGenerator);
  EXPECT_EQ(row->MapObjectLevel(), "4");
}

}  // namespace
}  // namespace orbisk::widgets_test
