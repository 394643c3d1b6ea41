// The sandbox's marches: troops leave the city and come back, a fight leaves wounded, loot and a report, a
// recall on the way costs a card, an army the city does not hold is refused, and the hero hunts alone.
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "sandbox/hospital_ward.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::testing {
namespace {

class MarchOrders : public SandboxTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SignIn());
    // The city's farms stand still and its army eats nothing, so that the food counted is the loot's alone.
    server->Run([](SandboxWorld& world) {
      auto& state = *world.FindPlayer(AccountStore::FirstId)->State;
      for (const auto& boost : state.Boosts->Boosts)
        if (boost->BoostWithProvider->BoostKind == BoostKind::FoodProductionByBuildingsPerHourValue) boost->Value = 0;
      auto fast = MakeRef<BoostValueWithProvider>(*state.Boosts->Boosts.front());
      fast->BoostWithProvider = MakeRef<BoostWithProvider>(*fast->BoostWithProvider);
      fast->BoostWithProvider->BoostKind = BoostKind::ArmyUpkeepReductionPercent;
      fast->Value = 1'000'000'000;
      state.Boosts->Boosts.push_back(fast);
      for (const auto& item : state.Inventory->Items)
        if (item->Itemid.Value() == "Food") item->Delta = 0;
    });
    start = Await(client->GetFullState(kVoid));
    ASSERT_TRUE(start && start->CityLocation && !start->UserArmy->CityTroops.empty());
  }

  Ref<UserFullState> State() { return Await(client->GetFullState(kVoid)); }
  void Advance(std::int64_t seconds) {
    clock.Advance(TimeSpan::FromSeconds(seconds));
    server->Tick();
  }
  // The whole seconds that cover a span of ticks: a march's leg at its troops' speed need not end on a second.
  static std::int64_t Seconds(std::int64_t ticks) { return (ticks + kTicksPerSecond - 1) / kTicksPerSecond; }
  static std::uint64_t Count(const UserFullState& state, const std::string& id) {
    for (const auto& item : state.Inventory->Items)
      if (item->Itemid.Value() == id) return item->Count;
    return 0;
  }
  static std::uint64_t Troops(const std::vector<Ref<Troop>>& troops) {
    std::uint64_t total = 0;
    for (const auto& troop : troops) total += troop->Amount;
    return total;
  }
  // The first troop type of the city, `amount` of it, sent `dx`, `dy` cells from the city.
  Ref<BoolAck> Send(std::int32_t dx, std::int32_t dy, std::uint64_t amount) { return SendArmy(*start, dx, dy, amount); }
  // `amount` of the first troop type sent to spy at `to`.
  Ref<BoolAck> SendSpies(const Ref<KingdomLocation>& to, std::uint64_t amount) {
    auto request = MakeRef<StartEspionageMarchRequest>();
    request->ArmyChars = MakeRef<MarchArmyCharacteristics>();
    request->ArmyChars->Army = MakeRef<ArmyState>();
    request->ArmyChars->Army->Troops.push_back(MakeRef<Troop>(*start->UserArmy->CityTroops.front()));
    request->ArmyChars->Army->Troops.front()->Amount = amount;
    request->ArmyChars->Destination = to;
    return Await(client->StartEspionageMarch(request));
  }
  Ref<ReportWrapper> LatestReport() {
    Ref<ReportWrapper> report;
    server->Run([&](SandboxWorld& world) { report = world.FindPlayer(AccountStore::FirstId)->Reports.back()->Report; });
    return report;
  }

  Ref<UserFullState> start;
};

TEST_F(MarchOrders, AFightNotWonLosesHalfTheArmyToTheHospitalAndTheDeadAndWritesAReport) {
  const auto home = start->UserArmy->CityTroops.front()->Amount;
  // The monster beside the city, of level 2, holds 1,600 health: as many as sixteen foot soldiers of 100.
  const std::uint64_t sent = 16;
  const auto food = Count(*start, "Food");
  ASSERT_TRUE(Send(4, 3, sent)->Result);
  auto state = State();
  EXPECT_EQ(state->UserArmy->CityTroops.front()->Amount, home - sent);
  EXPECT_EQ(Troops(state->UserArmy->OutOfCityTroops), sent);
  ASSERT_EQ(state->Marches.size(), 1u);
  const auto leg = state->Marches.front()->TimerInfo->FinishTime - state->Marches.front()->TimerInfo->StartTime;

  Advance(Seconds(leg));
  state = State();
  ASSERT_EQ(state->Marches.size(), 1u);
  EXPECT_EQ(state->Marches.front()->MarchState, static_cast<std::int32_t>(MarchState::MovingBackward));
  // 16 against 16 is no win: half are lost, of them 60 % wounded into the healing queue and the rest dead, and
  // nothing is won.
  EXPECT_EQ(Troops(state->UserArmy->HealingQueue), sent / 2 * 6 / 10);
  EXPECT_EQ(Troops(state->UserArmy->DeadTroops), sent / 2 - sent / 2 * 6 / 10);
  ASSERT_EQ(state->UserArmy->HealingQueues.size(), 1u);
  EXPECT_TRUE(std::ranges::any_of(state->Timers, [](const auto& t) { return t->TimerKind == TimerKind::HealTimer; }));
  server->Run([&](SandboxWorld& world) {
    auto* player = world.FindPlayer(AccountStore::FirstId);
    ASSERT_EQ(player->Reports.size(), 1u);
    EXPECT_EQ(player->Reports.front()->Report->ReportKind, 3);
  });

  Advance(Seconds(leg));
  state = State();
  EXPECT_TRUE(state->Marches.empty());
  // The survivors are home; the wounded still heal, ten minutes at least from the fight.
  EXPECT_EQ(state->UserArmy->CityTroops.front()->Amount, home - sent / 2);
  EXPECT_EQ(Troops(state->UserArmy->HealingQueue), sent / 2 * 6 / 10);
  EXPECT_EQ(Troops(state->UserArmy->OutOfCityTroops), 0u);
  EXPECT_EQ(Count(*state, "Food"), food);
  Advance(600);
  state = State();
  EXPECT_EQ(state->UserArmy->CityTroops.front()->Amount, home - sent / 2 + sent / 2 * 6 / 10);
  EXPECT_TRUE(state->UserArmy->HealingQueues.empty());
}

// The yield also counts in the running resources ladder, a point for each thousand gathered.
TEST_F(MarchOrders, AGatheringWritesTheReportOfItsYield) {
  ASSERT_TRUE(Await(client->GetCalendar(kVoid)));
  ASSERT_TRUE(Send(3, 1, 150)->Result);  // the field beside the city
  const auto leg = State()->Marches.front()->TimerInfo;
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  ASSERT_EQ(State()->Marches.front()->MarchState, static_cast<std::int32_t>(MarchState::Gathering));
  Advance(60);
  server->Run([&](SandboxWorld& world) {
    const auto& reports = world.FindPlayer(AccountStore::FirstId)->Reports;
    ASSERT_EQ(reports.size(), 1u);
    const auto& report = *reports.front()->Report;
    EXPECT_EQ(report.ReportKind, static_cast<std::int32_t>(ReportKind::ResourceGatheringReportKind));
    ASSERT_TRUE(report.ResourceYieldReport && report.ResourceYieldReport->ResourceYield);
    const auto& yield = *report.ResourceYieldReport;
    ASSERT_EQ(yield.ResourceYield->Items.size(), 1u);
    EXPECT_GT(yield.ResourceYield->Items.front()->Count, 0u);
    EXPECT_NE(yield.SpotKind, ResourceSpotKind::InvalidSpot);
    EXPECT_GT(yield.SpotLevel, 0);
    EXPECT_EQ(Troops(yield.SurvivedArmy->Troops), 150u);
    const auto& gathered = *yield.ResourceYield->Items.front();
    ASSERT_EQ(gathered.Itemid.Value(), "Food");
    ASSERT_GE(gathered.Count, 1'000u);
    const auto& points = world.FindPlayer(AccountStore::FirstId)->LadderPoints;
    EXPECT_EQ(points.contains(1) ? points.at(1) : 0, gathered.Count / 1'000);
  });
}

// While a march gathers, the field's details count down what is left: the amount now and what it loses a second.
TEST_F(MarchOrders, AFieldsDetailsCountDownWhileAMarchGathersThere) {
  auto field = MakeRef<KingdomLocation>(*start->CityLocation);
  field->X += 3;
  field->Y += 1;
  const auto whole = Await(client->GetKingdomCellInfo(field));
  ASSERT_TRUE(whole && whole->ResourceStorage && whole->ResourceStorage->Resources.size() == 1u);
  const auto full = whole->ResourceStorage->Resources.front()->Amount;
  EXPECT_EQ(whole->ResourceStorage->Resources.front()->Delta, 0.0) << "no one gathers there yet";

  ASSERT_TRUE(Send(3, 1, 150)->Result);
  const auto leg = State()->Marches.front()->TimerInfo;
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  const auto gathering = State()->Marches.front()->TimerInfo;
  Advance(30);
  const auto half = Await(client->GetKingdomCellInfo(field));
  const auto& resource = *half->ResourceStorage->Resources.front();
  std::int64_t now = 0;
  std::uint64_t load = 0;
  server->Run([&](SandboxWorld& world) {
    now = world.Now().Ticks();
    load = world.Kingdom().Flights().front().Gathers;
  });
  ASSERT_GT(load, 0u);
  EXPECT_EQ(half->ResourceStorage->LastUpdateState, now);
  const auto spent =
      static_cast<long double>(now - gathering->StartTime) / (gathering->FinishTime - gathering->StartTime);
  EXPECT_NEAR(static_cast<double>(resource.Amount), static_cast<double>(full - load * spent), 1.0);
  EXPECT_NEAR(resource.Delta, -static_cast<double>(load) / 60.0, 1e-6);
  // The watchtower finds the field with as much left.
  BuildWatchtower();
  auto search = MakeRef<WatchTowerRequest>();
  search->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
  const auto found = Await(client->GetWatchTowerObjects(search));
  ASSERT_TRUE(found);
  const auto listed =
      std::ranges::find_if(found->Objects, [&](const auto& object) { return *object->Location == *field; });
  ASSERT_NE(listed, found->Objects.end());
  EXPECT_EQ((*listed)->ResourcesAmount, resource.Amount);

  Advance(30);
  const auto after = Await(client->GetKingdomCellInfo(field));
  EXPECT_EQ(after->ResourceStorage->Resources.front()->Amount, full - load);
  EXPECT_EQ(after->ResourceStorage->Resources.front()->Delta, 0.0) << "the march has gone";
}

// A march that begins to gather beside another player's shares what the field has left: the other's share and timer
// shrink to make room, the two shares come to what the field held and no more, the field's details count down to
// nothing just as both timers end, and each owner gets the report of its share.
TEST_F(MarchOrders, MarchesGatheringAtOneFieldShareWhatItHoldsAndEndAsItRunsOut) {
  const auto other = SignInAnother();
  ASSERT_TRUE(other);
  const auto theirs = Await(host->GetFullState(kVoid));

  auto field = MakeRef<KingdomLocation>(*start->CityLocation);
  field->X += 3;
  field->Y += 1;
  // The field holds just what their army carries.
  std::uint64_t held = 0;
  server->Run([&](SandboxWorld& world) {
    auto& kingdom = world.Kingdom();
    kingdom.NoteCity(*world.FindPlayer(AccountStore::FirstId));
    ArmyState army;
    army.Troops.push_back(theirs->UserArmy->CityTroops.front());
    held = MarchLoad(world, *world.FindPlayer(other->MyUserId->Id), army, false);
    ASSERT_LT(held, kingdom.FieldLeft(field->X, field->Y));
    kingdom.TakeFromField(field->X, field->Y, kingdom.FieldLeft(field->X, field->Y) - held, world.Now());
  });
  ASSERT_GT(held, 0u);
  auto request = MakeRef<StartArmyMarchRequest>();
  request->ArmyChars = MakeRef<MarchArmyCharacteristics>();
  request->ArmyChars->Army = MakeRef<ArmyState>();
  request->ArmyChars->Army->Troops.push_back(MakeRef<Troop>(*theirs->UserArmy->CityTroops.front()));
  request->ArmyChars->Destination = field;
  ASSERT_TRUE(Await(host->StartArmyMarch(request))->Result);
  const auto theirLeg = Await(host->GetFullState(kVoid))->Marches.front()->TimerInfo;
  Advance(Seconds(theirLeg->FinishTime - theirLeg->StartTime));
  const auto alone = Await(host->GetFullState(kVoid))->Marches.front()->TimerInfo;
  ASSERT_EQ(alone->FinishTime - alone->StartTime, TimeSpan::FromSeconds(60).Ticks()) << "its whole load in a minute";
  // Ours sets off as theirs begins, and begins to gather before theirs ends.
  ASSERT_TRUE(Send(3, 1, 150)->Result);
  const auto ourLeg = State()->Marches.front()->TimerInfo;
  const auto leg = Seconds(ourLeg->FinishTime - ourLeg->StartTime);
  ASSERT_LT(leg, 50);
  Advance(leg);
  const auto ours = State()->Marches.front();
  ASSERT_EQ(ours->MarchState, static_cast<std::int32_t>(MarchState::Gathering));
  const auto cut = Await(host->GetFullState(kVoid))->Marches.front()->TimerInfo;
  EXPECT_LT(cut->FinishTime, alone->FinishTime) << "theirs makes room";
  EXPECT_NEAR(static_cast<double>(cut->FinishTime), static_cast<double>(ours->TimerInfo->FinishTime),
              static_cast<double>(kTicksPerSecond))
      << "the two run out together";
  server->Run([&](SandboxWorld& world) {
    std::uint64_t shares = 0;
    for (const auto& flight : world.Kingdom().Flights()) shares += flight.Gathers;
    EXPECT_EQ(shares, held) << "the shares are what the field held";
  });
  const auto food = Count(*State(), "Food");

  // Halfway to the end the field's details count what is left, and it runs out as the timers end.
  Advance(Seconds(ours->TimerInfo->FinishTime - clock.UtcNow().Ticks()) / 2);
  const auto midway = Await(client->GetKingdomCellInfo(field));
  ASSERT_TRUE(midway && midway->ResourceStorage);
  const auto& left = *midway->ResourceStorage->Resources.front();
  EXPECT_GT(left.Amount, 0u);
  EXPECT_LT(left.Delta, 0.0);
  const auto toEnd = static_cast<double>(ours->TimerInfo->FinishTime - clock.UtcNow().Ticks()) / kTicksPerSecond;
  EXPECT_NEAR(static_cast<double>(left.Amount) + left.Delta * toEnd, 0.0, 2.0 - left.Delta);
  Advance(Seconds(std::max(cut->FinishTime, ours->TimerInfo->FinishTime) - clock.UtcNow().Ticks()));
  EXPECT_EQ(State()->Marches.front()->MarchState, static_cast<std::int32_t>(MarchState::MovingBackward));
  std::uint64_t share = 0;
  server->Run([&](SandboxWorld& world) {
    std::uint64_t total = 0;
    for (const auto account : {AccountStore::FirstId, other->MyUserId->Id}) {
      const auto& reports = world.FindPlayer(account)->Reports;
      ASSERT_EQ(reports.size(), 1u) << account;
      const auto& yield = reports.front()->Report->ResourceYieldReport;
      ASSERT_TRUE(yield && yield->ResourceYield && yield->ResourceYield->Items.size() == 1u) << account;
      const auto count = yield->ResourceYield->Items.front()->Count;
      EXPECT_GT(count, 0u) << account;
      total += count;
      if (account == AccountStore::FirstId) share = count;
    }
    EXPECT_EQ(total, held) << "the field gave what it had, no more";
  });
  EXPECT_EQ(Await(client->GetSingleObject(field))->ObjectType, 0) << "the emptied field has left the map";
  Advance(leg + 1);
  const auto home = State();
  EXPECT_TRUE(home->Marches.empty());
  EXPECT_EQ(Count(*home, "Food"), food + share);
}

TEST_F(MarchOrders, AConvoyToAMemberTheSandboxPlaysWritesTheSendersReport) {
  std::int64_t member = 0;
  std::string name;
  Ref<KingdomLocation> city;
  server->Run([&](SandboxWorld& world) {
    auto& owner = *world.FindPlayer(AccountStore::FirstId);
    auto& oaks = world.Alliances().Fellowship(StarterCity::Kingdom);
    world.Alliances().AddMember(oaks, owner.Account.Id);
    world.KingdomOf(owner).NoteCity(*oaks.Played.front());
    member = oaks.Played.front()->UserId->Id;
    name = oaks.Played.front()->UserName.Value();
    city = MakeRef<KingdomLocation>(*oaks.Played.front()->UserLocation);
    auto boost = MakeRef<BoostValueWithProvider>();
    boost->BoostWithProvider = MakeRef<BoostWithProvider>();
    boost->BoostWithProvider->BoostKind = BoostKind::ResourceHelpCapacityValue;
    boost->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
    boost->Value = 10'000;
    owner.State->Boosts->Boosts.push_back(boost);
  });
  auto request = MakeRef<StartTradeConvoyRequest>();
  request->Receiver = MakeRef<UserId>();
  request->Receiver->Id = member;
  request->Destination = MakeRef<MarchDestination>();
  request->Destination->Location = city;
  request->Resources = MakeRef<ResourcesAmount>();
  auto food = MakeRef<ResourceWithAmount>();
  food->ResourceType = ResourceType::Food;
  food->Amount = 100;
  request->Resources->Resources.push_back(food);
  ASSERT_TRUE(Await(client->StartTradeConvoy(request))->Result);
  const auto leg = State()->Marches.front()->TimerInfo;
  Advance((leg->FinishTime - leg->StartTime) / kTicksPerSecond + 1);
  server->Run([&](SandboxWorld& world) {
    const auto& reports = world.FindPlayer(AccountStore::FirstId)->Reports;
    ASSERT_EQ(reports.size(), 1u);
    const auto& trade = reports.front()->Report->TradeConvoyReport;
    ASSERT_TRUE(trade && trade->ReceivedResources && trade->ReceiverInfo);
    ASSERT_EQ(trade->ReceivedResources->Items.size(), 1u);
    EXPECT_EQ(trade->ReceivedResources->Items.front()->Count, 100u);
    EXPECT_EQ(trade->ReceiverInfo->UserReportInfo->UserInfo->UserName.Value(), name);
    EXPECT_EQ(trade->SenderInfo->UserReportInfo->UserInfo->UserId->Id, AccountStore::FirstId);
  });
}

TEST_F(MarchOrders, AStrongerArmyWinsTheMonstersLoot) {
  const auto food = Count(*start, "Food");
  ASSERT_TRUE(Send(-4, -1, 150)->Result);  // the monster of level 1 (1,000 health: ten foot soldiers)
  const auto leg = State()->Marches.front()->TimerInfo;
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  const auto state = State();
  EXPECT_TRUE(state->Marches.empty());
  EXPECT_EQ(Count(*state, "Food"), food + 1000);
  EXPECT_EQ(state->UserArmy->CityTroops.front()->Amount + Troops(state->UserArmy->HealingQueue), 200u - 15u + 9u);
  EXPECT_EQ(Troops(state->UserArmy->DeadTroops), 6u);

  // The beaten monster has fallen and comes back after a while, at the game data's full health.
  auto cell = MakeRef<KingdomLocation>(*start->CityLocation);
  cell->X -= 4;
  cell->Y -= 1;
  EXPECT_EQ(Await(client->GetSingleObject(cell))->ObjectType, 0);
  Advance(KingdomMap::MonsterReturn.Ticks() / kTicksPerSecond);
  const auto back = Await(client->GetSingleObject(cell));
  EXPECT_EQ(back->ObjectType, static_cast<std::int32_t>(KingdomCellObjectType::Monster));
  EXPECT_EQ(back->MonsterHealth, 1000u);
}

// The map's monsters and orc camps stand at the game data's full health of their kind and level, the camps of the
// higher levels too (they stood at 3,000 a level).
TEST_F(MarchOrders, MonstersAndCampsStandAtTheGameDatasHealth) {
  server->Run([&](SandboxWorld& world) {
    std::map<std::pair<std::int32_t, std::int32_t>, std::uint64_t> full;
    for (const auto& monster : world.GameData().Bundle().MonsterDescriptors)
      full[{monster->MonsterKindId, monster->Level}] = monster->Health;
    int camps = 0, higher = 0;
    for (std::int32_t x = start->CityLocation->X - 60; x <= start->CityLocation->X + 60; ++x) {
      for (std::int32_t y = start->CityLocation->Y - 60; y <= start->CityLocation->Y + 60; ++y) {
        const auto object = world.Kingdom().ObjectAt(x, y);
        if (!object || (object->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs) &&
                        object->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::Monster)))
          continue;
        const auto kind = full.find({object->MonsterKindId, object->ObjectLevel});
        ASSERT_NE(kind, full.end()) << "kind " << object->MonsterKindId << " of level " << object->ObjectLevel;
        EXPECT_EQ(object->MonsterHealth, kind->second) << "at " << x << ", " << y;
        if (object->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs)) continue;
        ++camps;
        higher += object->ObjectLevel >= 2 ? 1 : 0;
      }
    }
    EXPECT_GT(camps, 1);
    EXPECT_GT(higher, 0) << "a camp above the first level";
  });
  EXPECT_EQ(Await(client->GetSingleObject([&] {
              auto cell = MakeRef<KingdomLocation>(*start->CityLocation);
              cell->X += 4;
              cell->Y -= 2;
              return cell;
            }()))
                ->MonsterHealth,
            3'000u)
      << "the city's own camp of level 1";
}

// The losses of a fight: the surviving share is wounded as far as the hospital has room, the rest dies; the healing
// takes the rules' time.
TEST_F(MarchOrders, LossesAreWoundedAsFarAsTheHospitalHasRoomAndTheRestDie) {
  server->Run([&](SandboxWorld& world) {
    auto& player = *world.FindPlayer(AccountStore::FirstId);
    auto unit = MakeRef<Troop>(*player.State->UserArmy->CityTroops.front());
    const struct {
      std::uint64_t inCare, lost, wounded, dead;
    } cases[] = {{0, 100, 60, 40}, {230, 100, 10, 90}, {240, 50, 0, 50}, {0, 1, 0, 1}};
    for (const auto& c : cases) {
      player.State->UserArmy->WoundedTroops.clear();
      player.State->UserArmy->HealingQueue.clear();
      if (c.inCare) {
        auto held = MakeRef<Troop>(*unit);
        held->Amount = c.inCare;
        player.State->UserArmy->WoundedTroops.push_back(held);
      }
      auto lost = MakeRef<Troop>(*unit);
      lost->Amount = c.lost;
      Outbox pushes;
      const auto losses = HospitalWard::TakeLosses(world, player, {lost}, pushes);
      const auto sum = [](const std::vector<Ref<Troop>>& rows) {
        std::uint64_t total = 0;
        for (const auto& row : rows) total += row->Amount;
        return total;
      };
      EXPECT_EQ(sum(losses.Wounded), c.wounded) << c.inCare << " in care, " << c.lost << " lost";
      EXPECT_EQ(sum(losses.Dead), c.dead) << c.inCare << " in care, " << c.lost << " lost";
    }
    auto some = MakeRef<Troop>(*unit);
    some->Amount = 10;
    const auto* descriptor = [&]() -> const CombatUnitDescriptor* {
      for (const auto& d : world.GameData().Bundle().CombatUnitRequirements)
        if (*d->UnitType == *unit->CombatUnitType) return d.Get();
      return nullptr;
    }();
    ASSERT_TRUE(descriptor);
    // 60 % of the training time a unit, at least a second for the batch.
    const auto seconds = std::max<std::int64_t>(1, static_cast<std::int64_t>(10 * (descriptor->TimeInSecs * 60 / 100)));
    EXPECT_EQ(HospitalWard::HealTime(world.GameData().Bundle(), player, {some}).Ticks(),
              TimeSpan::FromSeconds(seconds).Ticks());
  });
}

// Dismissing wounded: those waiting go when they hold the whole list, else the one healing batch that the list names
// exactly, whose timer ends without healing; a list that neither holds changes nothing.
TEST_F(MarchOrders, WoundedAreDismissedFromTheWaitingOrAsOneWholeBatch) {
  server->Run([&](SandboxWorld& world) {
    auto& player = *world.FindPlayer(AccountStore::FirstId);
    auto& army = *player.State->UserArmy;
    const auto units = [&](std::uint64_t amount) {
      auto troop = MakeRef<Troop>(*army.CityTroops.front());
      troop->Amount = amount;
      return troop;
    };
    army.WoundedTroops = {units(30)};
    army.HealingQueue.clear();
    army.HealingQueues.clear();
    Outbox pushes;
    EXPECT_TRUE(HospitalWard::Dismiss(world.Timers(), player, {units(20)}, pushes));
    ASSERT_EQ(army.WoundedTroops.size(), 1u);
    EXPECT_EQ(army.WoundedTroops.front()->Amount, 10u);

    const auto first =
        HospitalWard::Admit(world.Timers(), player, {units(50)}, world.Now(), TimeSpan::FromMinutes(5), pushes);
    const auto second =
        HospitalWard::Admit(world.Timers(), player, {units(70)}, world.Now(), TimeSpan::FromMinutes(9), pushes);
    const auto running = world.Timers().RunningCount();
    EXPECT_FALSE(HospitalWard::Dismiss(world.Timers(), player, {units(60)}, pushes)) << "no batch holds 60";
    EXPECT_EQ(army.HealingQueues.size(), 2u);
    EXPECT_TRUE(HospitalWard::Dismiss(world.Timers(), player, {units(70)}, pushes));
    ASSERT_EQ(army.HealingQueues.size(), 1u);
    EXPECT_EQ(army.HealingQueues.front()->TimerId->Id.Value(), first->Id->Id.Value());
    EXPECT_EQ(world.Timers().RunningCount(), running - 1) << "the batch's timer ends";
    ASSERT_EQ(army.HealingQueue.size(), 1u);
    EXPECT_EQ(army.HealingQueue.front()->Amount, 50u);
    EXPECT_FALSE(world.Timers().Cancel(player, *second->Id, pushes)) << "no timer of that batch runs any more";
  });
}

// A lord that no account plays keeps a city beside the player's; the fight's report is read back as the client reads
// it, with the side that won and what the attacker lost.
// Spies and an army at a city and at a camp: each writes the report of its kind, what the spies found only when
// they outnumber the guard ten to one.
TEST_F(MarchOrders, SpyingAndACampsSiegeWriteTheirReports) {
  server->Run([&](SandboxWorld& world) {
    auto city = MakeRef<KingdomCellObjectRpc>();
    city->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
    city->ObjectLevel = 3;
    city->CityName = "Thornwall";
    world.Kingdom().SetObject(start->CityLocation->X + 6, start->CityLocation->Y + 6, city);
    auto camp = MakeRef<KingdomCellObjectRpc>();
    camp->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs);
    camp->ObjectLevel = 1;
    world.Kingdom().SetObject(start->CityLocation->X + 6, start->CityLocation->Y + 5, camp);
  });
  auto spies = [&](std::int32_t dy, std::uint64_t amount) {
    auto request = MakeRef<StartEspionageMarchRequest>();
    request->ArmyChars = MakeRef<MarchArmyCharacteristics>();
    request->ArmyChars->Army = MakeRef<ArmyState>();
    auto troop = MakeRef<Troop>(*start->UserArmy->CityTroops.front());
    troop->Amount = amount;
    request->ArmyChars->Army->Troops.push_back(troop);
    request->ArmyChars->Destination = MakeRef<KingdomLocation>(*start->CityLocation);
    request->ArmyChars->Destination->X += 6;
    request->ArmyChars->Destination->Y += dy;
    return Await(client->StartEspionageMarch(request));
  };
  ASSERT_TRUE(spies(6, 1)->Result);   // one against a city's guard of 300
  ASSERT_TRUE(spies(5, 20)->Result);  // twenty against a camp's 100
  Advance(120);
  Advance(120);                          // home again, so that a march slot is free
  ASSERT_TRUE(Send(6, 5, 150)->Result);  // 150 against the camp's 100
  Advance(120);
  server->Run([&](SandboxWorld& world) {
    const auto& reports = world.FindPlayer(AccountStore::FirstId)->Reports;
    ASSERT_EQ(reports.size(), 3u);
    std::map<std::int32_t, Ref<ReportWrapper>> byKind;
    for (const auto& report : reports) byKind[report->Report->ReportKind] = report->Report;
    const auto& city = byKind[static_cast<std::int32_t>(ReportKind::EspionageReportKind)];
    ASSERT_TRUE(city && city->EspionageReport);
    EXPECT_FALSE(city->EspionageReport->Succeeded);
    EXPECT_FALSE(city->EspionageReport->DefenderArmy) << "failed spies find nothing";
    EXPECT_EQ(city->EspionageReport->DefenderInfo->UserReportInfo->UserInfo->UserName.Value(), "Thornwall");
    const auto& camp = byKind[static_cast<std::int32_t>(ReportKind::NPCEspionageReportKind)];
    ASSERT_TRUE(camp && camp->NPCEspionageReport);
    EXPECT_EQ(camp->NPCEspionageReport->BattleResult, BattleResult::AttackerWon);
    EXPECT_TRUE(camp->NPCEspionageReport->StolenLoot);
    const auto& siege = byKind[static_cast<std::int32_t>(ReportKind::NPCSiegeReportKind)];
    ASSERT_TRUE(siege && siege->NPCSiegeReport);
    EXPECT_EQ(siege->NPCSiegeReport->BattleResult, BattleResult::AttackerWon);
    EXPECT_EQ(siege->NPCSiegeReport->NPCType, static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs));
    EXPECT_EQ(siege->NPCSiegeReport->AttackerInfo->UserReportInfo->UserInfo->UserId->Id, AccountStore::FirstId);
    // The spies found what the camp gives when it is beaten, and the guard that the siege met.
    const auto items = [](const Ref<LootBag>& bag) {
      std::map<std::string, std::uint64_t> counts;
      for (const auto& item : bag ? bag->Items : std::vector<Ref<InventoryItem>>{})
        if (item) counts[std::string(item->Itemid.Value())] += item->Count;
      return counts;
    };
    EXPECT_EQ(items(camp->NPCEspionageReport->StolenLoot), items(siege->NPCSiegeReport->StolenLoot));
    const auto guard = [](const Ref<ArmyState>& survived, const Ref<ArmyDelta>& lost) {
      std::int64_t total = 0;
      for (const auto& troop : survived ? survived->Troops : std::vector<Ref<Troop>>{})
        total += static_cast<std::int64_t>(troop->Amount);
      for (const auto& delta : lost ? lost->Troops : std::vector<Ref<TroopDelta>>{}) total -= delta->Delta;
      return total;
    };
    EXPECT_EQ(guard(camp->NPCEspionageReport->DefenderArmy, camp->NPCEspionageReport->DefenderLosses),
              guard(siege->NPCSiegeReport->SurvivedDefenderArmy, siege->NPCSiegeReport->DefenderLosses));
  });
  EXPECT_TRUE(errors.empty());
}

// A camp is guarded by as many foot soldiers as its health holds (3,000 health at level 1, 100 a soldier): the spies
// find them, a fight meets them, and a fight the camp holds takes the health of the soldiers it lost off the map,
// where the next spies find the fewer soldiers left.
TEST_F(MarchOrders, ACampsGuardIsTheHealthTheMapShows) {
  auto camp = MakeRef<KingdomLocation>(*start->CityLocation);
  camp->X += 4;  // the city's own camp
  camp->Y -= 2;
  ASSERT_EQ(Await(client->GetSingleObject(camp))->MonsterHealth, 3'000u);
  const auto spy = [&] {
    EXPECT_TRUE(SendSpies(camp, 10)->Result);
    Advance(120);
    Advance(120);
    const auto report = LatestReport();
    EXPECT_EQ(report->ReportKind, static_cast<std::int32_t>(ReportKind::NPCEspionageReportKind));
    return report->NPCEspionageReport && report->NPCEspionageReport->DefenderArmy
               ? Troops(report->NPCEspionageReport->DefenderArmy->Troops)
               : 0u;
  };
  EXPECT_EQ(spy(), 30u);

  ASSERT_TRUE(Send(4, -2, 30)->Result);  // 30 against 30 is no win
  Advance(120);
  Advance(120);
  const auto siege = LatestReport()->NPCSiegeReport;
  ASSERT_TRUE(siege && siege->SurvivedDefenderArmy && siege->DefenderLosses);
  EXPECT_EQ(siege->BattleResult, BattleResult::DefenderWon);
  EXPECT_EQ(Troops(siege->SurvivedDefenderArmy->Troops), 27u) << "the winner's tenth fell";
  EXPECT_EQ(Await(client->GetSingleObject(camp))->MonsterHealth, 2'700u);
  EXPECT_EQ(spy(), 27u);

  ASSERT_TRUE(Send(4, -2, 28)->Result);
  Advance(120);
  EXPECT_EQ(LatestReport()->NPCSiegeReport->BattleResult, BattleResult::AttackerWon);
  EXPECT_EQ(Await(client->GetSingleObject(camp))->ObjectType, 0) << "the beaten camp fell";
  EXPECT_TRUE(errors.empty());
}

// Ruins fight with their level's guard, and spies find it with what the ruins hold; beaten, the ruins give their
// loot and decline, with no guard and nothing left to take, until their decline's time is out.
TEST_F(MarchOrders, RuinsFightTheirGuardGiveTheirLootAndDecline) {
  auto cell = MakeRef<KingdomLocation>(*start->CityLocation);
  cell->X += 6;
  cell->Y += 5;
  server->Run([&](SandboxWorld& world) {
    auto ruins = MakeRef<KingdomCellObjectRpc>();
    ruins->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::PassiveRuins);
    ruins->ObjectLevel = 1;
    ruins->RuinsData = MakeRef<CompressedRuinsData>();
    ruins->RuinsData->PassiveRuinState = static_cast<std::int32_t>(PassiveRuinState::GeneratingReinforcements);
    world.Kingdom().SetObject(cell->X, cell->Y, ruins);
  });
  const auto gold = Count(*start, "Gold");
  ASSERT_TRUE(SendSpies(cell, 20)->Result);
  Advance(120);
  Advance(120);
  const auto spied = LatestReport();
  ASSERT_EQ(spied->ReportKind, static_cast<std::int32_t>(ReportKind::RuinEspionageReportKind));
  ASSERT_TRUE(spied->RuinEspionageReport && spied->RuinEspionageReport->DefenderArmy);
  EXPECT_EQ(spied->RuinEspionageReport->BattleResult, BattleResult::AttackerWon);
  EXPECT_EQ(Troops(spied->RuinEspionageReport->DefenderArmy->Troops), 150u) << "fifty of each of three kinds";
  ASSERT_TRUE(spied->RuinEspionageReport->DefenderResources);
  EXPECT_FALSE(spied->RuinEspionageReport->DefenderResources->Items.empty());
  EXPECT_EQ(spied->RuinEspionageReport->RuinName.Value(), "NPC");

  ASSERT_TRUE(Send(6, 5, 160)->Result);
  Advance(120);
  const auto won = LatestReport();
  ASSERT_EQ(won->ReportKind, static_cast<std::int32_t>(ReportKind::RuinSiegeReportKind));
  const auto& siege = won->RuinSiegeBattleReport;
  ASSERT_TRUE(siege && siege->SurvivedDefenderArmy && siege->DefenderLosses && siege->StolenLoot);
  EXPECT_EQ(siege->BattleResult, BattleResult::AttackerWon);
  EXPECT_EQ(siege->RuinLevel, 1);
  EXPECT_EQ(siege->SurvivedDefenderArmy->Troops.size(), 3u);
  EXPECT_EQ(Troops(siege->SurvivedDefenderArmy->Troops), 75u) << "half of the guard fell";
  EXPECT_EQ(siege->AttackerLosses->Troops.front()->Delta, -16);
  std::map<std::string, std::uint64_t> loot;
  for (const auto& item : siege->StolenLoot->Items) loot[item->Itemid.Value()] = item->Count;
  EXPECT_EQ(loot["Gold"], 5u);
  EXPECT_EQ(loot["Food"], 10000u);
  const auto declining = Await(client->GetSingleObject(cell));
  ASSERT_TRUE(declining->RuinsData);
  EXPECT_EQ(declining->RuinsData->PassiveRuinState, static_cast<std::int32_t>(PassiveRuinState::InDecline));
  EXPECT_GT(declining->RuinsData->DeclineStartedAt, 0);
  Advance(120);
  EXPECT_EQ(Count(*State(), "Gold"), gold + 5) << "the loot came home";

  ASSERT_TRUE(Send(6, 5, 10)->Result);
  Advance(120);
  const auto empty = LatestReport()->RuinSiegeBattleReport;
  ASSERT_TRUE(empty && empty->SurvivedDefenderArmy && empty->StolenLoot);
  EXPECT_EQ(empty->BattleResult, BattleResult::AttackerWon);
  EXPECT_TRUE(empty->SurvivedDefenderArmy->Troops.empty()) << "declining ruins hold no guard";
  EXPECT_TRUE(empty->StolenLoot->Items.empty()) << "and nothing to take";
  Advance(60 * 60);
  const auto standing = Await(client->GetSingleObject(cell));
  ASSERT_TRUE(standing->RuinsData);
  EXPECT_EQ(standing->RuinsData->PassiveRuinState,
            static_cast<std::int32_t>(PassiveRuinState::GeneratingReinforcements));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MarchOrders, AFightWithALordsCityWritesAReportThatReads) {
  server->Run([&](SandboxWorld& world) {
    auto city = MakeRef<KingdomCellObjectRpc>();
    city->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
    city->ObjectLevel = 3;
    city->CityName = "Thornwall";
    world.Kingdom().SetObject(start->CityLocation->X + 6, start->CityLocation->Y + 6, city);
  });
  ASSERT_TRUE(Send(6, 6, 200)->Result);  // 200 against a city of level 3 (300)
  const auto leg = State()->Marches.front()->TimerInfo;
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  std::uint64_t id = 0;
  server->Run([&](SandboxWorld& world) {
    const auto& reports = world.FindPlayer(AccountStore::FirstId)->Reports;
    ASSERT_EQ(reports.size(), 1u);
    id = reports.front()->ReportId;
  });
  auto request = MakeRef<ReportId>();
  request->Id = id;
  const auto read = Await(client->GetReport(request));
  ASSERT_TRUE(read && read->Report && read->Report->SiegeBattleReport) << "the report reads";
  EXPECT_TRUE(errors.empty());
  const auto& siege = *read->Report->SiegeBattleReport;
  EXPECT_EQ(read->Report->ReportKind, 2);
  EXPECT_EQ(siege.BattleResult, BattleResult::DefenderWon);
  ASSERT_TRUE(siege.AttackerLosses);
  EXPECT_EQ(siege.AttackerLosses->Troops.front()->Delta, -100);
  ASSERT_TRUE(siege.DefenderInfo && siege.DefenderInfo->UserReportInfo);
  EXPECT_EQ(siege.DefenderInfo->UserReportInfo->UserInfo->CityName.Value(), "Thornwall");
  EXPECT_EQ(siege.AttackerInfo->UserReportInfo->UserInfo->UserId->Id, AccountStore::FirstId);
}

// The player's own profile tells what the player did: the time since the account was made, the sign-in as its last
// login, the fights won and lost and the highest influence held, where it told one made-up story of 164 battles, a
// highest influence some 1,900 above the current one and days in the game for an account minutes old.
TEST_F(MarchOrders, TheOwnProfileTellsTheFightsTheHighestInfluenceAndTheTimeSinceTheAccountWasMade) {
  const auto made = clock.UtcNow();
  auto self = MakeRef<UserId>();
  self->Id = AccountStore::FirstId;
  auto profile = Await(client->GetUserInfoEx(self));
  ASSERT_TRUE(profile && profile->UserInfo && profile->Statistic);
  EXPECT_EQ(profile->SecondsOnline, 0);
  EXPECT_EQ(profile->UserInfo->LastLoginTimeUtcTicks, made.Ticks()) << "the sign-in, not each ask's now";
  EXPECT_EQ(profile->Statistic->MaximalRegisteredInfluence, static_cast<std::uint64_t>(profile->UserInfo->Influence));
  EXPECT_EQ(profile->Statistic->TotalAttackStatistics->TotalAttacks, 0);
  EXPECT_EQ(profile->Statistic->TotalDefenseStatistics->TotalDefenses, 0);

  // One fight won against the monster of level 1, one lost against the monster of level 2.
  for (const auto& [dx, dy, sent] : {std::tuple{-4, -1, 150}, std::tuple{4, 3, 16}}) {
    ASSERT_TRUE(Send(dx, dy, static_cast<std::uint64_t>(sent))->Result);
    const auto leg = State()->Marches.front()->TimerInfo;
    Advance(Seconds(leg->FinishTime - leg->StartTime));
    Advance(Seconds(leg->FinishTime - leg->StartTime));
  }
  // Influence gained and lost again leaves its height in the record.
  std::uint64_t height = 0;
  server->Run([&](SandboxWorld& world) {
    auto& player = *world.FindPlayer(AccountStore::FirstId);
    InventoryItems changed;
    ChangeInventory(player, "Influence", 5'000, world.Now(), changed);
    height = player.State->UserInfo->Influence;
    ChangeInventory(player, "Influence", -5'000, world.Now(), changed);
  });
  Advance(1'800);
  profile = Await(client->GetUserInfoEx(self));
  ASSERT_TRUE(profile && profile->Statistic);
  EXPECT_EQ(profile->SecondsOnline, (clock.UtcNow() - made).Ticks() / kTicksPerSecond);
  EXPECT_EQ(profile->UserInfo->LastLoginTimeUtcTicks, made.Ticks());
  EXPECT_EQ(profile->Statistic->MaximalRegisteredInfluence, height);
  EXPECT_LT(static_cast<std::uint64_t>(profile->UserInfo->Influence), height);
  const auto& attacks = *profile->Statistic->TotalAttackStatistics;
  EXPECT_EQ(attacks.TotalAttacks, 2);
  EXPECT_EQ(attacks.SuccessfullAttacks, 1);
  EXPECT_EQ(attacks.FailedAttacks, 1);
  EXPECT_EQ(profile->Statistic->TotalDefenseStatistics->TotalDefenses, 0);
  EXPECT_EQ(profile->Statistic->MilitaryStatistics->TroopsKilled, 0u) << "no history the sandbox does not keep";
}

// The counts come from the kept row, which need not be one the sandbox wrote: a total past the largest count stays
// at the largest, a count below zero reads as none, and a fight at the largest count keeps it there, where the sums
// and the count of the next fight overflowed.
TEST_F(MarchOrders, TheOwnProfileKeepsKeptCountsOfFightsWithinTheirRange) {
  constexpr auto kMost = std::numeric_limits<std::int32_t>::max();
  constexpr auto kLeast = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t won, lost;
    std::int32_t shownWon, shownLost, total;
  };
  for (const auto& c : {Case{kMost, 1, kMost, 1, kMost}, Case{kMost, kMost, kMost, kMost, kMost},
                        Case{kLeast, -1, 0, 0, 0}, Case{-7, 3, 0, 3, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.won << " won, " << c.lost << " lost");
    server->Run([&](SandboxWorld& world) {
      auto& player = *world.FindPlayer(AccountStore::FirstId);
      player.AttacksWon = player.DefencesWon = c.won;
      player.AttacksLost = player.DefencesLost = c.lost;
    });
    auto self = MakeRef<UserId>();
    self->Id = AccountStore::FirstId;
    const auto profile = Await(client->GetUserInfoEx(self));
    ASSERT_TRUE(profile && profile->Statistic);
    const auto& attacks = *profile->Statistic->TotalAttackStatistics;
    EXPECT_EQ(std::tuple(attacks.SuccessfullAttacks, attacks.FailedAttacks, attacks.TotalAttacks),
              std::tuple(c.shownWon, c.shownLost, c.total));
    const auto& defences = *profile->Statistic->TotalDefenseStatistics;
    EXPECT_EQ(std::tuple(defences.SuccessfullDefenses, defences.FailedDefenses, defences.TotalDefenses),
              std::tuple(c.shownWon, c.shownLost, c.total));
  }

  // A fight won against the monster of level 1 at the largest count of fights won.
  server->Run([](SandboxWorld& world) { world.FindPlayer(AccountStore::FirstId)->AttacksWon = kMost; });
  ASSERT_TRUE(Send(-4, -1, 150)->Result);
  const auto leg = State()->Marches.front()->TimerInfo;
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  server->Run([&](SandboxWorld& world) { EXPECT_EQ(world.FindPlayer(AccountStore::FirstId)->AttacksWon, kMost); });
}

TEST_F(MarchOrders, AnArmyTheCityDoesNotHoldIsRefused) {
  const auto home = start->UserArmy->CityTroops.front()->Amount;
  for (const auto amount : {home + 1, std::uint64_t{0}}) {
    const auto ack = Send(3, 1, amount);
    EXPECT_FALSE(ack->Result);
    EXPECT_EQ(ack->ErrorMessageId, ErrorMessageId::InvalidArmySize);
  }
  const auto state = State();
  EXPECT_TRUE(state->Marches.empty());
  EXPECT_EQ(state->UserArmy->CityTroops.front()->Amount, home);
}

// The hero rides with one army at a time: while it is out with one, another that asks for it is refused, one without
// it sets off, and the hero is back in the city once its army is home.
TEST_F(MarchOrders, TheHeroRidesWithOneArmyAtATime) {
  const auto order = [&](bool withHero) {
    auto request = MakeRef<StartArmyMarchRequest>();
    request->ArmyChars = MakeRef<MarchArmyCharacteristics>();
    request->ArmyChars->Army = MakeRef<ArmyState>();
    request->ArmyChars->Army->Troops.push_back(MakeRef<Troop>(*start->UserArmy->CityTroops.front()));
    request->ArmyChars->Army->Troops.front()->Amount = 10;
    request->ArmyChars->Destination = MakeRef<KingdomLocation>(*start->CityLocation);
    request->ArmyChars->Destination->X += 3;
    request->ArmyChars->Destination->Y += 1;
    request->ArmyChars->WithHero = withHero;
    return Await(client->StartArmyMarch(request));
  };
  ASSERT_TRUE(order(true)->Result);
  auto state = State();
  ASSERT_TRUE(state->Hero && state->Hero->InMarch);
  EXPECT_EQ(*state->Hero->InMarch, *state->Marches.front()->MarchId);
  EXPECT_FALSE(state->HeroInCity);
  const auto again = order(true);
  EXPECT_FALSE(again->Result) << "the hero is out already";
  EXPECT_EQ(again->ErrorMessageId, ErrorMessageId::MarchPrerequisitesNotSatisfied);
  ASSERT_TRUE(order(false)->Result);
  ASSERT_EQ(State()->Marches.size(), 2u);

  for (int i = 0; i < 40 && !State()->Marches.empty(); ++i) Advance(30);
  state = State();
  EXPECT_FALSE(state->Hero->InMarch);
  EXPECT_TRUE(state->HeroInCity);
}

TEST_F(MarchOrders, ARecallOnTheWayCostsACardAndTurnsTheMarchAtOnce) {
  ASSERT_TRUE(Send(3, 1, 50)->Result);
  const auto march = State()->Marches.front();
  Advance(10);
  server->Run([](SandboxWorld& world) {
    auto& items = world.FindPlayer(AccountStore::FirstId)->State->Inventory->Items;
    std::erase_if(items, [](const Ref<InventoryItem>& item) { return item->Itemid.Value() == "CardRecallMarch"; });
  });
  auto refused = Await(client->RecallMarch(march->MarchId));
  EXPECT_FALSE(refused->Result);
  EXPECT_EQ(refused->ErrorMessageId, ErrorMessageId::NotEnoughItems);

  server->Run([](SandboxWorld& world) {
    auto card = MakeRef<InventoryItem>();
    card->Itemid = "CardRecallMarch";
    card->Count = 1;
    world.FindPlayer(AccountStore::FirstId)->State->Inventory->Items.push_back(card);
  });
  ASSERT_TRUE(Await(client->RecallMarch(march->MarchId))->Result);
  auto state = State();
  EXPECT_EQ(Count(*state, "CardRecallMarch"), 0u);
  const auto& back = state->Marches.front();
  EXPECT_EQ(back->MarchState, static_cast<std::int32_t>(MarchState::MovingBackward));
  EXPECT_EQ(back->TimerInfo->FinishTime - back->TimerInfo->StartTime, 10 * kTicksPerSecond)
      << "the way back is the way made so far";
  EXPECT_FALSE(Await(client->RecallMarch(march->MarchId))->Result) << "a march going home is not recalled";
  Advance(10);
  EXPECT_TRUE(State()->Marches.empty());
}

// A friend's city holds the reinforcement until the friend sends it home; then it marches back.
TEST_F(MarchOrders, AReinforcementStaysWithAFriendUntilItIsSentHome) {
  const auto hostLogin = SignInAnother();
  ASSERT_TRUE(hostLogin);

  auto request = MakeRef<StartReinforcementMarchRequest>();
  request->Army = MakeRef<ArmyState>();
  auto troop = MakeRef<Troop>(*start->UserArmy->CityTroops.front());
  troop->Amount = 50;
  request->Army->Troops.push_back(troop);
  request->ReceiverId = MakeRef<MarchTargetId>();
  request->ReceiverId->UserId = hostLogin->MyUserId;
  ASSERT_TRUE(Await(client->StartReinforcementMarch(request))->Result);
  const auto march = State()->Marches.front();
  ASSERT_TRUE(march->DestinationInfo && march->DestinationInfo->UserInfo);
  const auto leg = Seconds(march->TimerInfo->FinishTime - march->TimerInfo->StartTime);
  EXPECT_TRUE(Await(host->GetStationedReinforcements(kVoid))->Reinforcements.empty()) << "still on its way";

  Advance(leg);
  EXPECT_EQ(State()->Marches.front()->MarchState, static_cast<std::int32_t>(MarchState::Reinforcing));
  const auto stationed = Await(host->GetStationedReinforcements(kVoid));
  ASSERT_EQ(stationed->Reinforcements.size(), 1u);
  EXPECT_EQ(Troops(stationed->Reinforcements.front()->Army->Troops), 50u);
  EXPECT_EQ(stationed->Reinforcements.front()->OwnerInfo->UserName.Value(), start->UserInfo->UserName.Value());
  // Both lords have the report, the friend's saying that the troops arrived.
  server->Run([&](SandboxWorld& world) {
    for (const auto& [account, arrived] :
         {std::pair{AccountStore::FirstId, false}, std::pair{hostLogin->MyUserId->Id, true}}) {
      const auto& reports = world.FindPlayer(account)->Reports;
      ASSERT_EQ(reports.size(), 1u);
      const auto& report = *reports.front()->Report;
      EXPECT_EQ(report.ReportKind, static_cast<std::int32_t>(ReportKind::ReinforcementReportKind));
      ASSERT_TRUE(report.ReinforcementReport && report.ReinforcementReport->Reinforcement);
      EXPECT_EQ(report.ReinforcementReport->Arrived, arrived);
      EXPECT_EQ(Troops(report.ReinforcementReport->Reinforcement->Troops), 50u);
      EXPECT_EQ(report.ReinforcementReport->SenderInfo->UserReportInfo->UserInfo->UserName.Value(),
                start->UserInfo->UserName.Value());
    }
  });

  EXPECT_FALSE(Await(client->ExpelReinforcements(march->MarchId))->Result) << "only the host sends it home";
  ASSERT_TRUE(Await(host->ExpelReinforcements(march->MarchId))->Result);
  EXPECT_TRUE(Await(host->GetStationedReinforcements(kVoid))->Reinforcements.empty());
  EXPECT_EQ(State()->Marches.front()->MarchState, static_cast<std::int32_t>(MarchState::MovingBackward));
  Advance(leg);
  const auto state = State();
  EXPECT_TRUE(state->Marches.empty());
  EXPECT_EQ(state->UserArmy->CityTroops.front()->Amount, start->UserArmy->CityTroops.front()->Amount);
  hostConnection->Terminate();
}

}  // namespace
}  // namespace orbisk::sandbox::testing

namespace orbisk::sandbox::testing {
namespace {

TEST_F(MarchOrders, ASpeedUpCardCutsWhatIsLeftOfTheWayByItsShare) {
  ASSERT_TRUE(Send(3, 1, 50)->Result);
  const auto march = State()->Marches.front();
  Advance(10);
  const auto finish = march->TimerInfo->FinishTime;
  const auto now = march->TimerInfo->StartTime + 10 * kTicksPerSecond;
  server->Run([](SandboxWorld& world) {
    auto card = MakeRef<InventoryItem>();
    card->Itemid = "CardMarchSpeed_50";
    card->Count = 1;
    world.FindPlayer(AccountStore::FirstId)->State->Inventory->Items.push_back(card);
  });
  auto boost = [&](const std::string& card, Ref<MarchId> id) {
    auto request = MakeRef<BoostMarchRequest>();
    request->MarchId = std::move(id);
    request->InventoryId = card;
    return Await(client->BoostMarch(request));
  };
  EXPECT_EQ(boost("CardRecallMarch", march->MarchId)->ErrorMessageId, ErrorMessageId::CantBoostMarch);
  auto stranger = MakeRef<MarchId>(*march->MarchId);
  stranger->Id = MakeRef<ProtoGuid>();
  EXPECT_EQ(boost("CardMarchSpeed_50", stranger)->ErrorMessageId, ErrorMessageId::InvalidMarchId);

  ASSERT_TRUE(boost("CardMarchSpeed_50", march->MarchId)->Result);
  auto state = State();
  EXPECT_EQ(Count(*state, "CardMarchSpeed_50"), 0u);
  EXPECT_EQ(state->Marches.front()->TimerInfo->FinishTime, finish - (finish - now) / 2);
  EXPECT_EQ(boost("CardMarchSpeed_50", march->MarchId)->ErrorMessageId, ErrorMessageId::ItemNotFound);
}

// The hero's hunt: the hero alone marches on a monster for the energy of its hits, takes a quarter of its health a
// hit, writes a report and comes home; the energy grows back by the minute, an energy card adds to it, and without
// enough of it the hero stays home.
class HeroHunt : public MarchOrders {
 protected:
  void SetUp() override {
    MarchOrders::SetUp();
    ASSERT_TRUE(start->Hero);
    troll = *start->CityLocation;
    troll.X -= 4;  // the monster of level 1 beside every city
    troll.Y -= 1;
  }

  Ref<BoolAck> Hunt(HeroAttackType type) {
    auto request = MakeRef<StartHeroMarchRequest>();
    request->HeroAttackType = type;
    request->Destination = MakeRef<KingdomLocation>(troll);
    return Await(client->StartHeroMarch(request));
  }
  Ref<KingdomCellObjectRpc> Monster() { return Await(client->GetSingleObject(MakeRef<KingdomLocation>(troll))); }
  void SetEnergy(std::uint64_t count) {
    server->Run([&](SandboxWorld& world) {
      for (const auto& item : world.FindPlayer(AccountStore::FirstId)->State->Inventory->Items) {
        if (item->Itemid.Value() == "Energy") {
          item->Count = count;
          item->LastUpdate = clock.UtcNow().Ticks();
        }
      }
    });
  }

  KingdomLocation troll;
};

TEST_F(HeroHunt, TheHeroHitsTheMonsterForItsEnergyAndComesHomeWithTheLoot) {
  const auto energy = Count(*start, "Energy");
  EXPECT_EQ(energy, 30u) << "the hero's house of level 3 holds 30";
  const auto health = Monster()->MonsterHealth;
  const auto food = Count(*start, "Food");
  const auto experience = Count(*start, "XP");
  ASSERT_TRUE(Hunt(HeroAttackType::UsualAttack)->Result);
  auto state = State();
  EXPECT_EQ(Count(*state, "Energy"), energy - 6) << "a hit on a monster of level 1 costs 6";
  ASSERT_EQ(state->Marches.size(), 1u);
  EXPECT_EQ(state->Marches.front()->MarchKind, static_cast<std::int32_t>(MarchKind::HeroMarch));
  ASSERT_TRUE(state->Hero->InMarch);
  EXPECT_FALSE(Hunt(HeroAttackType::UsualAttack)->Result) << "the hero is out";

  const auto leg = state->Marches.front()->TimerInfo;
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  EXPECT_EQ(Monster()->MonsterHealth, health - 250) << "a quarter of the full 1,000";
  server->Run([&](SandboxWorld& world) {
    const auto& reports = world.FindPlayer(AccountStore::FirstId)->Reports;
    ASSERT_EQ(reports.size(), 1u);
    const auto& hunt = *reports.front()->Report->MonsterBattleReport;
    EXPECT_EQ(hunt.NormalHits, 1);
    EXPECT_EQ(hunt.PlayerInfo->UserReportInfo->GainedHeroExperience, 250u) << "one point a health point at level 1";
    EXPECT_EQ(hunt.PlayerInfo->UserReportInfo->HeroExperienceBefore, experience);
  });
  EXPECT_EQ(Count(*State(), "XP"), experience + 250);
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  state = State();
  EXPECT_TRUE(state->Marches.empty());
  EXPECT_FALSE(state->Hero->InMarch);
  EXPECT_EQ(Count(*state, "Food"), food + 200);
}

TEST_F(HeroHunt, ASeriesTakesAllTheEnergyPaysForAndKillsTheMonster) {
  ASSERT_TRUE(Hunt(HeroAttackType::SerialAttack)->Result);
  auto state = State();
  EXPECT_EQ(Count(*state, "Energy"), 0u) << "five hits of 6";
  const auto leg = state->Marches.front()->TimerInfo;
  Advance(Seconds(leg->FinishTime - leg->StartTime));
  EXPECT_EQ(Monster()->ObjectType, 0) << "the cell is free";
  Advance(KingdomMap::MonsterReturn.Ticks() / kTicksPerSecond - 1);
  EXPECT_EQ(Monster()->ObjectType, 0);
  Advance(1);
  EXPECT_EQ(Monster()->MonsterHealth, 1000u) << "the troll is back";
}

// A monster above the level that the player's researches open is refused, where the hero went and hit it.
TEST_F(HeroHunt, AMonsterAboveTheHuntingLevelIsRefused) {
  server->Run([&](SandboxWorld& world) {
    for (const auto& boost : world.FindPlayer(AccountStore::FirstId)->State->Boosts->Boosts)
      if (boost->BoostWithProvider->BoostKind == BoostKind::MonsterAttackLevelValue) boost->Value = 0;
  });
  const auto refused = Hunt(HeroAttackType::UsualAttack);
  EXPECT_FALSE(refused->Result);
  EXPECT_EQ(refused->ErrorMessageId, ErrorMessageId::MarchPrerequisitesNotSatisfied);
  const auto state = State();
  EXPECT_TRUE(state->Marches.empty());
  EXPECT_EQ(Count(*state, "Energy"), Count(*start, "Energy"));
}

TEST_F(HeroHunt, EnergyGrowsBackByTheMinuteAndACardAddsToIt) {
  SetEnergy(0);
  const auto refused = Hunt(HeroAttackType::UsualAttack);
  EXPECT_FALSE(refused->Result);
  EXPECT_EQ(refused->ErrorMessageId, ErrorMessageId::NotEnoughHeroEnergy);
  Advance(6 * 60);
  ASSERT_TRUE(Hunt(HeroAttackType::UsualAttack)->Result) << "one a minute";
  EXPECT_EQ(Count(*State(), "Energy"), 0u);

  auto card = MakeRef<InventoryItemId>();
  card->Id = "CardHeroEnergy_10";
  ASSERT_TRUE(Await(client->BuyAndApplyItem(card))->Result);
  EXPECT_EQ(Count(*State(), "Energy"), 10u);
}

}  // namespace
}  // namespace orbisk::sandbox::testing
