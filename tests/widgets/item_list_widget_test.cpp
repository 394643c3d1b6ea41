/*
 * Drives the rarity chooser against an inventory and an equipment state filled by hand. A click
 * reports the picked item at once through the Init callback and OnPicked, while the entry's own
 * look changes only when the dispatcher's queue is pumped. The tests therefore check both sides of
 * PumpActionQueue, including an entry destroyed between the click and the pump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/frame_dispatcher.h"
#include "game/game.h"
#include "model/icons_fake_sprites.h"
#include "state/client_equipment.h"
#include "state/client_inventory.h"
#include "state/requesting_state_test.h"
#include "ui/widgets/game/generic_item_list_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::widgets_test {
namespace {

struct RarityChooserTest : RequestingStateTest {
  test::FakeSprites sprites;
  FrameDispatcher dispatcher;
  engine::Handle<GenericItemListWidget> entry =
      engine::SceneObject::Create("Entry")->AddComponent<GenericItemListWidget>();
  std::vector<Ref<InventoryItem>> picks;
  int clicks = 0;

  RarityChooserTest() {
    dispatcher.BindToCurrentThread();
    FrameDispatcher::SetInstance(&dispatcher);
    WidgetServices::Plug({.sprites = &sprites});
    // The deleter does nothing because `state` belongs to the fixture: the shared pointer only
    // lends it to Game.
    Game::Internal::SetState(std::shared_ptr<PlayerState>(&state, [](PlayerState*) {}));
    entry->OnPicked(Lifetime::Eternal(), [this] { ++clicks; });
  }
  // The globals hold pointers to the fixture's members, so they are cleared here, before those
  // members are destroyed.
  ~RarityChooserTest() override {
    Game::Internal::SetState(nullptr);
    WidgetServices::Plug({});
    FrameDispatcher::SetInstance(nullptr);
  }

  static Ref<InventoryItem> Owned(const std::string& id, uint64_t count) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = count;
    return item;
  }
  // Each piece gets its own Uid from a counter kept across tests, so two pieces with the same id
  // remain two separate items.
  static Ref<EquipmentItem> Piece(const std::string& id) {
    auto item = MakeRef<EquipmentItem>();
    item->UID = MakeRef<EquipmentItemUid>();
    static int64_t next = 1;
    item->UID->Uid = next++;
    item->EquipmentDescriptorWithLevelCroppedId = id;
    return item;
  }
};

TEST_F(RarityChooserTest, APickOfAnUnownedRarityReportsNoneAndIsShownChosenOnlyAfterThePump) {
  state.Inventory().SetState({Owned("Material3_2", 4), Owned("Material3_5", 1)});
  entry->Init(ItemId("Material3_1"), [this](const Ref<InventoryItem>& item) { picks.push_back(item); });
  EXPECT_EQ(entry->GetRarityCount(2), "4");
  EXPECT_EQ(entry->GetRarityCount(5), "1");
  EXPECT_TRUE(entry->IsEmpty(3));

  entry->OnClick(2);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0]->Itemid.Value(), "Material3_2");
  EXPECT_EQ(picks[0]->Count, 4u);
  // No Material3_3 is owned, so the callback receives null, yet the click still counts for
  // OnPicked.
  entry->OnClick(3);
  EXPECT_EQ(picks.back(), nullptr);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(entry->IsActive());
  // Both clicks are behind us when the queue runs, and the later one decides: rarity 3 is chosen,
  // not 2.
  dispatcher.PumpActionQueue();
  EXPECT_TRUE(entry->IsActive());
  EXPECT_TRUE(entry->ItemChoosen(3));
  EXPECT_FALSE(entry->ItemChoosen(2));
  EXPECT_EQ(entry->Item()->Str(), "Material3_3");
}

TEST_F(RarityChooserTest, AnInactiveEntryShowsItsSimpleFormButKeepsTheRarity) {
  entry->Init(ItemId("Gem4_1"), {});
  // While inactive the entry gives back the item of Init, Gem4_1, but remembers 5 and marks no
  // button as chosen.
  entry->SetActive(false, 5);
  EXPECT_EQ(entry->Item()->Str(), "Gem4_1");
  EXPECT_EQ(entry->ChoosenRarity(), 5);
  for (int32_t rarity = 0; rarity < 7; ++rarity) EXPECT_FALSE(entry->ItemChoosen(rarity));
  entry->SetActive(true, 4);
  EXPECT_EQ(entry->Item()->Str(), "Gem4_4");
  EXPECT_TRUE(entry->ItemChoosen(4));
  EXPECT_FALSE(entry->GetRarityTransformByIndex(0));  // no buttons in this fixture
}

TEST_F(RarityChooserTest, EquipmentIsCountedByItsWholeIdWithLevel) {
  // Equipment121_3 begins with the same letters as Equipment12 and ends in the same level.
  // Counting by prefix would give 3 for rarity 3 instead of 2.
  state.Equipment().SetState(
      {Piece("Equipment12_3"), Piece("Equipment12_3"), Piece("Equipment121_3"), Piece("Equipment12_4")});
  entry->Init(ItemId("Equipment12_1"), {});
  EXPECT_EQ(entry->GetRarityCount(3), "2");
  EXPECT_EQ(entry->GetRarityCount(4), "1");
}

TEST_F(RarityChooserTest, APickAfterTheEntryIsGoneChangesNothingLater) {
  entry->Init(ItemId("Material3_1"), {});
  entry->OnClick(4);
  entry->Object().Destroy();
  // The step lets the destruction happen first, so the action queued by the click runs with its
  // entry gone. Reaching the end without a crash is the whole check.
  stage.Step(1.0 / 30);
  dispatcher.PumpActionQueue();
  SUCCEED();
}

}  // namespace
}  // namespace orbisk::widgets_test
