// The rows of the watchtower's search over records with parts missing: a city without a known lord, a place
// without an occupant or a place, no march held. They show nothing for what is missing and their buttons do nothing.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "protocol/messages.h"
#include "screens/watchtower/watchtower_items.h"
#include "ui/ui_fixture.h"

namespace orbisk {
namespace {

using ui_test::UiTest;

struct WatchtowerRows : UiTest {};

TEST_F(WatchtowerRows, ACityWithoutItsLordAndAPlaceWithoutAnOccupantShowNothingForThem) {
  // Only type and level are set, so the lord and the location stay as a fresh record has them.
  WatchTowerObject city;
  city.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
  city.ObjectLevel = 3;
  auto cityRow = engine::SceneObject::CreateRect("City")->AddComponent<WatchtowerItemCity>();
  cityRow->Init(city);
  EXPECT_EQ(cityRow->UserName(), "");
  EXPECT_EQ(cityRow->AllianceName(), "");
  EXPECT_FALSE(cityRow->IsShielded());
  EXPECT_FALSE(cityRow->SameAlliance());
  EXPECT_FALSE(cityRow->HoldsMarch());
  // The timer reads "0" where the other missing values read as empty text.
  EXPECT_EQ(cityRow->MarchTimer(), "0");
  EXPECT_EQ(cityRow->LocationText(), "");
  EXPECT_EQ(cityRow->Distance(), "");
  EXPECT_EQ(cityRow->Level(), "3");
  // Without a place, a lord or a march the buttons have nothing to act on.
  cityRow->Spy();
  // These calls carry no expectation; they fail the test by crashing or throwing.
  cityRow->Attack();
  cityRow->Recall();
  cityRow->ShowUserInfo();
  cityRow->SendReinforcement();
  cityRow->SendResources();
  cityRow->GoToLocation();

  WatchTowerObject ruins;
  ruins.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::PassiveRuins);
  auto ruinsRow = engine::SceneObject::CreateRect("Ruins")->AddComponent<WatchtowerItemGenerator>();
  ruinsRow->Init(ruins);
  EXPECT_FALSE(ruinsRow->IsCaptured());
  EXPECT_FALSE(ruinsRow->IsCapturedByMe());
  EXPECT_FALSE(ruinsRow->IsGathering());
  EXPECT_EQ(ruinsRow->RuinsName(), "");
  EXPECT_EQ(ruinsRow->OwnerName(), "");
  EXPECT_FALSE(ruinsRow->ShowOwner());
  // No occupant counts as free: spying and capturing are offered, while recalling, which needs a
  // march, is not.
  EXPECT_TRUE(ruinsRow->ShowSpy()) << "a free ruin may be scouted";
  EXPECT_TRUE(ruinsRow->ShowCapture());
  EXPECT_FALSE(ruinsRow->ShowRecall());
  ruinsRow->CancelGathering();
  ruinsRow->Capture();
}

TEST_F(WatchtowerRows, AMarchThatHasEndedOrGoesHomeIsNotHeld) {
  WatchTowerObject field;
  field.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
  // The cell (4, 5) is what a march's destination is compared with below.
  field.Location = MakeRef<KingdomLocation>();
  field.Location->X = 4;
  field.Location->Y = 5;
  auto row = engine::SceneObject::CreateRect("Field")->AddComponent<WatchtowerItemGenerator>();
  row->Init(field);

  auto march = MakeRef<MarchInfo>();
  march->MarchKind = static_cast<std::int32_t>(MarchKind::ArmyMarch);
  march->MarchState = static_cast<std::int32_t>(MarchState::MovingForward);
  // A separate object with the same coordinates, so the match must go by X and Y and not by the
  // identity of the reference.
  march->DestinationLocation = MakeRef<KingdomLocation>(*field.Location);
  row->OnMarchUpdated(march);
  EXPECT_TRUE(row->HoldsMarch());
  EXPECT_EQ(row->MarchTimer(), "0") << "a march without its timer counts nothing down";

  // Each update is a new object; changing the old one in place could also change what the row was
  // given before.
  march = MakeRef<MarchInfo>(*march);
  march->MarchState = static_cast<std::int32_t>(MarchState::MovingBackward);
  row->OnMarchUpdated(march);
  EXPECT_FALSE(row->HoldsMarch());
  row->Recall();

  auto elsewhere = MakeRef<MarchInfo>(*march);
  // Set to moving forward again, so the state is acceptable and only the destination can make the
  // row refuse the march.
  elsewhere->MarchState = static_cast<std::int32_t>(MarchState::MovingForward);
  elsewhere->DestinationLocation = MakeRef<KingdomLocation>();
  row->OnMarchUpdated(elsewhere);
  EXPECT_FALSE(row->HoldsMarch()) << "a march to another cell";
  // A null update is a valid input and leaves the row without a march.
  row->OnMarchUpdated(nullptr);
  EXPECT_FALSE(row->HoldsMarch());
}

}  // namespace
}  // namespace orbisk
