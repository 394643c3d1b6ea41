// The city's orders in the sandbox: what each charges, the timer it runs and the pushes that follow.
#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "protocol/city/item_id.h"
#include "sandbox/inventory.h"
#include "sandbox/sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

// The first free cell outside the walls and the starter city's farm and barracks.
constexpr std::int32_t kFreeOutside = 31;
constexpr std::int32_t kFarmCell = 26;
constexpr std::int32_t kBarracksCell = 3;

// Signs a player in and records the pushes that orders cause. Tests send an order, wait with
// PumpUntil for the pushes they index, and compare them with the state fetched afterwards. Time
// moves through the test's clock, so timers end when a test says so.
class CityOrders : public SignedInTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base's SetUp returns from that function alone. Without this macro the
    // lines below would go on with a server or client that was not set up.
    ASSERT_NO_FATAL_FAILURE(SignedInTest::SetUp());
    // World data is read inside Run; the bundle made here lets the tests look up prices, times and
    // experience without going back to the world.
    server->Run([this](SandboxWorld& world) { data = MakeRef<GDBundle>(world.GameData().Bundle()); });
    auto& pushes = client->Notifications();
    // The handlers capture this and write into the fixture's vectors, so they must not be called
    // once those are gone; the owner's lifetime bounds the subscriptions.
    pushes.SubscribeBuildingChanged(
        owner.Lifetime(), [this](const Ref<BuildingChangedNotification>& changed) { cells.push_back(changed); });
    pushes.SubscribeInventoryChanged(owner.Lifetime(), [this](const Ref<InventoryItems>& items) {
      // One push can carry several items. They are stored one by one in order of arrival, which
      // lets LastPushed find the newest from the back.
      for (const auto& item : items->Items) inventory.push_back(item);
    });
    pushes.SubscribeBoostChanged(owner.Lifetime(),
                                 [this](const Ref<ExtendedBoostList>& list) { boosts.push_back(list); });
    pushes.SubscribeTimerAdded(owner.Lifetime(), [this](const Ref<TimerInfo>& timer) { timers.push_back(timer); });
    pushes.SubscribeTimerFinished(owner.Lifetime(), [this](const Ref<TimerId>& id) { finished.push_back(id); });
    pushes.SubscribeResearchChanged(
        owner.Lifetime(), [this](const Ref<ResearchChangedNotification>& changed) { researches.push_back(changed); });
  }

  // Asks the server anew on each call. Take a value to compare against before giving the order,
  // not after it.
  Ref<UserFullState> State() { return Await(client->GetFullState(kVoid)); }
  std::uint64_t Count(const std::string& id) {
    // The local keeps the state alive during the loop. In a range-for over
    // State()->Inventory->Items the temporary would, before C++23, be gone before the first pass.
    const auto state = State();
    for (const auto& item : state->Inventory->Items)
      if (item->Itemid.Value() == id) return item->Count;
    // An item that is not in the inventory counts as 0, the same as one whose count has dropped to
    // 0.
    return 0;
  }
  Ref<CityCell> Cell(std::int32_t id) {
    const auto state = State();
    for (const auto& entry : state->Buildings->Buildings)
      if (entry->CellId->Id == id) return entry->Cell;
    // Null means that the city lists no building on that cell, so a free or demolished cell gives
    // null rather than an EmptyCell state.
    return nullptr;
  }
  // Null until a push has carried the item, which is why tests use it as a condition in PumpUntil
  // before reading from it.
  Ref<InventoryItem> LastPushed(const std::string& id) const {
    for (auto it = inventory.rbegin(); it != inventory.rend(); ++it)
      if ((*it)->Itemid.Value() == id) return *it;
    return nullptr;
  }
  static Ref<CityCellId> CellId(std::int32_t id) {
    auto cell = MakeRef<CityCellId>();
    cell->Id = id;
    return cell;
  }
  static Ref<BuildRequest> Build(std::int32_t cell, BuildingType type) {
    auto request = MakeRef<BuildRequest>();
    request->Cell = CellId(cell);
    request->BuildingType = type;
    return request;
  }
  // The clock has to move before the tick, which then finds the timers due. The pushes still have
  // to be pumped to the client afterwards.
  void Pass(std::int64_t seconds) {
    clock.Advance(TimeSpan::FromSeconds(seconds));
    server->Tick();
  }
  const GDBundle& Data() const { return *data; }
  // The level is the one to be reached: Level(Farm, 4) holds the price and experience of going
  // from 3 to 4. It returns a reference into data, so a missing level throws instead of giving
  // null.
  const BuildingLevelDescriptor& Level(BuildingType type, std::int32_t level) const {
    for (const auto& building : data->BuildingRequirements)
      if (building->BuildingType == type)
        for (const auto& entry : building->Levels)
          if (entry->Level == level) return *entry;
    throw KeyNotFoundError("no such level");
  }

  Ref<GDBundle> data;

  // No test empties these lists, so an index counts from the start of the test: cells[0] is the
  // first building push and cells[1] the second.
  std::vector<Ref<BuildingChangedNotification>> cells;
  std::vector<Ref<InventoryItem>> inventory;
  std::vector<Ref<ExtendedBoostList>> boosts;
  std::vector<Ref<TimerInfo>> timers;
  std::vector<Ref<TimerId>> finished;
  std::vector<Ref<ResearchChangedNotification>> researches;
};

TEST_F(CityOrders, AFarmIsBuiltForWoodOnItsTimerAndThenProducesFood) {
  const auto woodBefore = Count("Wood");
  const auto ack = Await(client->Build(Build(kFreeOutside, BuildingType::Farm)));
  ASSERT_TRUE(ack && ack->Result) << EnumName(ack->ErrorMessageId);
  // The pushes are waited for apart from the acknowledgement, and both lists are indexed below, so
  // both must have something in them.
  ASSERT_TRUE(PumpUntil([&] { return !cells.empty() && !timers.empty(); }));
  EXPECT_EQ(cells[0]->Action, BuildAction::Started);
  EXPECT_EQ(cells[0]->Building->State, BuildingCellState::Upgrading);
  // The level counts finished work, so a first build shows 0 until its timer ends.
  EXPECT_EQ(cells[0]->Building->Building->Level, 0);
  // The cell refers to its timer by id; this is what ties the building to the running countdown.
  EXPECT_EQ(cells[0]->Building->TimerId->Id.Value(), timers[0]->Id->Id.Value());
  EXPECT_LT(Count("Wood"), woodBefore);
  EXPECT_EQ(timers[0]->FinishTime - timers[0]->StartTime, TimeSpan::FromSeconds(4).Ticks());

  double foodBefore = 0;
  const auto before = State();
  for (const auto& item : before->Inventory->Items)
    if (item->Itemid.Value() == "Food") foodBefore = item->Delta;
  // Exactly the timer's length: a timer is due at its finish time, not a moment after it.
  Pass(4);
  // Two building pushes make up a build for resources, Started and then Builded.
  ASSERT_TRUE(PumpUntil([&] { return cells.size() == 2 && LastPushed("Food"); }));
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_EQ(cells[1]->Action, BuildAction::Builded);
  EXPECT_EQ(cells[1]->Building->Building->Level, 1);
  EXPECT_EQ(cells[1]->Building->State, BuildingCellState::Normal);
  ASSERT_EQ(boosts.size(), 1u);
  EXPECT_EQ(boosts[0]->Boosts[0]->BoostWithProvider->BoostKind, BoostKind::FoodProductionByBuildingsPerHourValue);
  // Finishing the farm also changes the rate at which food grows, so the inventory push carries a
  // higher Delta than the state fetched before the farm was done.
  EXPECT_GT(LastPushed("Food")->Delta, foodBefore);
  EXPECT_EQ(Cell(kFreeOutside)->Building->Level, 1);
}

// The new city holds what its buildings produce and what its army eats, and the upkeep follows the army.
TEST_F(CityOrders, TheNewCityProducesByItsBuildingsAndItsArmyEatsByItsTroops) {
  // Adds up all entries of the kind, since several providers can give the same boost.
  const auto sum = [](const Ref<UserFullState>& state, BoostKind kind) {
    std::uint64_t total = 0;
    for (const auto& boost : state->Boosts->Boosts)
      if (boost->BoostWithProvider->BoostKind == kind) total += boost->Value;
    return total;
  };
  // Works the upkeep out independently of the boosts: each troop in the city is matched to its
  // unit by name and adds upkeep times amount. Ten troops of upkeep 3 would add 30.
  const auto upkeepOf = [this](const Ref<UserFullState>& state) {
    std::uint64_t total = 0;
    for (const auto& troop : state->UserArmy->CityTroops)
      for (const auto& unit : data->CombatUnitRequirements)
        if (unit->UnitType->Name.Value() == troop->CombatUnitType->Name.Value()) total += unit->Upkeep * troop->Amount;
    return total;
  };
  auto state = State();
  const auto& farm = Level(BuildingType::Farm, Cell(kFarmCell)->Building->Level);
  std::uint64_t perFarm = 0;
  for (const auto& boost : farm.Boosts)
    if (boost->Kind == BoostKind::FoodProductionByBuildingsPerHourValue) perFarm = boost->Value;
  ASSERT_GT(perFarm, 0u);
  // Doubling one farm's yield is right only while both starter farms stand at the same level;
  // raise one and the sum has to be taken farm by farm.
  EXPECT_EQ(sum(state, BoostKind::FoodProductionByBuildingsPerHourValue), 2 * perFarm) << "two farms";
  EXPECT_GT(sum(state, BoostKind::WoodProductionByBuildingsPerHourValue), 0u);
  EXPECT_GT(sum(state, BoostKind::StoneProductionByBuildingsPerHourValue), 0u);
  EXPECT_EQ(sum(state, BoostKind::IronProductionByBuildingsPerHourValue), 0u) << "no mine";
  const auto upkeep = upkeepOf(state);
  // Without this, an army that ate nothing would let the next check pass as 0 equals 0.
  ASSERT_GT(upkeep, 0u);
  EXPECT_EQ(sum(state, BoostKind::ArmyUpkeepValue), upkeep);
  // The food grows by what the farms yield less what the army eats.
  const auto FoodOf = [](const Ref<UserFullState>& of) {
    for (const auto& item : of->Inventory->Items)
      if (item->Itemid.Value() == "Food") return item;
    return Ref<InventoryItem>();
  };
  // Boosts are per hour and Delta is per second, hence 3600: a net yield of 7200 an hour is a
  // Delta of 2.
  EXPECT_DOUBLE_EQ(FoodOf(state)->Delta, (2.0 * static_cast<double>(perFarm) - static_cast<double>(upkeep)) / 3600.0);

  auto train = MakeRef<TrainRequest>();
  // Copies the type into an object of its own, so that the request does not share one with the
  // fetched state.
  train->UnitType = MakeRef<CombatUnitType>(*state->UserArmy->CityTroops.front()->CombatUnitType);
  train->Amount = 10;
  const auto ack = Await(client->TrainUnitsForGold(train));
  ASSERT_TRUE(ack && ack->Result) << EnumName(ack->ErrorMessageId);
  ASSERT_TRUE(PumpUntil([&] { return !boosts.empty(); }));
  // The push holds just the boost that changed, and its Value is the new total upkeep, not what
  // the ten troops added.
  ASSERT_EQ(boosts.back()->Boosts.size(), 1u);
  EXPECT_EQ(boosts.back()->Boosts[0]->BoostWithProvider->BoostKind, BoostKind::ArmyUpkeepValue);
  // Fetched again to see the trained troops; upkeep keeps the old total for the comparison.
  state = State();
  EXPECT_GT(upkeepOf(state), upkeep);
  EXPECT_EQ(boosts.back()->Boosts[0]->Value, upkeepOf(state));
  EXPECT_EQ(sum(state, BoostKind::ArmyUpkeepValue), upkeepOf(state));
  EXPECT_DOUBLE_EQ(FoodOf(state)->Delta,
                   (2.0 * static_cast<double>(perFarm) - static_cast<double>(upkeepOf(state))) / 3600.0)
      << "the new troops eat too";

  // An army that eats more than the farms yield empties the stores by the hour, down to nothing and no further.
  const auto net = static_cast<std::int64_t>(2 * perFarm) - static_cast<std::int64_t>(upkeepOf(state));
  ASSERT_LT(net, 0);
  const auto food = FoodOf(state)->Count;
  clock.Advance(TimeSpan::FromHours(1));
  server->Tick();
  // Works out the food at the world's present time through InventoryCountAt, so that what was
  // eaten since the last change is counted.
  const auto FoodNow = [&] {
    std::uint64_t now = 0;
    server->Run([&](SandboxWorld& world) { now = InventoryCountAt(*world.FindPlayer(account), "Food", world.Now()); });
    return now;
  };
  // The count is a whole number while the rate is a fraction per second, so the check allows a
  // difference of 2.
  EXPECT_NEAR(static_cast<double>(FoodNow()), static_cast<double>(food) + static_cast<double>(net), 2.0);
  // The division rounds down and the extra hour carries the time past the end. With 1000 food and
  // a net of -300 it gives 3 + 1 = 4 hours, in which 1200 would be eaten.
  clock.Advance(TimeSpan::FromHours(static_cast<std::int64_t>(food) / -net + 1));
  server->Tick();
  // The count is unsigned, so it has to stop at 0; going below would show as an enormous store.
  EXPECT_EQ(FoodNow(), 0u) << "the stores are empty";
  EXPECT_EQ(upkeepOf(State()), sum(State(), BoostKind::ArmyUpkeepValue)) << "and the army is still there";
}

TEST_F(CityOrders, RefusesWhatTheCityCannotTake) {
  struct Case {
    const char* what;
    Ref<BuildRequest> request;
    ErrorMessageId error;
  };
  // The villa is ordered on the cell where the first test builds a farm, so its refusal comes from
  // the missing mine and not from the cell. Cell 90 has an error of its own because it does not
  // exist, unlike a cell that is taken or of the wrong kind.
  const std::vector<Case> cases = {
      {"a taken cell", Build(kFarmCell, BuildingType::Farm), ErrorMessageId::CannotBuildHere},
      {"a farm inside the walls", Build(20, BuildingType::Farm), ErrorMessageId::CannotBuildHere},
      {"a second citadel", Build(20, BuildingType::Citadel), ErrorMessageId::CannotBuildHere},
      {"second walls", Build(21, BuildingType::Walls), ErrorMessageId::CannotBuildHere},
      {"no such cell", Build(90, BuildingType::Farm), ErrorMessageId::InvalidCellId},
      {"a villa before its mine", Build(kFreeOutside, BuildingType::Villa),
       ErrorMessageId::RequirementsAreNotSatisfied},
  };
  for (const auto& c : cases) {
    const auto ack = Await(client->Build(c.request));
    ASSERT_TRUE(ack) << c.what;
    EXPECT_FALSE(ack->Result) << c.what;
    EXPECT_EQ(ack->ErrorMessageId, c.error) << c.what;
  }
  // A refused order must leave no trace: the free cell still has no building and no countdown was
  // pushed.
  EXPECT_FALSE(Cell(kFreeOutside));
  EXPECT_TRUE(timers.empty());
}

TEST_F(CityOrders, OneBuildAtATimeForResourcesWhileGoldFinishesAtOnce) {
  // Keeps the build queue busy for the rest of the test, as no time is passed here.
  ASSERT_TRUE(Await(client->Upgrade(CellId(kFarmCell)))->Result);
  // A different farm, so the refusal is due to the queue and not to a cell that is already
  // upgrading.
  const auto second = Await(client->Upgrade(CellId(27)));
  EXPECT_FALSE(second->Result);
  EXPECT_EQ(second->ErrorMessageId, ErrorMessageId::BuildQueueIsNotEmpty);

  const auto goldBefore = Count("Gold");
  // The same farm that was just refused: gold goes past the busy queue, and the level stands
  // without a tick.
  const auto forGold = Await(client->UpgradeForGold(CellId(27)));
  ASSERT_TRUE(forGold->Result) << EnumName(forGold->ErrorMessageId);
  EXPECT_EQ(Cell(27)->Building->Level, 4);
  EXPECT_EQ(Cell(27)->State, BuildingCellState::Normal);
  // The price is that of the level reached, 4, not of the level 3 that the farm had.
  EXPECT_EQ(goldBefore - Count("Gold"), Level(BuildingType::Farm, 4).Gold);
}

// A finished level teaches the hero the experience that its window promises, and one that crosses a hero level
// raises the hero: the hero never rose from building and research.
TEST_F(CityOrders, AFinishedLevelTeachesTheHeroItsExperience) {
  // Declared ahead of the subscription because the handler captures it by reference.
  std::vector<std::int32_t> raised;
  client->Notifications().SubscribeHeroLevelChanged(
      owner.Lifetime(), [&](const Ref<HeroLevelInfo>& level) { raised.push_back(level->NewLevel); });
  const auto start = State();
  ASSERT_TRUE(start->Hero);
  const auto level = start->Hero->Level;
  std::uint64_t next = 0;
  for (const auto& descriptor : Data().HeroDescriptor)
    if (descriptor->Level == static_cast<std::int32_t>(level) + 1)
      next = static_cast<std::uint64_t>(descriptor->TotalXP);
  // 0 means that no descriptor exists for the next level. Going on would make next - 1 wrap round
  // to the largest unsigned value.
  ASSERT_GT(next, 0u);
  const auto farm = Level(BuildingType::Farm, 4).XP;
  ASSERT_GT(farm, 0u);
  // Just short of the next level: the farm's fourth level takes the hero past it.
  server->Run([&](SandboxWorld& world) {
    auto& player = *world.FindPlayer(account);
    InventoryItems changed;
    // ChangeInventory takes a difference, not a new total, and the difference is signed. With 20
    // held and the next level at 100 it adds 79, which leaves 99, one short.
    ChangeInventory(player, "XP",
                    static_cast<std::int64_t>(next - 1) - static_cast<std::int64_t>(InventoryCount(player, "XP")),
                    world.Now(), changed);
  });
  ASSERT_TRUE(Await(client->UpgradeForGold(CellId(27)))->Result);
  // Experience is a running total that is not reset when the hero rises, so the levels' thresholds
  // are compared with the whole sum.
  EXPECT_EQ(Count("XP"), next - 1 + farm);
  const auto after = State();
  EXPECT_EQ(after->Hero->Level, level + 1);
  // The level and the experience come as separate pushes; waiting for both avoids relying on which
  // is first.
  ASSERT_TRUE(PumpUntil([&] { return !raised.empty() && LastPushed("XP"); }));
  EXPECT_EQ(raised.back(), static_cast<std::int32_t>(level + 1));
  EXPECT_EQ(LastPushed("XP")->Count, next - 1 + farm) << "the HUD's experience follows";
}

// The hero's experience bonus (per mille) raises what a finished level teaches: a quarter more with 250.
TEST_F(CityOrders, TheHerosExperienceBonusRaisesALevelsExperience) {
  // Puts the bonus straight into the player's boosts, so the test does not depend on what would
  // grant it.
  server->Run([&](SandboxWorld& world) {
    auto boost = MakeRef<BoostValueWithProvider>();
    boost->BoostWithProvider = MakeRef<BoostWithProvider>();
    boost->BoostWithProvider->BoostKind = BoostKind::XPBonusPercent;
    boost->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
    boost->Value = 250;
    world.FindPlayer(account)->State->Boosts->Boosts.push_back(boost);
  });
  const auto before = Count("XP");
  const auto farm = Level(BuildingType::Farm, 4).XP;
  // With 250 per mille, 4 is the least that gives a bonus: 4 * 250 / 1000 = 1, while 3 would round
  // down to 0 and hide a bonus that was not applied.
  ASSERT_GE(farm, 4u);
  ASSERT_TRUE(Await(client->UpgradeForGold(CellId(27)))->Result);
  // Multiplied before dividing, since 250 / 1000 alone is 0 in whole numbers. For 10 the bonus is
  // 2500 / 1000 = 2, rounded down.
  EXPECT_EQ(Count("XP"), before + farm + farm * 250 / 1000);
}

// The player's record, which the map and other players read, follows the citadel's level.
TEST_F(CityOrders, ARaisedCitadelRaisesThePlayersCitadelLevel) {
  constexpr std::int32_t kCitadelCell = 0;
  constexpr std::int32_t kWallsCell = 1;
  const auto level = Cell(kCitadelCell)->Building->Level;
  // The record and the building have to agree beforehand, or the check at the end would not show
  // that the record followed.
  ASSERT_EQ(State()->UserInfo->CitadelLevel, level);
  const auto walls = Await(client->UpgradeForGold(CellId(kWallsCell)));
  ASSERT_TRUE(walls->Result) << EnumName(walls->ErrorMessageId);
  const auto citadel = Await(client->UpgradeForGold(CellId(kCitadelCell)));
  ASSERT_TRUE(citadel->Result) << EnumName(citadel->ErrorMessageId);
  EXPECT_EQ(Cell(kCitadelCell)->Building->Level, level + 1);
  EXPECT_EQ(State()->UserInfo->CitadelLevel, level + 1);
}

TEST_F(CityOrders, AFreeFinishEndsOnlyATimerInsideTheFreeWindow) {
  // A window of 10 s, shorter than the barracks' next level.
  server->Run([this](SandboxWorld& world) {
    for (const auto& boost : world.FindPlayer(account)->State->Boosts->Boosts)
      if (boost->BoostWithProvider->BoostKind == BoostKind::FreeTimerValue) boost->Value = 10;
  });
  ASSERT_TRUE(Await(client->Upgrade(CellId(kBarracksCell)))->Result);
  ASSERT_TRUE(PumpUntil([&] { return !timers.empty(); }));
  // Keeps the id in a Ref of its own, as it is used again after the timer has ended.
  const auto timer = timers[0]->Id;
  const auto seconds = (timers[0]->FinishTime - timers[0]->StartTime) / kTicksPerSecond;
  // A timer of 10 s or less would lie inside the window from the start, and the early attempt
  // could not be refused.
  ASSERT_GT(seconds, 10);

  const auto early = Await(client->FreeBoostTimer(timer));
  EXPECT_FALSE(early->Result);
  EXPECT_EQ(early->ErrorMessageId, ErrorMessageId::CantBoostTimer);

  // Leaves 9 s on the timer, inside the window of 10 but not yet due: a 60 s timer is moved on by
  // 51. So it is the free finish that ends the upgrade, not the time.
  clock.Advance(TimeSpan::FromSeconds(seconds - 9));
  ASSERT_TRUE(Await(client->FreeBoostTimer(timer))->Result);
  ASSERT_TRUE(PumpUntil([&] { return finished.size() == 1 && cells.size() == 2; }));
  EXPECT_EQ(Cell(kBarracksCell)->Building->Level, 4);
  EXPECT_TRUE(State()->Timers.empty());
  EXPECT_FALSE(Await(client->FreeBoostTimer(timer))->Result) << "the timer is gone";
}

TEST_F(CityOrders, DemolitionTakesHalfTheLevelsTimeOrOneCard) {
  // Refused for what the building is. The farm below is taken down by the same call.
  EXPECT_EQ(Await(client->DeconstructBuilding(CellId(0)))->ErrorMessageId, ErrorMessageId::DestroyForbidden)
      << "the citadel stands";
  // Without the card the order is refused and the farm still stands, so the same cell can be used
  // for the timed demolition next.
  EXPECT_EQ(Await(client->DestroyBuildingImmediately(CellId(kFarmCell)))->ErrorMessageId,
            ErrorMessageId::NoCardDeleteBuilding);

  ASSERT_TRUE(Await(client->DeconstructBuilding(CellId(kFarmCell)))->Result);
  ASSERT_TRUE(PumpUntil([&] { return !timers.empty() && !cells.empty(); }));
  EXPECT_EQ(cells[0]->Action, BuildAction::DeconstructStarted);
  EXPECT_EQ(cells[0]->Building->State, BuildingCellState::Deconstructing);
  // Half of the time of the level the farm has, 3, not of the next one. The division is in whole
  // seconds, so an odd time loses its half second.
  const auto half = Level(BuildingType::Farm, 3).TimeInSecs / 2;
  EXPECT_EQ(timers[0]->FinishTime - timers[0]->StartTime, TimeSpan::FromSeconds(half).Ticks());
  Pass(static_cast<std::int64_t>(half));
  ASSERT_TRUE(PumpUntil([&] { return cells.size() == 2; }));
  EXPECT_EQ(cells[1]->Action, BuildAction::Destroyed);
  // The push names the cell as empty, while the full state drops the entry altogether, so Cell
  // gives null.
  EXPECT_EQ(cells[1]->Building->State, BuildingCellState::EmptyCell);
  EXPECT_FALSE(Cell(kFarmCell));

  // Gives the player one card directly, enough for a single demolition.
  server->Run([this](SandboxWorld& world) {
    auto card = MakeRef<InventoryItem>();
    card->Itemid = ItemIds::CardDeleteBuilding().Str();
    card->Count = 1;
    world.FindPlayer(account)->State->Inventory->Items.push_back(card);
  });
  ASSERT_TRUE(Await(client->DestroyBuildingImmediately(CellId(27)))->Result);
  EXPECT_FALSE(Cell(27));
  // The card is used up by the demolition, whether its entry is left at 0 or removed.
  EXPECT_EQ(Count(ItemIds::CardDeleteBuilding().Str()), 0u);
}

TEST_F(CityOrders, AResearchRunsOnItsTimerOrIsBoughtWithGoldAndEachLevelGivesItsInfluenceAndExperience) {
  std::string first;
  const ResearchDescriptor* studied = nullptr;
  // Takes the first research that has two levels, since the test goes through both, and whose
  // first level asks for few things and for no other research, so that a new city can start it.
  for (const auto& research : Data().ResearchRequirements)
    if (research->Levels.size() >= 2 && research->Levels[0]->Requirements.size() <= 3 &&
        std::none_of(research->Levels[0]->Requirements.begin(), research->Levels[0]->Requirements.end(),
                     [](const auto& r) { return r->RequirementType == RequirementType::ResearchRequirement; })) {
      first = research->ResearchId.Value();
      // A plain pointer into the bundle, which the fixture's data keeps alive for the whole test.
      studied = research.Get();
      break;
    }
  // Stops the test when no research fits; studied would still be null further down.
  ASSERT_FALSE(first.empty());
  const auto influenceBefore = Count("Influence");
  const auto experienceBefore = Count("XP");
  auto id = MakeRef<ResearchId>();
  id->Id = first;
  const auto ack = Await(client->StartResearch(id));
  ASSERT_TRUE(ack->Result) << EnumName(ack->ErrorMessageId);
  ASSERT_TRUE(PumpUntil([&] { return !researches.empty(); }));
  EXPECT_EQ(researches[0]->ResearchAction, ResearchAction::ResearchStarted);
  EXPECT_EQ(researches[0]->ResearchInfo->State, ResearchState::ResearchUpgrading);
  EXPECT_FALSE(Await(client->StartResearch(id))->Result) << "one research at a time";

  // The first level takes less time than the starter city's free window, so it can be finished
  // without moving the clock.
  ASSERT_TRUE(Await(client->FreeBoostTimer(timers[0]->Id))->Result) << "a first level is short";
  ASSERT_TRUE(PumpUntil([&] { return researches.size() == 2; }));
  EXPECT_EQ(researches[1]->ResearchInfo->Research->Level, 1);
  // Gold completes the second level at once, so it adds one push, where the first level added two:
  // started and finished.
  ASSERT_TRUE(Await(client->ResearchForGold(id))->Result);
  ASSERT_TRUE(PumpUntil([&] { return researches.size() == 3; }));
  EXPECT_EQ(researches[2]->ResearchInfo->Research->Level, 2);
  // Both levels bring the influence that the research's window promises of them.
  const auto& one = *studied->Levels[0];
  const auto& two = *studied->Levels[1];
  ASSERT_GT(one.Influence, 0u);
  // Each level's Influence is what that level adds, not a total so far, so the two are summed.
  EXPECT_EQ(Count("Influence"), influenceBefore + one.Influence + two.Influence);
  ASSERT_GT(one.XP, 0u);
  EXPECT_EQ(Count("XP"), experienceBefore + one.XP + two.XP) << "and the experience";
}

// A troop that waits for a higher barracks is trained neither for resources nor for gold, and nothing is charged.
TEST_F(CityOrders, ATroopWaitingForItsBarracksIsNotTrainedEvenForGoldAndOnceTrainedAddsToTheCitysInfluence) {
  auto train = MakeRef<TrainRequest>();
  train->UnitType = MakeRef<CombatUnitType>();
  train->UnitType->Kind = CombatUnitKind::Infantry;
  train->UnitType->Name = "Infantry2";
  train->Amount = 1;
  // The refusals below depend on this: with barracks at 5 or more the order would be accepted.
  ASSERT_LT(Cell(kBarracksCell)->Building->Level, 5) << "the spearmen wait for the barracks at level 5";
  const auto gold = Count("Gold");
  for (const bool forGold : {false, true}) {
    const auto ack = Await(forGold ? client->TrainUnitsForGold(train) : client->TrainUnits(train));
    ASSERT_TRUE(ack);
    EXPECT_FALSE(ack->Result) << "for gold: " << forGold;
    EXPECT_EQ(ack->ErrorMessageId, ErrorMessageId::RequirementsAreNotSatisfied) << "for gold: " << forGold;
  }
  EXPECT_EQ(Count("Gold"), gold);
  EXPECT_TRUE(State()->UserArmy->TrainQueue.empty());

  // Raises the barracks in the world itself, without a timer, a price or experience, so gold and
  // influence are still as they were before the training.
  server->Run([this](SandboxWorld& world) {
    for (const auto& entry : world.FindPlayer(account)->State->Buildings->Buildings)
      if (entry->CellId->Id == kBarracksCell) entry->Cell->Building->Level = 5;
  });
  // Others read the city's influence in its owner's record, the starter army's first and then with the troop.
  const auto city = State()->CityLocation;
  const auto influence = Count("Influence");
  // Reads the owner's record as another player would, through the kingdom's cell. It gives -1 when
  // there is no cell or owner, which cannot equal the positive influence it is compared with.
  const auto OwnersInfluence = [&] {
    const auto info = Await(client->GetKingdomCellInfo(city));
    return info && info->CityOwnerInfo ? info->CityOwnerInfo->Influence : -1;
  };
  EXPECT_GT(influence, 0u);
  EXPECT_EQ(OwnersInfluence(), static_cast<std::int64_t>(influence));
  const auto ack = Await(client->TrainUnitsForGold(train));
  ASSERT_TRUE(ack->Result) << EnumName(ack->ErrorMessageId);
  EXPECT_LT(Count("Gold"), gold);
  EXPECT_GT(Count("Influence"), influence);
  // The owner's record has to be brought up to date along with the inventory's Influence, or
  // others would go on seeing the old number.
  EXPECT_EQ(OwnersInfluence(), static_cast<std::int64_t>(Count("Influence")));
}

// One batch holds as many troops as the barracks train at once, the number the training window's slider stops at:
// one more is refused, for gold as for resources, and nothing is charged.
TEST_F(CityOrders, ABatchHoldsNoMoreThanTheBarracksTrainAtOnce) {
  const auto state = State();
  // The capacity is the sum over all boosts of the kind, as more than one building or provider may
  // add to it.
  std::uint64_t capacity = 0;
  for (const auto& boost : state->Boosts->Boosts)
    if (boost->BoostWithProvider->BoostKind == BoostKind::TrainCapacityValue) capacity += boost->Value;
  ASSERT_GT(capacity, 0u);
  auto train = MakeRef<TrainRequest>();
  // A type that the starter army already has, so that the amount is what decides the answer.
  train->UnitType = MakeRef<CombatUnitType>(*state->UserArmy->CityTroops.front()->CombatUnitType);
  // One over the limit, and the limit itself further down: the two together fix the boundary as
  // inclusive.
  train->Amount = capacity + 1;
  const auto gold = Count("Gold");
  const auto food = Count("Food");
  for (const bool forGold : {false, true}) {
    const auto ack = Await(forGold ? client->TrainUnitsForGold(train) : client->TrainUnits(train));
    ASSERT_TRUE(ack);
    EXPECT_FALSE(ack->Result) << "for gold: " << forGold;
    EXPECT_EQ(ack->ErrorMessageId, ErrorMessageId::TrainQueueSizeExceeded) << "for gold: " << forGold;
  }
  // The size is checked before anything is charged, so both stores stay as they were after two
  // refusals.
  EXPECT_EQ(Count("Gold"), gold);
  EXPECT_EQ(Count("Food"), food);
  EXPECT_TRUE(State()->UserArmy->TrainQueue.empty());
  train->Amount = capacity;
  const auto ack = Await(client->TrainUnits(train));
  ASSERT_TRUE(ack->Result) << EnumName(ack->ErrorMessageId);
  // The batch goes into the queue as one entry with its full amount, not split up.
  EXPECT_EQ(State()->UserArmy->TrainQueue.front()->Amount, capacity);
}

}  // namespace
}  // namespace orbisk::sandbox::testing
