// The doll's arithmetic and lookups, and the shared equipment pieces that need no game: the slot tables, the
// experience percentage (halves to even, "-" without a next level), the progress shader's clamp, the set
// decoration of a slot and the comparer of pieces; and where the skin chooser's row snaps after a drag.
#include <gtest/gtest.h>

#include <limits>

#include "screens/hero/equipment_widgets.h"
#include "screens/hero/hero_change_skin_tab.h"
#include "screens/hero/hero_doll_tab.h"

namespace orbisk {
namespace {

TEST(HeroDoll, MapsEachDollSlotToItsSlotAndKindAndAnyOtherNumberToNone) {
  struct Case {
    std::int32_t slot;
    EquipmentSlot equipmentSlot;
    EquipmentKind kind;
  };
  const Case cases[] = {
      {0, EquipmentSlot::WeaponRightArmSlot, EquipmentKind::Weapon},
      {1, EquipmentSlot::NeckSlot, EquipmentKind::Amulets},
      {2, EquipmentSlot::HeadSlot, EquipmentKind::Helmets},
      {3, EquipmentSlot::ChestSlot, EquipmentKind::Armor},
      {4, EquipmentSlot::WeaponLeftArmSlot, EquipmentKind::Weapon},
      {5, EquipmentSlot::LegsSlot, EquipmentKind::Boots},
      {6, EquipmentSlot{}, EquipmentKind::Sets},
      {-1, EquipmentSlot{}, EquipmentKind::Sets},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hero_DollTab::SlotIndexToEquipmentSlot(c.slot), c.equipmentSlot) << c.slot;
    EXPECT_EQ(Hero_DollTab::SlotToEquipmentKind(c.slot), c.kind) << c.slot;
  }
}

TEST(HeroDoll, ShowsTheExperienceInWholePercentHalvesToEven) {
  EXPECT_EQ(Hero_DollTab::XpPercentText(50, 400), "12%");
  EXPECT_EQ(Hero_DollTab::XpPercentText(75, 200), "38%");
  EXPECT_EQ(Hero_DollTab::XpPercentText(0, 370), "0%");
  EXPECT_EQ(Hero_DollTab::XpPercentText(10, 0), "-");
  EXPECT_EQ(Hero_DollTab::XpPercentText(10, std::numeric_limits<std::uint64_t>::max()), "-");
}

TEST(HeroDoll, ClampsTheProgressShader) {
  EXPECT_FLOAT_EQ(Hero_DollTab::ShaderProgress(0), 0.38f);
  EXPECT_FLOAT_EQ(Hero_DollTab::ShaderProgress(1), -0.45f);
  EXPECT_FLOAT_EQ(Hero_DollTab::ShaderProgress(-2), 0.38f);
  EXPECT_FLOAT_EQ(Hero_DollTab::ShaderProgress(3), -0.45f);
}

TEST(HeroChangeSkin, SnapsAfterADragToTheClassNearestTheMiddleInTheDragsDirection) {
  struct Case {
    float dx, centre;
    std::int32_t target;
  };
  // The middle class is 4 and the viewport's half 300.
  const Case cases[] = {
      {+40, 320, 3},  // dragged right, its centre right of the middle: the class before comes in
      {+40, 280, 4},
      {-40, 280, 5},  // dragged left, its centre left of the middle: the class after comes in
      {-40, 320, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HeroChangeSkinTab::SnapTarget(c.dx, 4, c.centre, 300), c.target) << c.dx << " " << c.centre;
  // The row wraps around: one before the first class is the last.
  EXPECT_EQ(HeroChangeSkinTab::ClassOfListIndex(-1), 5);
  EXPECT_EQ(HeroChangeSkinTab::ClassOfListIndex(6), 0);
}

TEST(EquipmentButtonWidget, TellsTheSetsPiecesAndWhetherItIsWhole) {
  EquipmentButtonWidget widget;
  EXPECT_FALSE(widget.IsFullSetEquipped());
  EXPECT_FALSE(widget.IsIndexInTier(0));
  EXPECT_FLOAT_EQ(widget.StartCirclePercent(), 0);

  auto set = MakeRef<EquippedSet>(EquippedSet::ForTest{});
  set->EquipmentComponentsCroppedIds = {"Equipment1021", "Equipment1022", "Equipment1023", "Equipment1024"};
  set->equippedItems = {"Equipment1021", "Equipment1022", "Equipment1023"};
  widget.Init(set, 1);
  EXPECT_EQ(widget.ColorIndex(), EquipmentButtonWidget::SlotColor::SecondSetColor);
  EXPECT_FALSE(widget.IsFullSetEquipped());
  EXPECT_TRUE(widget.IsIndexInTier(3));
  EXPECT_FALSE(widget.IsIndexInTier(4));
  EXPECT_TRUE(widget.IsIndexInItemCount(2));
  EXPECT_FALSE(widget.IsIndexInItemCount(3));
  EXPECT_FLOAT_EQ(widget.StartCirclePercent(), 4 * 0.035f);
  set->equippedItems.push_back("Equipment1024");
  EXPECT_TRUE(widget.IsFullSetEquipped());
}

TEST(EquipmentItemComparer, TakesOneDescriptorAndLevelForOneKindOfItem) {
  auto piece = [](std::int64_t uid, const char* id) {
    EquipmentItem item;
    item.UID = MakeRef<EquipmentItemUid>();
    item.UID->Uid = uid;
    item.EquipmentDescriptorWithLevelCroppedId = id;
    return item;
  };
  const EquipmentItemComparer comparer;
  EXPECT_TRUE(comparer.Equals(piece(1, "Equipment1021_2"), piece(2, "Equipment1021_2")));
  EXPECT_EQ(comparer.GetHashCode(piece(1, "Equipment1021_2")), comparer.GetHashCode(piece(2, "Equipment1021_2")));
  EXPECT_FALSE(comparer.Equals(piece(1, "Equipment1021_2"), piece(1, "Equipment1021_3")));
}

}  // namespace
}  // namespace orbisk
