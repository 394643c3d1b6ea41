// Value equality, hashes and text forms of the city, army and item records.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/city/army_state_values.h"
#include "protocol/city/boost_lists.h"
#include "protocol/city/building_with_levels.h"
#include "protocol/city/resource_type_ex.h"
#include "protocol/city/timer_kinds.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

// The records are built field by field in braces; the kept unknown fields stay empty.
#pragma clang diagnostic ignored "-Wmissing-field-initializers"

namespace orbisk {
namespace {

template <class T>
std::size_t HashOf(const T& value) {
  return std::hash<T>{}(value);
}

// Equal values hash alike; the listed different ones are not equal.
template <class T>
void ExpectValueLaws(const T& value, const T& equal, std::initializer_list<T> different) {
  EXPECT_TRUE(value == equal);
  EXPECT_EQ(HashOf(value), HashOf(equal));
  // Hashes of different values are not compared, because two unequal values may share one.
  for (const auto& other : different) EXPECT_FALSE(value == other);
}

Ref<CombatUnitType> Unit(CombatUnitKind kind, const char* name) {
  auto unit = MakeRef<CombatUnitType>();
  unit->Kind = kind;
  // A null name leaves Name unset, for the cases that need a unit without one.
  if (name) unit->Name = name;
  return unit;
}

// The exact hash numbers are pinned next to the value laws, so a change to the mixing fails here
// even if equality still holds. Records of two fields mix them as first * 397 xor second.
TEST(CityValues, IdRecordsCompareByValueAndHashAsThePeersDo) {
  ExpectValueLaws(CityCellId{27}, CityCellId{27}, {CityCellId{28}});
  EXPECT_EQ(HashOf(CityCellId{27}), 27u);

  const BuildingWithLevel farm3{BuildingType::Farm, 3};
  ExpectValueLaws(farm3, BuildingWithLevel{BuildingType::Farm, 3},
                  {BuildingWithLevel{BuildingType::Farm, 4}, BuildingWithLevel{BuildingType::Mine, 3}});
  // Farm counts as 1: 397 xor 3 is 398.
  EXPECT_EQ(HashOf(farm3), (1u * 397u) ^ 3u);
  ExpectValueLaws(BuildingTypeWithCellId{BuildingType::Farm, 5}, BuildingTypeWithCellId{BuildingType::Farm, 5},
                  {BuildingTypeWithCellId{BuildingType::Farm, 6}});

  ResearchId research;
  research.Id = "Tech100";
  ResearchId sameResearch;
  // The text is put together at run time, so equality has to come from the letters and not from a
  // shared string. Case counts too: tech100 is different.
  sameResearch.Id = std::string("Tech") + "100";
  ExpectValueLaws(research, sameResearch, {ResearchId{}, ResearchId{std::string("tech100")}});
  EXPECT_EQ(HashOf(ResearchId{}), 0u);

  ResearchWithLevel level{std::string("Tech100"), 2};
  ExpectValueLaws(level, ResearchWithLevel{std::string("Tech100"), 2}, {ResearchWithLevel{std::string("Tech100"), 3}});
  // An absent id adds 0, which leaves 0 * 397 xor 7.
  EXPECT_EQ(HashOf(ResearchWithLevel{nullptr, 7}), 7u);

  ExpectValueLaws(EquipmentItemUid{5}, EquipmentItemUid{5}, {EquipmentItemUid{6}});
  // The two 32-bit halves of the id are xored. For -1 both are FFFFFFFF and cancel to 0; for
  // 0x0000000100000002 they give 1 xor 2.
  EXPECT_EQ(HashOf(EquipmentItemUid{-1}), 0u);
  EXPECT_EQ(HashOf(EquipmentItemUid{0x0000000100000002}), 3u);

  ExpectValueLaws(CombatUnitTypeWithTier{CombatUnitKind::Cavalry, 2},
                  CombatUnitTypeWithTier{CombatUnitKind::Cavalry, 2},
                  {CombatUnitTypeWithTier{CombatUnitKind::Cavalry, 3}});
  // 3 * 397 is 1191, and xor 2 makes 1189.
  EXPECT_EQ(HashOf(CombatUnitTypeWithTier{CombatUnitKind::Cavalry, 2}), 1189u);
}

TEST(CityValues, GemsAndSlots) {
  const auto gem = [](const char* id) {
    auto g = MakeRef<GemId>();
    g->Id = id;
    return g;
  };
  ExpectValueLaws(*gem("Gem1_2"), *gem("Gem1_2"), {*gem("gem1_2"), GemId{}});
  EXPECT_EQ(HashOf(GemId{}), 0u);
  // Two slots without a gem are equal, and a gem on one side makes them differ. With gems on both
  // sides the ids are compared, as each call of gem makes a new record.
  ExpectValueLaws(GemSlot{2, {}}, GemSlot{2, {}}, {GemSlot{3, {}}, GemSlot{2, gem("Gem1_2")}});
  ExpectValueLaws(GemSlot{2, gem("Gem1_2")}, GemSlot{2, gem("Gem1_2")}, {GemSlot{2, gem("Gem1_3")}});
}

TEST(CityValues, AbsentAndEmptyIdsDiffer) {
  ResearchId noId;
  ResearchId emptyId;
  emptyId.Id = std::string();
  EXPECT_FALSE(noId == emptyId);
}

TEST(CityValues, BoostProvidersCompareEveryIdAndHashInOrder) {
  BoostProviderId building;
  building.ProviderKind = 4;
  building.BuildingTypeWithCellId = MakeRef<BuildingTypeWithCellId>(BuildingTypeWithCellId{BuildingType::Farm, 5});
  // The copy shares the cell record with building, so a new one with the same fields is put in.
  // Equality then has to look inside it. The three variants below each change one id of same.
  BoostProviderId same = building;
  same.BuildingTypeWithCellId = MakeRef<BuildingTypeWithCellId>(BuildingTypeWithCellId{BuildingType::Farm, 5});
  BoostProviderId otherCell = same;
  otherCell.BuildingTypeWithCellId = MakeRef<BuildingTypeWithCellId>(BuildingTypeWithCellId{BuildingType::Farm, 6});
  BoostProviderId withHall = same;
  withHall.HallId = MakeRef<AllianceHallId>(AllianceHallId{1, 2});
  BoostProviderId withSatellite = same;
  withSatellite.SatelliteId = MakeRef<SatelliteId>(SatelliteId{9});
  ExpectValueLaws(building, same, {otherCell, withHall, withSatellite});

  // The hash starts from ProviderKind and takes in seven ids in a fixed order, the building cell
  // first, with 0 for an absent one. The first step is 4 * 397 = 1588, xor 392, which gives 1980.
  // Later steps wrap at 32 bits, and the zeros still matter because each brings another
  // multiplication by 397.
  const std::uint32_t cell = (1u * 397u) ^ 5u;
  std::uint32_t expected = 4;
  for (const std::uint32_t part : {cell, 0u, 0u, 0u, 0u, 0u, 0u}) expected = expected * 397u ^ part;
  EXPECT_EQ(HashOf(building), expected);

  BoostWithProvider boost{MakeRef<BoostProviderId>(building), BoostKind::BuildingSpeedPercent};
  BoostWithProvider sameBoost{MakeRef<BoostProviderId>(same), BoostKind::BuildingSpeedPercent};
  ExpectValueLaws(boost, sameBoost, {BoostWithProvider{{}, BoostKind::BuildingSpeedPercent}});
  EXPECT_EQ(HashOf(BoostWithProvider{{}, BoostKind::BuildingSpeedPercent}),
            static_cast<std::size_t>(BoostKind::BuildingSpeedPercent));
}

TEST(CityValues, TroopsAndArmies) {
  const auto infantry = Unit(CombatUnitKind::Infantry, "Infantry1");
  ExpectValueLaws(*infantry, *Unit(CombatUnitKind::Infantry, "Infantry1"),
                  {*Unit(CombatUnitKind::Infantry, "Infantry2"), *Unit(CombatUnitKind::Cavalry, "Infantry1")});
  // Infantry is 2 here, and the absent name adds 0.
  EXPECT_EQ(HashOf(*Unit(CombatUnitKind::Infantry, nullptr)), 2u * 397u);
  ExpectValueLaws(Troop{infantry, 5}, Troop{Unit(CombatUnitKind::Infantry, "Infantry1"), 5}, {Troop{infantry, 6}});

  ArmyState army;
  army.Troops = {MakeRef<Troop>(Troop{infantry, 2}),
                 MakeRef<Troop>(Troop{Unit(CombatUnitKind::Archers, "Archers1"), 3})};
  // The reversed army holds the very same troop records and still differs, so order is part of an
  // army's value. The copy holds new records in the same order and is equal.
  ArmyState reversed;
  reversed.Troops = {army.Troops[1], army.Troops[0]};
  ArmyState copy;
  copy.Troops = {MakeRef<Troop>(*army.Troops[0]), MakeRef<Troop>(*army.Troops[1])};
  ExpectValueLaws(army, copy, {reversed, ArmyState{}});
  EXPECT_EQ(HashOf(ArmyState{}), 0u);

  EXPECT_EQ(ArmyStates::Count(army), 5u);
  EXPECT_FALSE(ArmyStates::IsEmpty(army));
  // Emptiness goes by the counts and not by the length of the list: an army with one troop of 0 is
  // still empty.
  ArmyState zero;
  zero.Troops = {MakeRef<Troop>(Troop{infantry, 0})};
  EXPECT_TRUE(ArmyStates::IsEmpty(zero));
  EXPECT_TRUE(ArmyStates::IsEmpty(ArmyState{}));
  // The tier is the 1 read from the name Infantry1, so a unit without a name has none to give and
  // the call throws.
  EXPECT_EQ(ArmyStates::GetTier(*infantry), 1);
  EXPECT_THROW(ArmyStates::GetTier(*Unit(CombatUnitKind::Infantry, nullptr)), ArgumentError);
  EXPECT_EQ(ArmyStates::GetDescription(Troop{infantry, 5}), "5 troops of type Infantry1");
  // The log reads the plain number, whatever the number symbols of the player's language.
  EXPECT_EQ(ArmyStates::GetDescription(Troop{infantry, 12000}), "12000 troops of type Infantry1");
  EXPECT_EQ(HashOf(*Unit(CombatUnitKind::Infantry, nullptr)), 794u);
}

TEST(CityValues, SharedBuildingRecordsPerPair) {
  const auto first = BuildingWithLevels::Create(BuildingType::Farm, 3);
  EXPECT_TRUE(Same(first, BuildingWithLevels::Create(BuildingType::Farm, 3)));
  EXPECT_FALSE(Same(first, BuildingWithLevels::Create(BuildingType::Farm, 4)));
  // Create hands the same object to callers asking for the same pair, while a read from the wire
  // makes its own. EXPECT_EQ on the two references looks at the values, and Same looks at
  // identity.
  const auto read = OurSerializer::Deserialize<BuildingWithLevel>(OurSerializer::Serialize(*first));
  EXPECT_FALSE(Same(first, read));
  EXPECT_EQ(first, read);
}

TEST(CityValues, ACityEntryIsTheSameCellOnTheSameNumber) {
  const auto cell = MakeRef<CityCell>();
  // The id is compared by value but the cell by identity, so a second default CityCell does not
  // match. Two empty entries are not equal either, which is why this comparison would not pass
  // ExpectValueLaws for an empty entry.
  const BuildingWithCell entry{MakeRef<CityCellId>(CityCellId{3}), cell};
  EXPECT_TRUE(entry == (BuildingWithCell{MakeRef<CityCellId>(CityCellId{3}), cell}));
  EXPECT_FALSE(entry == (BuildingWithCell{MakeRef<CityCellId>(CityCellId{3}), MakeRef<CityCell>()}));
  EXPECT_FALSE(entry == (BuildingWithCell{MakeRef<CityCellId>(CityCellId{4}), cell}));
  EXPECT_FALSE(entry == (BuildingWithCell{{}, cell}));
  EXPECT_FALSE((BuildingWithCell{}) == (BuildingWithCell{}));
}

TEST(CityValues, TextForms) {
  EXPECT_EQ(ToString(BuildingWithLevel{BuildingType::WatchTower, 20}), "WatchTower[20]");
  EXPECT_EQ(ToString(CityCellId{27}), "CityCellId:27");
  EXPECT_EQ(ToString(ResearchId{std::string("Tech1")}), "ResearchId:Tech1");

  CityCell cell;
  cell.Building = BuildingWithLevels::Create(BuildingType::Farm, 3);
  cell.State = BuildingCellState::Upgrading;
  // An absent timer id leaves its label with nothing after it.
  EXPECT_EQ(ToString(cell), "Building: Farm[3], State: Upgrading, TimerId: ");
  BuildingChangedNotification changed{MakeRef<CityCell>(cell), MakeRef<CityCellId>(CityCellId{4}),
                                      BuildAction::Builded};
  EXPECT_EQ(ToString(changed),
            "Building: Building: Farm[3], State: Upgrading, TimerId: , CellId: CityCellId:4, "
            "Action: Builded");

  TimerInfo timer;
  timer.Id = MakeRef<TimerId>(TimerId{std::string("t1")});
  timer.StartTime = 1;
  timer.FinishTime = 2;
  timer.BoostSeconds = 3;
  timer.TimerKind = TimerKind::BeastsTrainTimer;
  EXPECT_EQ(ToString(timer), "Id: t1, StartTime: 1, FinishTime: 2, BoostSeconds: 3, TimerKind: BeastsTrainTimer");

  // A percent kind is divided by ten and the remainder dropped, so 155 is shown as 15%. A number
  // that is no declared kind prints the plain value.
  EXPECT_EQ(ToString(SimpleBoostValue{BoostKind::BuildingSpeedPercent, 155}), "15%");
  EXPECT_EQ(ToString(SimpleBoostValue{static_cast<BoostKind>(99999), 155}), "155");

  BoostProviderId provider;
  provider.ProviderKind = 4;
  // KingdomBoostId is set but does not appear in the text, which gives the provider by
  // ProviderKind alone. The value stays a plain 50 although the kind is a percent.
  provider.KingdomBoostId = "secret-ish";
  BoostValueWithProvider value{MakeRef<BoostWithProvider>(BoostWithProvider{MakeRef<BoostProviderId>(provider),
                                                                            BoostKind::BuildingSpeedPercent}),
                               50};
  EXPECT_EQ(ToString(value),
            "BoostWithProvider: ProviderId: ProviderKind: 4, BoostKind: BuildingSpeedPercent, Value: 50");

  EquipmentItem piece;
  piece.EquipmentDescriptorWithLevelCroppedId = "Helmet1_3";
  piece.IsEquipped = true;
  EXPECT_EQ(ToString(piece), "UID: , EquipmentDescriptorWithLevelCroppedId: Helmet1_3, IsEquipped: True");
  // A uid that is present prints as its type name, without the 5.
  piece.UID = MakeRef<EquipmentItemUid>(EquipmentItemUid{5});
  EXPECT_EQ(ToString(piece),
            "UID: EquipmentItemUid, EquipmentDescriptorWithLevelCroppedId: Helmet1_3, IsEquipped: True");
}

TEST(CityValues, BoostSums) {
  SimpleBoostsList simple;
  simple.Boosts = {MakeRef<SimpleBoostValue>(SimpleBoostValue{BoostKind::MarchSpeedPercent, 10}),
                   MakeRef<SimpleBoostValue>(SimpleBoostValue{BoostKind::MarchSpeedPercent, 99})};
  // The first entry of the kind wins: 10, and neither 99 nor the sum 109.
  EXPECT_EQ(BoostLists::GetCurrentValue(simple, BoostKind::MarchSpeedPercent), 10u);
  EXPECT_EQ(BoostLists::GetCurrentValue(simple, BoostKind::SpySpeedPercent), 0u);

  const auto provided = [](std::int32_t providerKind, std::uint64_t value) {
    auto provider = MakeRef<BoostProviderId>();
    provider->ProviderKind = providerKind;
    return MakeRef<BoostValueWithProvider>(BoostValueWithProvider{
        MakeRef<BoostWithProvider>(BoostWithProvider{provider, BoostKind::MarchSpeedPercent}), value});
  };
  ExtendedBoostList extended;
  extended.Boosts = {provided(1, ~0ull), provided(3, 5)};
  // Here the values of both providers are added, modulo 2^64: the largest value plus 5 is 4.
  EXPECT_EQ(BoostLists::GetCurrentValue(extended, BoostKind::MarchSpeedPercent), 4u);
  EXPECT_EQ(BoostLists::GetCurrentValue(extended, BoostKind::SpySpeedPercent), 0u);

  // Kind 999 lands with the usual boosts instead of failing. The first entry spells out std::pair
  // so that the list's type can be deduced; the bare braces follow it.
  for (const auto& [kind, type] : {std::pair{3, BoostTypeByProvider::HeroAddon},
                                   {6, BoostTypeByProvider::HeroAddon},
                                   {12, BoostTypeByProvider::HeroAddon},
                                   {0, BoostTypeByProvider::UsualBoost},
                                   {4, BoostTypeByProvider::UsualBoost},
                                   {999, BoostTypeByProvider::UsualBoost}}) {
    EXPECT_EQ(BoostLists::GetBoostProviderType(*provided(kind, 1)->BoostWithProvider), type) << kind;
  }
}

TEST(CityValues, SmallTables) {
  EXPECT_EQ(ResourceTypeEx::ToItemId(ResourceType::Gold), "Gold");
  // The unknown resource gives its own name as an id and does not throw.
  EXPECT_EQ(ResourceTypeEx::ToItemId(ResourceType::UnknownResource), "UnknownResource");
  EXPECT_TRUE(TimerKinds::IsBoostable(TimerKind::BeastsTrainTimer));
  EXPECT_FALSE(TimerKinds::IsBoostable(TimerKind::Vip));
  EXPECT_TRUE(TimerKinds::IsFreeBoostable(TimerKind::FuseTimer));
  EXPECT_FALSE(TimerKinds::IsFreeBoostable(TimerKind::TrainTimer));
}

}  // namespace
}  // namespace orbisk
