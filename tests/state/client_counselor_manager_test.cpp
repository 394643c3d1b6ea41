// The counselor's advice over the packed sample game data: each check against a player state built in the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/game_data_storage.h"
#include "net/notify_service_notification_processor.h"
#include "state/player_state.h"
#include "state/sample_game_data.h"
#include "support/city_cells.h"
#include "support/player_records.h"
#include "support/state_stage.h"

namespace orbisk {
namespace {

using enum CounselorTaskKind;
using testing::Boost;
using testing::Item;

Ref<BuildingWithCell> Building(int cell, BuildingType type, int level, BuildingCellState state) {
  auto building = MakeRef<BuildingWithCell>();
  building->CellId = testing::CellId(cell);
  building->Cell = testing::Cell(type, level, state);
  return building;
}

// A player whose every city cell is taken, his buildings at level 1 on cells 0 to 3 and the rest not available.
Ref<UserFullState> Player() {
  auto state = MakeRef<UserFullState>();
  state->UserInfo = MakeRef<UserInfoCropped>();
  state->Buildings = MakeRef<CityBuildings>();
  // Indexed by cell in the loop below, so its length has to match the 4 in the condition there.
  const BuildingType built[] = {BuildingType::Farm, BuildingType::Forge, BuildingType::Workshop,
                                BuildingType::Menagerie};
  // Cells are appended in index order, one record for each up to CellCount, so Buildings[n] is
  // cell n. The cases rely on this when they change cell 0 or replace cell 9.
  for (int cell = 0; cell < CityManager::CellCount; ++cell) {
    state->Buildings->Buildings.push_back(
        cell < 4 ? Building(cell, built[cell], 1, BuildingCellState::Normal)
                 : Building(cell, BuildingType::EmptyBuilding, 0, BuildingCellState::NotAvailable));
  }
  // These are the limits the expected lists are worked out from: two marches at once, energy 50
  // for hunting, 3 as the fusing rarity for gems. A changed number here moves the borders in the
  // cases, such as 50 and 49 energy.
  auto boosts = MakeRef<ExtendedBoostList>();
  boosts->Boosts = {Boost(BoostKind::MarchesNumberValue, 2), Boost(BoostKind::HeroEnergyMaxValue, 50),
                    Boost(BoostKind::GemMaxFuseRarityValue, 3), Boost(BoostKind::BeastsMaxAliveNumberValue, 10)};
  state->Boosts = boosts;
  state->Inventory = MakeRef<InventoryItems>();
  return state;
}

// Advice turns a change to the sample player into the counselor's task list. The game data are
// owned here and lent to each PlayerState as a raw pointer, so they have to outlive the states
// built in a test.
struct Counselor : ::testing::Test, testing::StateStage {
  Counselor() : data(testing::SampleGameData("orbisk-counselor-gd")) {}
  ~Counselor() override { game.Terminate(); }

  // Each call starts from a fresh Player, so cases don't see each other's changes. The marches are
  // added after the change, then the state is loaded and asked once.
  std::vector<CounselorTaskKind> Advice(const std::function<void(UserFullState&)>& change) {
    auto snapshot = Player();
    change(*snapshot);
    // The ids start at 1 and differ, so marches = 2 gives two separate marches with ids 1 and 2.
    for (int i = 0; i < marches; ++i) {
      auto march = MakeRef<MarchInfo>();
      march->MarchId = MakeRef<MarchId>();
      march->MarchId->Id = MakeRef<ProtoGuid>();
      march->MarchId->Id->FirstPart = i + 1;
      march->MarchState = static_cast<std::int32_t>(MarchState::MovingForward);
      snapshot->Marches.push_back(march);
    }
    LifetimeDefinition life = Lifetimes::Define(game.Lifetime(), "Game");
    PlayerState state{
        life.Lifetime(),
        {.Routines = routines, .Now = [] { return LocalTicks(0); }, .Data = [this] { return data.get(); }}};
    NotifyServiceNotificationProcessorImpl pushes{life.Lifetime()};
    state.Load(snapshot, pushes);
    auto tasks = state.CounselorManager().ActiveTasksList();
    // Ended while state and pushes still exist. Both are locals destroyed on return, and what is
    // tied to the lifetime has to stop before that.
    life.Terminate();
    return tasks;
  }

  std::unique_ptr<GameDataStorage> data;
  // Read by Advice on each call and kept between calls, so a test that sets it affects its later
  // calls. A new fixture for each test starts again at 0.
  int marches = 0;
};

// Lists are compared whole and in order, so an extra, missing or moved task fails a case. The
// first row is the unchanged player, and the other rows show what their change adds to or takes
// from his list.
TEST_F(Counselor, EachCheckAgainstThePlayersState) {
  // Replaces the whole inventory rather than adding to it. The list is kept inside the returned
  // function because the parameter is gone by the time Advice calls it.
  auto items = [](std::vector<Ref<InventoryItem>> list) {
    return [list = std::move(list)](UserFullState& state) { state.Inventory->Items = list; };
  };
  struct Case {
    const char* what;
    std::function<void(UserFullState&)> change;
    std::vector<CounselorTaskKind> advice;
  };
  // Limits are tried on both sides: food 100 and 101, energy 50 and 49, four materials and three.
  // Food over its limit brings two tasks at once, Train and Beast.
  const std::vector<Case> cases = {
      {"a player without an alliance with buildings to raise", [](UserFullState&) {}, {Alliance, Build, Research}},
      {"a cell upgrading stops the building advice",
       [](UserFullState& state) { state.Buildings->Buildings[0]->Cell->State = BuildingCellState::Upgrading; },
       {Alliance, Research}},
      {"an empty cell",
       [](UserFullState& state) {
         state.Buildings->Buildings[9] = Building(9, BuildingType::EmptyBuilding, 0, BuildingCellState::EmptyCell);
       },
       {Alliance, Build, Research}},
      {"food of exactly 100 trains nothing", items({Item("Food", 100)}), {Alliance, Build, Research}},
      {"food of 101 trains troops and beasts", items({Item("Food", 101)}), {Alliance, Build, Research, Train, Beast}},
      {"energy at the hero's maximum hunts", items({Item("Energy", 50)}), {Alliance, Build, Research, Monster}},
      {"energy one below does not", items({Item("Energy", 49)}), {Alliance, Build, Research}},
      {"skill points of either kind",
       items({Item("HeroSkillPointsInvaders", 1)}),
       {Alliance, Build, Research, HeroSkills}},
      {"four materials of rarity 5 fuse", items({Item("Material1_5", 4)}), {Alliance, Build, Research, FuseMaterials}},
      {"three do not", items({Item("Material1_5", 3)}), {Alliance, Build, Research}},
      {"legendary ones do not", items({Item("Material1_6", 4)}), {Alliance, Build, Research}},
      {"a research in progress stops the research advice",
       [](UserFullState& state) {
         state.Researches = MakeRef<UserResearches>();
         auto info = MakeRef<ResearchInfo>();
         info->Research = MakeRef<ResearchWithLevel>();
         info->Research->ResearchId = std::string("Tech101");
         info->State = ResearchState::ResearchUpgrading;
         state.Researches->Researches = {info};
       },
       {Alliance, Build}},
      {"gems below the fusing rarity",
       items({Item("Gem1_2", 4), Item("Gem2_3", 9)}),
       {Alliance, Build, Research, FuseGems}},
  };
  for (const auto& c : cases) EXPECT_EQ(Advice(c.change), c.advice) << c.what;
}

// Energy 60 is over the hero's 50, so hunting is advised in the first two calls and the unit kind
// alone decides about March.
TEST_F(Counselor, MarchesNeedAFreeSlotAndTroopsOtherThanSpies) {
  auto army = [](CombatUnitKind kind) {
    return [kind](UserFullState& state) {
      state.UserArmy = MakeRef<UserArmyState>();
      auto troop = MakeRef<Troop>();
      troop->CombatUnitType = MakeRef<CombatUnitType>();
      troop->CombatUnitType->Kind = kind;
      troop->Amount = 5;
      state.UserArmy->CityTroops = {troop};
      state.Inventory->Items = {Item("Energy", 60)};
    };
  };
  EXPECT_EQ(Advice(army(CombatUnitKind::Spies)), (std::vector{Alliance, Build, Research, Monster}));
  EXPECT_EQ(Advice(army(CombatUnitKind::Infantry)), (std::vector{Alliance, Build, Research, March, Monster}));
  // Equal to the player's MarchesNumberValue of 2, so no slot is left. Monster goes along with
  // March although the energy is still 60.
  marches = 2;
  EXPECT_EQ(Advice(army(CombatUnitKind::Infantry)), (std::vector{Alliance, Build, Research})) << "every march is out";
}

// The tutorial flag stays true to the end: it is the stored callback, not a second look at the
// flag, that takes the counselor from Disables to Enabled.
TEST_F(Counselor, TheStateFollowsTheTutorial) {
  bool tutorial = true;
  // Declared before the state, like tutorial, because the state's callbacks hold references to
  // both.
  std::function<void()> finished;
  auto snapshot = Player();
  LifetimeDefinition life = Lifetimes::Define(game.Lifetime(), "Game");
  PlayerState state{
      life.Lifetime(),
      {.Routines = routines,
       .Now = [] { return LocalTicks(0); },
       .Data = [this] { return data.get(); },
       .TutorialInProgress = [&] { return tutorial; },
       .ListenTutorialFinished = [&](const Lifetime&, std::function<void()> done) { finished = std::move(done); }}};
  NotifyServiceNotificationProcessorImpl pushes{life.Lifetime()};
  state.Load(snapshot, pushes);
  std::vector<CounselorState> seen;
  auto& counselor = state.CounselorManager();
  counselor.ListernOnCounselorStateChanged(game.Lifetime(), [&](const CounselorState& now) { seen.push_back(now); });
  routines.StartRoutine(counselor.Initialize());
  EXPECT_EQ(seen, std::vector{CounselorState::Disables});
  // Calling an empty std::function throws, so the test stops here if Initialize did not ask to be
  // told.
  ASSERT_TRUE(finished);
  finished();
  EXPECT_EQ(seen, (std::vector{CounselorState::Disables, CounselorState::Enabled}));
  EXPECT_EQ(counselor.CurrentState(), CounselorState::Enabled);

  int listChanged = 0;
  counselor.ListernOnTasksListChanged(game.Lifetime(), [&] { ++listChanged; });
  counselor.UpdateTaskKind(Alliance);
  // A kind given as a bare number still has to notify the listener, so two updates make two calls.
  counselor.UpdateTaskKind(static_cast<CounselorTaskKind>(40));
  EXPECT_EQ(listChanged, 2);
  life.Terminate();
}

}  // namespace
}  // namespace orbisk

namespace orbisk {
namespace {

// The first call meets all the conditions; each later one spoils a single condition, so a failure
// points at the one that was not applied.
TEST_F(Counselor, CraftingNeedsTheForgeTheTechTheTierAndEveryIngredient) {
  Ref<CraftRecipeDescriptor> recipe;
  Ref<EquipmentDescriptor> equipment;
  for (const auto& candidate : data->GetAllCraftRecipes()) {
    auto piece = data->GetEquipmentItemDescriptor(candidate->EquipmentDescriptorCroppedId.Value());
    // A tier above 0 and a nonempty ingredient list keep the later tier - 1 and all - 1 from
    // wrapping around, as both are unsigned. With tier 1 the locked case unlocks 0.
    if (piece->CanCraft && piece->Tier > 0 && piece->CroppedSetId.empty() && !candidate->CroppedIngredientIds.empty()) {
      recipe = candidate;
      equipment = piece;
      break;
    }
  }
  ASSERT_TRUE(recipe) << "the sample data hold a craftable piece outside a set";
  auto crafting = [&](std::int32_t tech, std::uint64_t tierUnlocked, std::size_t ingredients) {
    // Captures by copy: the function runs inside Advice, after tech, tierUnlocked and ingredients
    // have gone out of scope.
    return [=](UserFullState& state) {
      state.Researches = MakeRef<UserResearches>();
      auto info = MakeRef<ResearchInfo>();
      info->Research = MakeRef<ResearchWithLevel>();
      info->Research->ResearchId = std::string("Tech101");
      info->Research->Level = tech;
      state.Researches->Researches = {info};
      state.Boosts->Boosts.push_back(Boost(BoostKind::ItemTierUnlock, tierUnlocked));
      for (std::size_t i = 0; i < ingredients; ++i) {
        state.Inventory->Items.push_back(Item(recipe->CroppedIngredientIds[i], 1));
      }
    };
  };
  const auto tier = static_cast<std::uint64_t>(equipment->Tier);
  const std::size_t all = recipe->CroppedIngredientIds.size();
  auto has = [](const std::vector<CounselorTaskKind>& advice) { return std::ranges::count(advice, Craft) == 1; };
  EXPECT_TRUE(has(Advice(crafting(1, tier, all))));
  EXPECT_FALSE(has(Advice(crafting(0, tier, all)))) << "the tech not learned";
  EXPECT_FALSE(has(Advice(crafting(1, tier - 1, all)))) << "the tier locked";
  EXPECT_FALSE(has(Advice(crafting(1, tier, all - 1)))) << "an ingredient missing";
}

// The counselor is built by hand over the managers of a loaded state, so that the test can supply
// the equipment list itself.
TEST_F(Counselor, GemsGoIntoEquipmentWithAFreeSlot) {
  Ref<EquipmentDescriptor> piece;
  for (const auto& recipe : data->GetAllCraftRecipes()) {
    piece = data->GetEquipmentItemDescriptor(recipe->EquipmentDescriptorCroppedId.Value());
    if (piece->EquipmentSlot == EquipmentSlot::HeadSlot) break;
  }
  ASSERT_TRUE(piece);
  auto snapshot = Player();
  snapshot->Researches = MakeRef<UserResearches>();
  snapshot->Researches->Researches = {MakeRef<ResearchInfo>()};
  snapshot->Researches->Researches[0]->Research = MakeRef<ResearchWithLevel>();
  snapshot->Researches->Researches[0]->Research->ResearchId = std::string("Tech101");
  snapshot->Researches->Researches[0]->Research->Level = 1;
  snapshot->Inventory->Items = {Item("Gem1_2", 1)};
  LifetimeDefinition life = Lifetimes::Define(game.Lifetime(), "Game");
  PlayerState state{life.Lifetime(),
                    {.Routines = routines, .Now = [] { return LocalTicks(0); }, .Data = [this] { return data.get(); }}};
  NotifyServiceNotificationProcessorImpl pushes{life.Lifetime()};
  state.Load(snapshot, pushes);
  // An unusual piece has two slots.
  auto item = MakeRef<EquipmentItem>();
  // The number after the underscore decides the rarity and with it the slots: 3 gives two, 6 below
  // gives three.
  item->EquipmentDescriptorWithLevelCroppedId = piece->CroppedId.Value() + "_3";
  // Equipment hands out the same item each time, so changes made to it in place show at the next
  // IsAvailable without a new counselor.
  ClientCounselorManager counselor{life.Lifetime(),
                                   {.Inventory = state.Inventory(),
                                    .City = state.City(),
                                    .Army = state.UserArmy(),
                                    .Research = state.ResearchLab(),
                                    .Boosts = state.BoostsBag(),
                                    .Calendar = state.EventsCalendar(),
                                    .Data = [this] { return data.get(); },
                                    .Equipment = [&] { return std::vector{item}; }}};
  EXPECT_TRUE(counselor.IsAvailable(GemsInsert));
  item->InsertedGems = {MakeRef<GemSlot>(), MakeRef<GemSlot>()};
  EXPECT_FALSE(counselor.IsAvailable(GemsInsert)) << "both slots filled";
  // The same two gems now leave 3 - 2 = 1 slot free.
  item->EquipmentDescriptorWithLevelCroppedId = piece->CroppedId.Value() + "_6";
  EXPECT_TRUE(counselor.IsAvailable(GemsInsert)) << "a legendary piece has three without a great workshop";
  life.Terminate();
}

}  // namespace
}  // namespace orbisk
