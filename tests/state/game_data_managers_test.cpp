// Managers whose rules read the game data, over the packed sample data of this build.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "core/monotonic_clock.h"
#include "engine/prefs/preference_store.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirements_manager.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/our_serializer.h"
#include "state/player_state.h"
#include "state/sample_game_data.h"
#include "state/scripted_rpc.h"
#include "support/player_records.h"
#include "support/state_stage.h"

namespace orbisk {
namespace {

Ref<TimerId> Timer(std::string id) {
  auto timer = MakeRef<TimerId>();
  timer->Id = std::move(id);
  return timer;
}

// An empty timer string leaves TimerId null. The push of such a card is how a test reports that a
// booster has ended, so the empty case must stay distinct from a timer with an empty id.
Ref<ActiveBoosterCardData> Card(std::string booster, std::string timer) {
  auto card = MakeRef<ActiveBoosterCardData>();
  card->BoosterId = std::move(booster);
  if (!timer.empty()) card->TimerId = Timer(std::move(timer));
  return card;
}

// The state reads the clock, the data and the timers through callbacks into this fixture. A test
// can therefore change `now` or `timers` after Load, and the next query sees the change without
// another push.
struct GameDataManagers : ::testing::Test, testing::StateStage {
  GameDataManagers() : data(testing::SampleGameData("orbisk-state-gd")) {}
  // The lifetime ends in the destructor's body, while the data, the timers and the state are still
  // alive. Whatever the managers do at their end can still read them, because members are
  // destroyed after the body has run.
  ~GameDataManagers() override { game.Terminate(); }

  // Puts a new object in the map under the id, so a second call for the same id replaces the
  // timer. A reference taken before that keeps its old finish time.
  Ref<TimerInfo> TimerEnding(const std::string& id, std::int64_t finish) {
    auto timer = MakeRef<TimerInfo>();
    timer->Id = Timer(id);
    timer->FinishTime = finish;
    timers[id] = timer;
    return timer;
  }

  // The state below keeps callbacks that read these members. They are declared before it, so they
  // are built first and destroyed after it; moving the state above them would break that.
  std::unique_ptr<GameDataStorage> data;
  std::map<std::string, Ref<TimerInfo>> timers;
  // A thousand days in ticks. Subtracting a shorter cooldown from it leaves a positive activation
  // time, well away from the zero that stands for a shield not yet activated.
  std::int64_t now = std::int64_t{1000} * 86400 * TicksPerSecond;
  PlayerState state{game.Lifetime(),
                    {.Routines = routines,
                     .Now = [this] { return LocalTicks(now); },
                     .Data = [this] { return data.get(); },
                     .Timers =
                         [this](const Ref<TimerId>& id) {
                           // A null id takes the same path as an unknown one: both give the end
                           // iterator and then an empty reference, so the id is not dereferenced
                           // when it is null.
                           auto it = id ? timers.find(id->Id.Value()) : timers.end();
                           return it == timers.end() ? Ref<TimerInfo>{} : it->second;
                         }}};
};

TEST_F(GameDataManagers, BoostersRunOnePerKind) {
  auto snapshot = MakeRef<UserFullState>();
  snapshot->ActiveBoosters = {Card("Booster1", "t1"), Card("Booster3", "t3")};
  state.Load(snapshot, pushes);
  auto& boosters = state.Boosters();
  EXPECT_EQ(boosters.GetActiveBoosters().Size(), 2u);
  // The timers come after Load on purpose of the check: the manager looks them up when it is
  // asked. With both ends at 500 the first card wins, and after t3 moves to 400 the minimum
  // follows it.
  TimerEnding("t1", 500);
  TimerEnding("t3", 500);
  EXPECT_EQ(boosters.GetMinActiveTimerBoost()->BoosterId.Value(), "Booster1") << "equal ends: the first visited";
  TimerEnding("t3", 400);
  EXPECT_EQ(boosters.GetMinActiveTimer()->FinishTime, 400);

  std::vector<std::string> fired;
  boosters.SubscribeMarkerChanged(
      game.Lifetime(), [&](const Ref<ActiveBoosterCardData>&) { throw InvalidOperationError("first fails"); });
  boosters.SubscribeMarkerChanged(
      game.Lifetime(), [&](const Ref<ActiveBoosterCardData>& card) { fired.push_back(card->BoosterId.Value()); });
  // The first listener throws once for each of the two pushes below, which makes two logged
  // errors. The second listener must still receive both cards, in the order they were pushed.
  log.ExpectErrors(2);
  // No timer t2 is in the fixture's map, yet the booster counts as active: having a TimerId on the
  // card is enough here, whether or not the timer can be found.
  pushes.Process("BoosterStateChanged", OurSerializer::Serialize(*Card("Booster2", "t2")));
  EXPECT_EQ(boosters.GetActiveBooster(BoostKind::BuildingSpeedPercent)->BoosterId.Value(), "Booster2")
      << "a new card replaces its kind's";
  pushes.Process("BoosterStateChanged", OurSerializer::Serialize(*Card("Booster3", "")));
  EXPECT_FALSE(boosters.GetActiveBooster(BoostKind::ResearchSpeedPercent)) << "no timer: the booster ended";
  // The listeners are also told of the card that ended its booster, so a listener has to look at
  // the card's timer to tell a start from an end.
  EXPECT_EQ(fired, (std::vector<std::string>{"Booster2", "Booster3"}));
}

TEST_F(GameDataManagers, TheFreeShieldWaitsForItsCooldown) {
  auto snapshot = MakeRef<UserFullState>();
  const std::int64_t cooldown = data->GetGameConsts().FreeShieldCooldown.Ticks();
  // The terms add up to now - cooldown + 10 seconds, so the cooldown ends 10 seconds after `now`.
  // The sample data's cooldown cancels out and its length does not matter to the expectations.
  snapshot->LastFreeShieldActivation = now - cooldown - 10 * TicksPerSecond + TicksPerSecond * 20;
  state.Load(snapshot, pushes);
  auto& shield = state.FreeShieldManager();
  EXPECT_EQ(shield.CooldownTicks(), cooldown / TicksPerSecond) << "counts seconds";
  EXPECT_EQ(shield.SecondsLeft(), 10);
  EXPECT_FALSE(shield.CanApplyFreeShield());
  // The clock moves 10.5 seconds, half a second past the end. The shield still reports 0 and stays
  // closed there. After 2 more seconds, 2.5 past the end, it has no value to report and opens.
  now += 10 * TicksPerSecond + TicksPerSecond / 2;
  EXPECT_EQ(shield.SecondsLeft(), 0) << "half a second after the end";
  EXPECT_FALSE(shield.CanApplyFreeShield());
  now += 2 * TicksPerSecond;
  EXPECT_EQ(shield.SecondsLeft(), std::nullopt);
  EXPECT_TRUE(shield.CanApplyFreeShield());

  int changed = 0;
  shield.SubscribeOnFreeChestStateChanged(game.Lifetime(), [&] { ++changed; });
  FreeShieldActivationTicksChangedNotification push;
  // An activation at the present moment starts a whole new cooldown, so the shield that was open a
  // line ago closes again.
  push.LastActivationTicks = now;
  pushes.Process("FreeShieldActivationTicksChanged", OurSerializer::Serialize(push));
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(shield.CanApplyFreeShield());
  // Zero is not taken as a moment in the distant past but as no activation: the shield can be
  // applied and IsInited turns false.
  push.LastActivationTicks = 0;
  pushes.Process("FreeShieldActivationTicksChanged", OurSerializer::Serialize(push));
  EXPECT_TRUE(shield.CanApplyFreeShield()) << "never activated";
  EXPECT_FALSE(shield.IsInited());
}

TEST_F(GameDataManagers, LoadInstallsTheRequirementsOverThisPlayerAndKeepsTheId) {
  auto folder = std::filesystem::temp_directory_path() / "orbisk-state-prefs";
  // Removes what an earlier run may have stored, so the id read back below can only come from this
  // Load.
  std::filesystem::remove_all(folder);
  engine::PreferenceStore prefs(folder);
  std::shared_ptr<RequirementsManager> installed;
  // This player gets a lifetime of its own, because the test ends it midway while the fixture's
  // game has to go on.
  LifetimeDefinition second = Lifetimes::Define(Lifetime::Eternal(), "Game");
  PlayerState player{
      second.Lifetime(),
      {.Routines = routines,
       .Now = [this] { return LocalTicks(now); },
       .Data = [this] { return data.get(); },
       .Prefs = &prefs,
       .InstallRequirements = [&](std::shared_ptr<RequirementsManager> r) { installed = std::move(r); }}};
  auto snapshot = MakeRef<UserFullState>();
  snapshot->UserInfo = MakeRef<UserInfoCropped>();
  snapshot->UserInfo->UserId = MakeRef<UserId>();
  // The id is above 2147483647, the largest signed 32-bit number, so a narrowing conversion on the
  // way to the stored text would show.
  snapshot->UserInfo->UserId->Id = 4200000001;
  player.Load(snapshot, pushes);
  EXPECT_TRUE(installed);
  EXPECT_EQ(prefs.GetString("UserId"), "4200000001");
  // `installed` is written by the InstallRequirements callback alone. Finding it empty afterwards
  // means that the end of the lifetime called the callback again with a null pointer.
  second.Terminate();
  EXPECT_FALSE(installed) << "the requirements read the state's managers: they end with it";

  LifetimeDefinition third = Lifetimes::Define(Lifetime::Eternal(), "Game");
  // The requirements are wanted but there is no Data callback to build them from. Load must throw,
  // and the state must not count as initialized afterwards.
  PlayerState withoutData{third.Lifetime(),
                          {.Routines = routines,
                           .Now = [this] { return LocalTicks(now); },
                           .InstallRequirements = [](const std::shared_ptr<RequirementsManager>&) {}}};
  EXPECT_THROW(withoutData.Load(snapshot, pushes), InvalidOperationError);
  EXPECT_FALSE(withoutData.Initialized());
  third.Terminate();
}

}  // namespace
}  // namespace orbisk

namespace orbisk {
namespace {

using testing::Boost;
using testing::Item;

// Pieces of the sample data's first tier: Equipment1021 to 1024 (head, neck, chest, legs) make the set Set1,
// Equipment1026 is a two-handed weapon.
Ref<EquipmentItem> Piece(std::int64_t uid, std::string id, bool equipped) {
  // The id joins a descriptor and a level with an underscore: Equipment1021_4 is found by that
  // whole id and also by Equipment1021, which takes in the pieces of other levels.
  auto item = MakeRef<EquipmentItem>();
  item->UID = MakeRef<EquipmentItemUid>();
  item->UID->Uid = uid;
  item->EquipmentDescriptorWithLevelCroppedId = std::move(id);
  item->IsEquipped = equipped;
  return item;
}

// Keeps the order of the list and puts a space after each uid, the last one too, so one comparison
// checks both members and order: uids 1 and 5 give "1 5 ".
std::string Uids(const std::vector<Ref<EquipmentItem>>& items) {
  std::string text;
  for (const auto& item : items) text += std::to_string(item->UID->Uid) + " ";
  return text;
}

// A hero of level 2, 100 energy at most, regenerating at the base rate doubled.
Ref<UserFullState> HeroSnapshot(std::uint64_t energy, std::vector<Ref<EquipmentItem>> equipment) {
  auto snapshot = MakeRef<UserFullState>();
  snapshot->Hero = MakeRef<HeroInfo>();
  snapshot->Hero->Level = 2;
  auto boosts = MakeRef<ExtendedBoostList>();
  boosts->Boosts = {Boost(BoostKind::HeroEnergyMaxValue, 100), Boost(BoostKind::HeroEnergyRegenerationPercent, 1000)};
  snapshot->Boosts = boosts;
  snapshot->Inventory = MakeRef<InventoryItems>();
  // The order matters: the experience is set by its index, 1, in the test of energy and
  // experience.
  snapshot->Inventory->Items = {Item("Energy", energy), Item("XP", 0)};
  snapshot->EquipmentInventory = MakeRef<EquipmentItems>();
  snapshot->EquipmentInventory->EquipmentItem = std::move(equipment);
  return snapshot;
}

TEST_F(GameDataManagers, EnergyRecoveryAndExperienceReadTheHeroAndTheBoosts) {
  const Ref<HeroLevelDescriptor> level2 = data->GetHeroDescriptorByLevel(2);
  auto snapshot = HeroSnapshot(30, {});
  // The count is the experience over all levels. Seven above the total of level 2 must read as 7
  // on the level.
  snapshot->Inventory->Items[1]->Count = static_cast<std::uint64_t>(level2->TotalXP) + 7;
  state.Load(snapshot, pushes);
  const double rate = BoostBagEx::GetHeroEnergyRegenerationPerMinute(state.BoostsBag(), *data);
  ASSERT_GT(rate, 0.0);
  // The expected time is worked out from the rate that the boosts and data really give, rounded to
  // a millisecond. At a rate of 2 a minute, 10 energy would take 10 / 2 * 60000 = 300000 ms.
  const auto minutes = [&](double count) { return TimeSpan::FromMilliseconds(std::llround(count / rate * 60000)); };
  EXPECT_EQ(state.Hero().EnergyRecoveryTime(40), minutes(10));
  EXPECT_EQ(state.Hero().EnergyRecoveryTime(30), TimeSpan{});
  EXPECT_FLOAT_EQ(state.Inventory().EnergyFillProgress(), 0.3f);

  EXPECT_EQ(state.Inventory().XpOnLevel(), 7u);
  // The need of the next level is its whole XP; the 7 already gained are not taken off.
  EXPECT_EQ(state.Inventory().XpToNextLevel(), static_cast<std::uint64_t>(data->GetHeroDescriptorByLevel(3)->XP));
  // Changes the hero object that the state itself holds, so the inventory sees the new level
  // without a push. At the last level there is no next descriptor, and the largest number stands
  // for no end.
  state.Hero().HeroInfo()->Level = static_cast<std::uint32_t>(data->GetHeroMaxLevel());
  EXPECT_EQ(state.Inventory().XpToNextLevel(), std::numeric_limits<std::uint64_t>::max()) << "the last level";

  InventoryItems more;
  more.Items = {Item("Energy", 150)};
  pushes.Process("InventoryChanged", OurSerializer::Serialize(more));
  // The push brings 150 of at most 100 energy. The fill is not capped and goes above 1, while the
  // recovery time caps the energy: up to 120 it counts 120 - 100 = 20, although 150 is already
  // held.
  EXPECT_GT(state.Inventory().EnergyFillProgress(), 1.0f);
  EXPECT_EQ(state.Hero().EnergyRecoveryTime(120), minutes(20)) << "the energy counts as the maximum";
}

TEST_F(GameDataManagers, EquipmentQueriesAndCompletedSets) {
  // Pieces 1 and 5 are the same helmet at different levels and are both equipped, while the
  // weapon, 6, lies unequipped. The queries by kind, slot and id return pieces whether equipped or
  // not.
  state.Load(HeroSnapshot(0, {Piece(1, "Equipment1021_1", true), Piece(2, "Equipment1022_2", true),
                              Piece(3, "Equipment1023_1", true), Piece(4, "Equipment1024_3", true),
                              Piece(5, "Equipment1021_4", true), Piece(6, "Equipment1026_1", false)}),
             pushes);
  auto& inventory = state.Inventory();
  EXPECT_EQ(Uids(inventory.GetEquippedItems()), "1 2 3 4 5 ");
  EXPECT_EQ(Uids(inventory.GetEquipmentSetItems()), "1 2 3 4 5 ");
  EXPECT_EQ(Uids(inventory.GetEquipmentItems(EquipmentKind::Helmets)), "1 5 ");
  EXPECT_EQ(Uids(inventory.GetEquipmentItems(EquipmentKind::Weapon)), "6 ");
  EXPECT_EQ(Uids(inventory.GetEquipmentItems(EquipmentSlot::WeaponBothArmsSlot)), "6 ");
  EXPECT_EQ(Uids(inventory.GetEquipmentItems("Equipment1021")), "1 5 ");
  EXPECT_EQ(inventory.GetEquipmentItem("Equipment1021_4")->UID->Uid, 5);
  EXPECT_EQ(inventory.GetEquipmentItem(*data->GetEquipmentItemDescriptor("Equipment1022"))->UID->Uid, 2);
  EXPECT_FALSE(inventory.GetEquipmentItem("Equipment1025_1"));
  EXPECT_TRUE(inventory.IsItemPresentInInventory("Equipment1026"));
  EXPECT_TRUE(inventory.IsItemInSet("Equipment1024"));
  EXPECT_FALSE(inventory.IsItemInSet("Equipment1026"));
  const auto sets = inventory.GetEquippedSets();
  ASSERT_EQ(sets.size(), 1u) << "two helmets of one set still make it once";
  EXPECT_EQ(sets[0]->CroppedId.Value(), "Set1");

  std::vector<std::size_t> fired;
  state.Equipment().ListenForChange(game.Lifetime(),
                                    [&](const EquipmentInventoryDelta& delta) { fired.push_back(delta.Delta.size()); });
  EquipmentInventoryDelta unequip;
  auto off = MakeRef<EquipmentItemDelta>();
  off->Action = EquipmentAction::Unequipped;
  // Piece 3 is the one chest piece, so taking it off breaks the set even though a spare helmet
  // remains. Uid 99 is not in the inventory, and its removal must do no harm.
  off->Item = Piece(3, "Equipment1023_1", false);
  auto gone = MakeRef<EquipmentItemDelta>();
  gone->Action = EquipmentAction::Discarded;
  gone->Item = Piece(99, "Equipment1023_1", false);
  unequip.Delta = {off, gone};
  pushes.Process("EquipmentInventoryChanged", OurSerializer::Serialize(unequip));
  EXPECT_TRUE(inventory.GetEquippedSets().empty()) << "the chest came off";
  pushes.Process("EquipmentInventoryChanged", OurSerializer::Serialize(EquipmentInventoryDelta{}));
  // The single entry is 2: the first push is told once with both of its changes, that of the
  // unknown uid included, and not once for each piece.
  EXPECT_EQ(fired, std::vector<std::size_t>{2}) << "an empty change fires nothing";
}

}  // namespace
}  // namespace orbisk

namespace orbisk {
namespace {

TEST_F(GameDataManagers, ADepositLiesInTheTerritoryOfTheFirstHallHoldingIt) {
  state.Load(MakeRef<UserFullState>(), pushes);
  auto& halls = state.AllianceHallManager();
  const auto descriptors = data->GetAllAHDescriptors();
  ASSERT_GE(descriptors.size(), 2u);
  const auto& second = *descriptors[1];
  ASSERT_TRUE(second.TeritoryBoundaries && second.TeritoryBoundaries->FirstPoint);
  Ref<AllianceHallEssentialInfo> found;
  // A copy of the boundary's own first point, so the test also requires a point on the boundary to
  // count as inside.
  KingdomLocation inside = *second.TeritoryBoundaries->FirstPoint;
  EXPECT_FALSE(halls.GetAllianceHallForDeposite(inside, found)) << "no halls held yet";

  // The fixture's manager holds no halls, so a second manager is filled through a scripted reply.
  // The rpc is declared before the lifetime and the manager and so outlives both, which the
  // callback returning its address relies on.
  ScriptedRpc rpc;
  LifetimeDefinition run = Lifetimes::Define(game.Lifetime(), "Run");
  ClientAllianceHallManager held(
      run.Lifetime(), [&rpc] { return &rpc; }, [this] { return data.get(); });
  held.GetAllianceHalls();
  auto all = MakeRef<AllAllianceHalls>();
  // All halls are handed out, so the search has to pass over the first one, whose territory does
  // not hold the point, to reach the second.
  for (const auto& descriptor : descriptors) {
    auto hall = MakeRef<AllianceHallEssentialInfo>();
    hall->Info = MakeRef<AllianceHallInfoCropped>();
    hall->Info->HallId = MakeRef<AllianceHallId>();
    hall->Info->HallId->Id = descriptor->Id;
    all->Infos.push_back(hall);
  }
  rpc.Reply(all);
  ASSERT_TRUE(held.GetAllianceHallForDeposite(inside, found));
  EXPECT_EQ(found->Info->HallId->Id, second.Id);
  KingdomLocation outside;
  outside.X = -5;
  EXPECT_FALSE(held.GetAllianceHallForDeposite(outside, found));
  // A failed search clears the out parameter. The second hall found above must not stay in it.
  EXPECT_FALSE(found);
  run.Terminate();
}

}  // namespace
}  // namespace orbisk
