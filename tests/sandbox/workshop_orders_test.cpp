// The sandbox's workshop: fusing four gems over the timer or for gold up to the rarity the boosts allow, relic gems
// taken apart and their fragments fused back; and the forge cheat, which builds only on free plates.
#include <string>
#include <vector>

#include "sandbox/forge_and_workshop.h"
#include "sandbox/inventory.h"
#include "sandbox/sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

// Helpers for the tests below. Stock and buildings are set straight in the server's world, while
// the results are read back through the client, so a test sees what a player would be told.
class WorkshopOrders : public SignedInTest {
 protected:
  // The workshop is given inside the server's Run. What it would push goes into a local Outbox
  // that the tests do not look at.
  void GiveWorkshop() {
    server->Run([](SandboxWorld& world) {
      Outbox pushes;
      GiveForgeAndWorkshop(*world.FindPlayer(AccountStore::FirstId), world.GameData().Bundle(), world.Now(), pushes);
    });
  }
  // The count is the stock wanted, not a change to it. ChangeInventory takes a signed difference,
  // so both counts are made signed before the subtraction: with 50 fragments held, Set to 99
  // passes 49, and a lower count passes a negative number.
  void Set(const std::string& id, std::uint64_t count) {
    server->Run([&](SandboxWorld& world) {
      auto& player = *world.FindPlayer(AccountStore::FirstId);
      InventoryItems changed;
      const auto held = InventoryCount(player, id);
      ChangeInventory(player, id, static_cast<std::int64_t>(count) - static_cast<std::int64_t>(held), world.Now(),
                      changed);
    });
  }
  // An item missing from the inventory counts as 0, so callers cannot tell it from a stack of
  // none.
  std::uint64_t Count(const std::string& id) {
    const auto state = Await(client->GetFullState(kVoid));
    for (const auto& item : state->Inventory->Items)
      if (item->Itemid.Value() == id) return item->Count;
    return 0;
  }
  Ref<BoolAck> Fuse(const std::string& gem, bool forGold = false) {
    auto request = MakeRef<GemId>();
    request->Id = gem;
    return Await(forGold ? client->FuseForGold(request) : client->FuseGems(request));
  }
  // Null when nothing stands on the cell, so a test asserts the entry before it reads a building
  // that may be missing.
  Ref<BuildingWithCell> Cell(std::int32_t id) {
    const auto state = Await(client->GetFullState(kVoid));
    for (const auto& entry : state->Buildings->Buildings)
      if (entry->CellId->Id == id) return entry;
    return nullptr;
  }
};

TEST_F(WorkshopOrders, FourGemsFuseOverTheTimerOrAtOnceForGoldUpToTheAllowedRarity) {
  EXPECT_EQ(Fuse("Gem11_1")->ErrorMessageId, ErrorMessageId::InvalidItemStatus);  // no workshop yet
  GiveWorkshop();
  // One gem short of the four a fusion takes.
  Set("Gem11_1", 3);
  EXPECT_EQ(Fuse("Gem11_1")->ErrorMessageId, ErrorMessageId::NotEnoughGems);
  // Nine gems pay for both fusions below: 9 - 4 leaves 5 after the timed one, and 5 - 4 leaves 1
  // after the one for gold.
  Set("Gem11_1", 9);
  Set("Gem12_2", 4);
  // All four gems are there, so rarity is the reason for the refusal, and the stock must stay
  // whole.
  EXPECT_EQ(Fuse("Gem12_2")->ErrorMessageId, ErrorMessageId::GemFuseRarityTooHigh);  // the first workshop allows 2
  EXPECT_EQ(Count("Gem12_2"), 4u);

  // Subscribed before the fusion starts, so that its push cannot be missed.
  Ref<GemFuseQueueChangeNotification> pushed;
  client->Notifications().SubscribeGemFuseQueueChanged(
      owner.Lifetime(), [&](const Ref<GemFuseQueueChangeNotification>& changed) { pushed = changed; });
  ASSERT_TRUE(Fuse("Gem11_1")->Result);
  EXPECT_EQ(Count("Gem11_1"), 5u);
  // The push comes apart from the answer to the request, so the test pumps until a queue with a
  // running timer has arrived.
  ASSERT_TRUE(PumpUntil([&] { return pushed && pushed->Queue && pushed->Queue->TimerId; }));
  EXPECT_EQ(pushed->Queue->GemInFuse, "Gem11_2");
  // Five gems are still held, so the occupied queue refuses this one and not the stock.
  EXPECT_EQ(Fuse("Gem11_1")->ErrorMessageId, ErrorMessageId::FuseQueueIsNotEmpty);

  // For gold, beside the running fusion, at once.
  ASSERT_TRUE(Fuse("Gem11_1", true)->Result);
  EXPECT_EQ(Count("Gem11_1"), 1u);
  // This gem is the one bought with gold; the timed fusion has not delivered yet.
  EXPECT_EQ(Count("Gem11_2"), 1u);

  // Clearing the last push makes the wait below end on one that arrives from here on.
  pushed = nullptr;
  clock.Advance(TimeSpan::FromHours(1));
  server->Tick();
  ASSERT_TRUE(PumpUntil([&] { return pushed && pushed->Queue && !pushed->Queue->TimerId; }));
  EXPECT_EQ(pushed->FusedGem, "Gem11_2");
  // One from the gold and one from the timer.
  EXPECT_EQ(Count("Gem11_2"), 2u);

  // Four relic gems are in stock, so the refusal is about the kind of gem and not the number.
  Set("Gem21_1", 4);
  EXPECT_EQ(Fuse("Gem21_1", true)->ErrorMessageId, ErrorMessageId::InvalidItemId);  // a relic fuses only over time
}

TEST_F(WorkshopOrders, ARelicGemGivesFragmentsAndAHundredFragmentsMakeIt) {
  // No workshop is given in this test: relic gems and fragments are handled without one.
  Set("Gem21_2", 1);
  auto gem = MakeRef<GemId>();
  gem->Id = std::string("Gem11_1");
  EXPECT_EQ(Await(client->TakeRelicGemApart(gem))->ErrorMessageId, ErrorMessageId::InvalidItemId);
  gem->Id = std::string("Gem21_2");
  ASSERT_TRUE(Await(client->TakeRelicGemApart(gem))->Result);
  EXPECT_EQ(Count("Gem21_2"), 0u);
  // One gem gives half of the 100 fragments that make one, so two must be taken apart to get one
  // back.
  EXPECT_EQ(Count("FragmentGem21_2"), 50u);

  auto fragments = MakeRef<GemFragmentId>();
  fragments->Id = std::string("FragmentGem21_2");
  // One fragment short.
  Set("FragmentGem21_2", 99);
  EXPECT_EQ(Await(client->FuseFragmentGem(fragments))->ErrorMessageId, ErrorMessageId::NotEnoughItems);
  Set("FragmentGem21_2", 100);
  ASSERT_TRUE(Await(client->FuseFragmentGem(fragments))->Result);
  EXPECT_EQ(Count("FragmentGem21_2"), 0u);
  EXPECT_EQ(Count("Gem21_2"), 1u);
  // An empty id, the prefix with no gem after it, and the fragment of a gem that is not a relic
  // are all refused as ids, before any stock matters.
  for (const char* wrong : {"", "Fragment", "FragmentGem11_1"}) {
    fragments->Id = std::string(wrong);
    EXPECT_EQ(Await(client->FuseFragmentGem(fragments))->ErrorMessageId, ErrorMessageId::InvalidItemId) << wrong;
  }
}

TEST_F(WorkshopOrders, TheForgeCheatBuildsOnFreePlatesAndLeavesStandingBuildingsAlone) {
  // Something else already stands on the forge's plate; the workshop's is free.
  server->Run([](SandboxWorld& world) {
    // The entry is put straight into the player's state, with its cell, building type and level
    // filled in, since the test reads them back.
    auto& buildings = world.FindPlayer(AccountStore::FirstId)->State->Buildings->Buildings;
    auto entry = MakeRef<BuildingWithCell>();
    entry->CellId = MakeRef<CityCellId>();
    entry->CellId->Id = 12;
    entry->Cell = MakeRef<CityCell>();
    entry->Cell->Building = MakeRef<BuildingWithLevel>();
    entry->Cell->Building->BuildingType = BuildingType::Barracks;
    entry->Cell->Building->Level = 4;
    buildings.push_back(entry);
  });
  auto command = MakeRef<TextCommand>();
  command->Text = std::string("forge");
  const auto answer = Await(client->Cheat_ExecuteCommand(command));
  ASSERT_TRUE(answer);
  // This answer comes although the workshop does get built on plate 17: one building without a
  // plate is enough for it.
  EXPECT_EQ(answer->Text.Value(), "The city has no free plate for a forge or a workshop.");
  EXPECT_EQ(Cell(12)->Cell->Building->BuildingType, BuildingType::Barracks);
  // The level is compared too, so a building replaced by another of the same type would show.
  EXPECT_EQ(Cell(12)->Cell->Building->Level, 4);
  ASSERT_TRUE(Cell(17));
  EXPECT_EQ(Cell(17)->Cell->Building->BuildingType, BuildingType::Workshop);
  EXPECT_EQ(Cell(17)->Cell->Building->Level, 1);

  // Once the plate is free the forge goes there; the workshop is not built twice.
  server->Run([](SandboxWorld& world) {
    // Removing the whole entry is what frees the plate.
    std::erase_if(world.FindPlayer(AccountStore::FirstId)->State->Buildings->Buildings,
                  [](const Ref<BuildingWithCell>& entry) { return entry->CellId->Id == 12; });
  });
  EXPECT_EQ(Await(client->Cheat_ExecuteCommand(command))->Text.Value(), "The city has a forge and a workshop.");
  EXPECT_EQ(Cell(12)->Cell->Building->BuildingType, BuildingType::Forge);
  EXPECT_EQ(Cell(17)->Cell->Building->BuildingType, BuildingType::Workshop);
}

}  // namespace
}  // namespace orbisk::sandbox::testing
