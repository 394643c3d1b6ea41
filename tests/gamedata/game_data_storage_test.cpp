/*
 * Builds a GameDataStorage from small hand-made bundles and checks what its lookups answer. The
 * helpers make records with just the fields a test needs, and SampleLoader joins them into one
 * data set that the fixture loads anew for each test. The tests cover which lookups throw and
 * which answer null, the orders and replacements applied while loading, the tables derived from
 * several records, and the role permissions. The last two tests bring bundles of their own, for
 * the shop and price tables and for data that must stop the build.
 */
#include "gamedata/game_data_storage.h"

#include <gtest/gtest.h>

#include <functional>

#include "bundle_loader.h"
#include "common_log_sink.h"
#include "core/errors.h"

namespace orbisk {
namespace {

using test::Building;
using test::BundleLoader;
using test::Research;
using test::Unit;

// Works for any record type that has an Id; the other fields keep their defaults, so a test sets
// what it depends on.
template <class T>
Ref<T> WithId(const char* id) {
  auto record = MakeRef<T>();
  record->Id = std::string(id);
  return record;
}

// The weight decides the place in GetAllQuests, lowest first, whatever the order in the bundle.
Ref<QuestDescriptor> Quest(const char* id, std::uint64_t weight) {
  auto quest = WithId<QuestDescriptor>(id);
  quest->QuestWeight = weight;
  return quest;
}

// Keeps the rarities in the order given, so that a test can hand them over unsorted and see them
// sorted by the storage.
Ref<ChestSpinChars> Spin(std::int32_t number, const std::vector<std::int32_t>& rarities) {
  auto spin = MakeRef<ChestSpinChars>();
  spin->SpinNumber = number;
  for (const auto rarity : rarities) {
    auto probability = MakeRef<ChestSpinProbability>();
    probability->RarityLevel = rarity;
    spin->ProbabilityList.push_back(probability);
  }
  return spin;
}

// Several descriptors may share one kind and differ in level, NPC flag and name; the lookups by
// kind have to settle on one of them.
Ref<MonsterDescriptor> Monster(std::int32_t kind, std::int32_t level, bool npc, const char* name) {
  auto monster = MakeRef<MonsterDescriptor>();
  monster->MonsterKindId = kind;
  monster->Level = level;
  monster->IsNpc = npc;
  monster->MonsterKind = std::string(name);
  return monster;
}

Ref<RuinsChars> Ruins(std::int32_t level) {
  auto ruins = MakeRef<RuinsChars>();
  ruins->Level = level;
  return ruins;
}

// A small data set that touches every table.
BundleLoader SampleLoader() {
  // The values below are tied to the expectations of the tests further down, so a change here
  // usually needs one there.
  BundleLoader loader;
  auto& b = loader.Bundle;
  // Farm is given twice with a different number of levels, to show that the later record replaces
  // the earlier.
  b.BuildingRequirements = {Building(BuildingType::Farm, {1, 2}), Building(BuildingType::Barracks, {1}),
                            Building(BuildingType::Farm, {1, 2, 3})};
  // Tech1 and Tech3 carry the boost that unlocks monsters and Tech2 does not, so Tech3 is the
  // second unlock although it is the third research.
  b.ResearchRequirements = {Research("Tech1", {1, 2}, {BoostKind::MonsterAttackLevelValue}), Research("Tech2", {1}),
                            Research("Tech3", {1}, {BoostKind::MonsterAttackLevelValue})};
  auto infantry = test::UnitDescriptor(Unit(CombatUnitKind::Infantry, "Infantry1"), 10, 1);
  infantry->Influence = 3;
  auto beasts = test::UnitDescriptor(Unit(CombatUnitKind::Beasts, "Beasts1"), 10, 1);
  beasts->Influence = 7;
  b.CombatUnitRequirements = {infantry, beasts};
  // The weight 2^63 would be negative as a signed number and would then sort first; it has to come
  // last.
  b.QuestsDescriptors = {Quest("a", 5), Quest("b", 1), Quest("c", 3), Quest("big", 1ull << 63)};
  // Both the spins and the rarities of spin 1 are out of order on purpose.
  b.ChestSpinChars = {Spin(3, {2, 1}), Spin(1, {6, 3, 4}), Spin(2, {1})};
  // Kind 2 has no descriptor of level 1, and kind 4 changes both its name and its NPC flag between
  // its levels.
  b.MonsterDescriptors = {Monster(1, 1, false, "Orc"), Monster(2, 2, true, "Bandit"), Monster(4, 1, true, "Npc"),
                          Monster(4, 2, false, "NotNpc")};
  // Level 2 is left out: a gap between ruins levels is allowed, unlike one between building
  // levels.
  b.RuinChars = {Ruins(1), Ruins(3)};
  // Sixty levels in a row, so 60 is the highest valid level and 61 the first one past the end.
  for (std::int32_t level = 1; level <= 60; ++level) {
    auto hero = MakeRef<HeroLevelDescriptor>();
    hero->Level = level;
    b.HeroDescriptor.push_back(hero);
  }
  // The same id twice is accepted for shop items, and both records stay in the full list.
  b.ShopItemsDescriptors = {WithId<ShopItemDescriptor>("Wood7"), WithId<ShopItemDescriptor>("Wood7")};
  b.LootContainers = {WithId<LootContainerDescriptor>("Chest")};
  auto hall = MakeRef<AllianceHallKindDescriptor>();
  hall->Id = 12;
  b.AHBonuses = {hall};

  // Its tier stays at the default, which keeps this piece out of the lookup by id.
  auto tier0 = MakeRef<EquipmentDescriptor>();
  tier0->CroppedId = std::string("Helmet0");
  auto helmet = MakeRef<EquipmentDescriptor>();
  helmet->CroppedId = std::string("Helmet1");
  helmet->Tier = 1;
  auto level = MakeRef<EquipmentLevelDescriptor>();
  // The level has an id of its own, under which it can be found without going through the helmet.
  level->EquipmentId = std::string("Helmet1_2");
  helmet->Levels = {level};
  b.EquipmentDescriptors = {tier0, helmet};
  const auto recipe = [](const char* id, std::vector<std::string> ingredients) {
    auto r = MakeRef<CraftRecipeDescriptor>();
    r->EquipmentDescriptorCroppedId = std::string(id);
    r->CroppedIngredientIds = std::move(ingredients);
    return r;
  };
  // A recipe whose ingredient ids are all empty is skipped, while one filled id among them is
  // enough to keep it, as in Real.
  b.CraftRecipeDescriptors = {recipe("None", {}), recipe("Blank", {"", ""}), recipe("Real", {"", "Iron1"})};

  const auto modifiers = [](CombatUnitKind kind, const std::vector<std::pair<CombatUnitKind, std::int64_t>>& values) {
    auto d = MakeRef<UnitKindModificatorsDescriptor>();
    d->UnitKind = kind;
    for (const auto& [k, m] : values) {
      auto entry = MakeRef<UnitKindModificator>();
      entry->Kind = k;
      entry->Modificator = m;
      d->Modificators.push_back(entry);
    }
    return d;
  };
  // Given from the attacker's side: Infantry has +100 against Cavalry and -50 against Archers. The
  // storage turns this round into what each target suffers.
  b.UnitKindModificatorDescriptors = {
      modifiers(CombatUnitKind::Infantry, {{CombatUnitKind::Cavalry, 100}, {CombatUnitKind::Archers, -50}})};

  const auto role = [](std::int32_t number, std::vector<std::int32_t> actions) {
    auto r = MakeRef<AllianceRolePermissions>();
    r->MemberRole = number;
    r->AllowedAction = std::move(actions);
    return r;
  };
  // Role 7 and action 23 are not known to the storage, and role 6 comes twice. The unknown action
  // costs role 5 that one entry, not the loading of the data.
  b.AllianceRoles = {role(5, {1, 23}), role(7, {1}), role(0, {0}), role(6, {2}), role(6, {3})};
  return loader;
}

// The order of the members matters. The storage reads the loader and logs while it is built, so
// both the loader and the sink must be declared before it; otherwise the messages from loading
// would be lost.
struct GameDataStorageTest : ::testing::Test {
  BundleLoader loader = SampleLoader();
  test::CommonLogSink log;
  GameDataStorage storage{loader};
};

// Fixes the contract callers rely on: which lookups may be used without a null check and which may
// not. Moving a lookup from one table to the other changes what its callers must handle.
TEST_F(GameDataStorageTest, LookupsThatRaiseAndLookupsThatAnswerAbsent) {
  struct Lookup {
    const char* name;
    std::function<bool()> absent;
  };
  // The kind is the name that Error::Kind returns, so the exact class of the error is checked and
  // not just its base.
  struct Raising {
    const char* name;
    const char* kind;
    std::function<bool()> absent;
  };
  // A known research with a missing level gives a different error than an unknown research. Ids
  // are compared with their case, as infantry1 shows, and the Try form for heroes still throws for
  // level 0.
  const Raising raising[] = {
      {"building descriptor", "KeyNotFoundError",
       [&] { return !storage.GetDescriptorForBuilding(BuildingType::Hospital); }},
      {"slot kind", "KeyNotFoundError",
       [&] { return storage.GetSlotKind(BuildingType::Hospital) == BuildingSlotKind{}; }},
      {"research", "KeyNotFoundError", [&] { return !storage.GetDescriptorForResearch("Tech9"); }},
      {"research level", "InvalidOperationError", [&] { return !storage.GetDescriptorForResearch("Tech1", 3); }},
      {"unit", "KeyNotFoundError",
       [&] { return !storage.GetDescriptorForCombatUnit(*Unit(CombatUnitKind::Infantry, "infantry1")); }},
      {"talent", "KeyNotFoundError", [&] { return !storage.GetDescriptorForTalent("Talent1"); }},
      {"hero level 0", "IndexOutOfRangeError", [&] { return !storage.GetHeroDescriptorByLevel(0); }},
      {"hero level 61", "IndexOutOfRangeError", [&] { return !storage.GetHeroDescriptorByLevel(61); }},
      {"try hero level 0", "IndexOutOfRangeError", [&] { return !storage.TryGetHeroDescriptorByLevel(0); }},
      {"shop item", "KeyNotFoundError", [&] { return !storage.GetShopItemById("Stone1"); }},
      {"booster", "KeyNotFoundError", [&] { return !storage.GetBooster("Booster1"); }},
      {"loot container", "KeyNotFoundError", [&] { return !storage.GetLootContainer("Other"); }},
      {"equipment of tier 0", "KeyNotFoundError", [&] { return !storage.GetEquipmentItemDescriptor("Helmet0"); }},
      {"equipment level", "KeyNotFoundError", [&] { return !storage.GetEquipmentLevelDescriptor("Helmet1_3"); }},
      {"gem level", "KeyNotFoundError", [&] { return !storage.GetGemLevelDescriptor("Ruby1_1"); }},
      {"satellite", "KeyNotFoundError", [&] { return !storage.GetSatelliteDescriptor(1); }},
      {"satellite event", "KeyNotFoundError", [&] { return !storage.GetSatelliteEventDescriptor(1); }},
      {"vip level 0", "IndexOutOfRangeError", [&] { return !storage.GetVipDescriptorByLevel(0); }},
      {"spin 0", "IndexOutOfRangeError", [&] { return !storage.GetGachaSpinCharsForSpin(0); }},
  };
  for (const auto& lookup : raising) {
    SCOPED_TRACE(lookup.name);
    try {
      // The result is not used. The comparison inside each lambda merely gives the different
      // return types a common bool form.
      lookup.absent();
      ADD_FAILURE() << "answered";
    } catch (const Error& error) {
      EXPECT_EQ(error.Kind(), lookup.kind);
    }
  }
  // In contrast to a research level, a missing building level is answered with null. The same
  // holds for a hero level above the maximum when it is asked for through the Try form.
  const Lookup absent[] = {
      {"building level", [&] { return !storage.GetDescriptorForBuilding(BuildingType::Farm, 4); }},
      {"monster", [&] { return !storage.GetMonsterDescriptor(1, 2); }},
      {"try hero level 61", [&] { return !storage.TryGetHeroDescriptorByLevel(61); }},
      {"quest", [&] { return !storage.GetQuestById("Quest1"); }},
      {"gem", [&] { return !storage.GetGemDescriptor("Ruby"); }},
      {"skipped recipe", [&] { return !storage.GetCraftRecipeDescriptor("Blank"); }},
      {"ruins level", [&] { return !storage.GetRuinCharsByLevel(2); }},
      {"hall", [&] { return !storage.GetAllianceHallKind(AllianceHallId{.KingdomId = 1, .Id = 13}); }},
      {"yield place", [&] { return !storage.GetYieldPlaceDescriptorByTier(ItemKind::Wood, 1); }},
      {"unlock research 0", [&] { return !storage.GetResearchIdForMonsterUnlock(0); }},
      {"unlock research 3", [&] { return !storage.GetResearchIdForMonsterUnlock(3); }},
      {"shop item by try",
       [&] {
         // Starts with a real object, so the check proves that a failed lookup clears the caller's
         // reference and does not leave the old one in it.
         Ref<ShopItemDescriptor> item = MakeRef<ShopItemDescriptor>();
         return !storage.TryGetShopItemById("Stone1", item) && !item;
       }},
      {"loot container test", [&] { return !storage.HasLootContainer("Other"); }},
  };
  for (const auto& lookup : absent) {
    SCOPED_TRACE(lookup.name);
    EXPECT_TRUE(lookup.absent());
  }
  // The overload with a level looks for the id first, so an unknown id is reported as a missing
  // key and not as a missing level.
  EXPECT_THROW(storage.GetDescriptorForResearch("Tech9", 1), KeyNotFoundError);
}

TEST_F(GameDataStorageTest, KeepsTheOrdersOfTheGameData) {
  std::vector<std::string> quests;
  for (const auto& quest : storage.GetAllQuests()) quests.push_back(quest->Id);
  // By weight: b 1, c 3, a 5, then big with 2^63.
  EXPECT_EQ(quests, (std::vector<std::string>{"b", "c", "a", "big"}));

  // Given as 6, 3, 4; the lowest rarity comes first after loading.
  EXPECT_EQ(storage.GetGachaSpinCharsForSpin(1)->ProbabilityList.at(0)->RarityLevel, 3);
  EXPECT_EQ(storage.GetGachaSpinCharsForSpin(3)->SpinNumber, 3);
  // Past the last spin the last one stays in force, so the seventh spin uses the data of spin 3.
  EXPECT_EQ(storage.GetGachaSpinCharsForSpin(7)->SpinNumber, 3);

  // The later Farm replaces the earlier in its place, with its third level.
  const auto buildings = storage.GetAllBuildingDescriptors();
  ASSERT_EQ(buildings.size(), 2u);
  EXPECT_EQ(buildings[0]->BuildingType, BuildingType::Farm);
  EXPECT_TRUE(storage.GetDescriptorForBuilding(BuildingType::Farm, 3));
  // The overload taking a BuildingWithLevel must lead to the same record, not to an equal copy.
  EXPECT_TRUE(Same(storage.GetDescriptorForBuilding(BuildingWithLevel{.BuildingType = BuildingType::Farm, .Level = 3}),
                   storage.GetDescriptorForBuilding(BuildingType::Farm, 3)));

  // Infantry's +100 against Cavalry appears under Cavalry as -100 from Infantry, and the -50
  // against Archers as 50.
  const auto cavalry = storage.GetUnitVulnerabilities(CombatUnitKind::Cavalry);
  ASSERT_TRUE(cavalry);
  EXPECT_EQ(cavalry->Modificators.at(0)->Kind, CombatUnitKind::Infantry);
  EXPECT_EQ(cavalry->Modificators.at(0)->Modificator, -100);
  EXPECT_EQ(storage.GetUnitVulnerabilities(CombatUnitKind::Archers)->Modificators.at(0)->Modificator, 50);
  // No unit in the data has a modifier against Infantry, so there is no entry for it, not an empty
  // one.
  EXPECT_FALSE(storage.GetUnitVulnerabilities(CombatUnitKind::Infantry));

  // Equal addresses show that the list is handed out by reference and not built again for each
  // call.
  EXPECT_EQ(&storage.GetAllShopItems(), &storage.GetAllShopItems());
  EXPECT_EQ(storage.GetAllShopItems().size(), 2u);
}

TEST_F(GameDataStorageTest, DerivedTables) {
  // Unlocks are counted from 1 in the order of the researches that carry the boost: Tech1 is 1 and
  // Tech3 is 2. The way back gives 0 for a research that unlocks nothing.
  EXPECT_EQ(storage.GetResearchIdForMonsterUnlock(2), "Tech3");
  EXPECT_EQ(storage.GetMonsterLevelByUnlockResearchId("Tech3"), 2);
  EXPECT_EQ(storage.GetMonsterLevelByUnlockResearchId("Tech2"), 0);
  EXPECT_EQ(storage.GetHeroMaxLevel(), 60);
  EXPECT_EQ(storage.TryGetHeroDescriptorByLevel(60)->Level, 60);

  ArmyState army;
  army.Troops = {MakeRef<Troop>(Troop{.CombatUnitType = Unit(CombatUnitKind::Infantry, "Infantry1"), .Amount = 10}),
                 MakeRef<Troop>(Troop{.CombatUnitType = Unit(CombatUnitKind::Beasts, "Beasts1"), .Amount = 5})};
  // Each troop counts its amount times the influence of its unit: 10 * 3 + 5 * 7 = 65.
  EXPECT_EQ(storage.GetInfluenceByArmyState(army), 65);
  EXPECT_EQ(storage.GetInfluenceByArmyState(ArmyState{}), 0);
  // The units are split by kind: Infantry1 belongs to the barracks list and Beasts1 to the
  // menagerie list.
  EXPECT_EQ(storage.GetBarracksCombatUtits().size(), 1u);
  EXPECT_EQ(storage.GetMenagerieCombatUtits().size(), 1u);

  EXPECT_TRUE(storage.GetCraftRecipeDescriptor("Real"));
  EXPECT_TRUE(
      Same(storage.GetEquipmentLevelDescriptor("Helmet1_2"), storage.GetEquipmentItemDescriptor("Helmet1")->Levels[0]));
  // The kingdom plays no part in the lookup; the kind of hall depends on Id alone.
  EXPECT_TRUE(Same(storage.GetAllianceHallKind(AllianceHallId{.KingdomId = 1, .Id = 12}),
                   storage.GetAllianceHallKind(AllianceHallId{.KingdomId = 2, .Id = 12})));

  // The name comes from the last descriptor of the kind, whereas the NPC answer comes from its
  // level 1 descriptor. An unknown kind has an empty name.
  EXPECT_EQ(storage.GetMonsterKindStr(4), "NotNpc");
  EXPECT_EQ(storage.GetMonsterKindStr(9), "");
  EXPECT_TRUE(storage.IsNpcMonster(4));
  EXPECT_FALSE(storage.IsNpcMonster(2));  // its descriptors begin at level 2
  // The assertion guards back(), which must not be called on an empty vector. The last entry is
  // read because loading has already logged errors.
  ASSERT_FALSE(log.Errors.empty());
  EXPECT_EQ(log.Errors.back(), "Unknown monster kind:2");

  // The client's data carry no ruin places: the fallback stands in, grouped by resource.
  const auto wood = storage.GetRuinYieldPlaceDescriptorByTier(ItemKind::Wood, 3);
  ASSERT_TRUE(wood);
  EXPECT_EQ(wood->MaxCapacity, 2000000u);
  EXPECT_EQ(wood->MiningSpeedBoost, 250000);
  EXPECT_TRUE(storage.GetRuinYieldPlaceDescriptorByTier(ItemKind::Iron, 6));
}

TEST_F(GameDataStorageTest, AllianceRoles) {
  EXPECT_EQ(log.Errors.size(), 2u);  // role 7 and action 23, each skipped
  const auto invite = static_cast<AllianceManagementActionType>(1);
  EXPECT_TRUE(storage.CheckIfRoleHasRightsToPerformAction({}, invite));  // NoRole may
  // An action that is not listed for the role is refused.
  EXPECT_FALSE(storage.CheckIfRoleHasRightsToPerformAction({AllianceMemberRole::TreasurerRole}, invite));
  EXPECT_TRUE(storage.CheckIfRoleHasRightsToPerformAction({AllianceMemberRole::UndefinedRole},
                                                          static_cast<AllianceManagementActionType>(0)));
  // A role given twice keeps only its last entry.
  EXPECT_FALSE(storage.CheckIfRoleHasRightsToPerformAction({AllianceMemberRole::ChiefRole},
                                                           static_cast<AllianceManagementActionType>(2)));
  EXPECT_TRUE(storage.CheckIfRoleHasRightsToPerformAction({AllianceMemberRole::ChiefRole},
                                                          static_cast<AllianceManagementActionType>(3)));
}

// Uses a bundle of its own, since the articles and prices have to be controlled exactly and the
// shared sample sets neither.
TEST(GameDataStorage, TheAllianceShopAndThePriceTablesComeFromTheData) {
  BundleLoader loader;
  const auto article = [](const char* id, bool enabled, bool basic) {
    auto item = WithId<ShopItemDescriptor>(id);
    item->EnabledAllianceShop = enabled;
    item->IsBasic = basic;
    return item;
  };
  // The three articles cover the cases: offered and basic, not offered, and offered but not basic.
  loader.Bundle.ShopItemsDescriptors = {article("Food1", true, true), article("Gem1_1", false, false),
                                        article("CardGold_1K", true, false)};
  const auto prices = [](PriceTier tier, double amount) {
    auto table = MakeRef<TierPriceData>();
    table->Tier = tier;
    auto price = MakeRef<PriceEntry>();
    price->Currency = 1;
    price->Amount = amount;
    table->Prices = {price};
    return table;
  };
  // Price1 comes twice with different amounts, to show which of the two tables is kept.
  loader.Bundle.FixedPrices = {prices(PriceTier::Price1, 0.99), prices(PriceTier::Price5, 4.99),
                               prices(PriceTier::Price1, 1.09)};
  const GameDataStorage storage(loader);

  const auto& offered = storage.GetAllianceShopAssortment();
  // Gem1_1 is left out and the other two keep the order of the data. A basic article is unlimited,
  // while any other starts limited with a stock of 0.
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0]->ItemId.Value(), "Food1");
  EXPECT_FALSE(offered[0]->LimitedQuantity->IsLimited);
  EXPECT_EQ(offered[1]->ItemId.Value(), "CardGold_1K");
  EXPECT_TRUE(offered[1]->LimitedQuantity->IsLimited);
  EXPECT_EQ(offered[1]->LimitedQuantity->Quantity, 0u);

  // The later table for a tier replaces the earlier; a tier without a table gives null.
  EXPECT_DOUBLE_EQ(storage.GetFixedPrices(PriceTier::Price1)->Prices.at(0)->Amount, 1.09);
  EXPECT_DOUBLE_EQ(storage.GetFixedPrices(PriceTier::Price5)->Prices.at(0)->Amount, 4.99);
  EXPECT_FALSE(storage.GetFixedPrices(PriceTier::Price2));
}

// Data that contradict themselves must throw from the constructor, so that no half-usable storage
// exists. Each case damages an otherwise empty bundle in one way, which ties the error to that
// damage.
TEST(GameDataStorage, InconsistentDataFailTheBuild) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing.
    void (*damage)(GDBundle&);
    // Null means that the text is not fixed and any Error will do.
    const char* message;
  };
  const Case cases[] = {
      {"building levels 1, 2, 4",
       [](GDBundle& b) {
         b.BuildingRequirements.push_back(Building(BuildingType::Farm, {1, 2, 4}));
       },
       "Inconsistent building levels"},
      {"building level 0 first",
       [](GDBundle& b) {
         // There is no gap here, but the levels have to start at 1.
         b.BuildingRequirements.push_back(Building(BuildingType::Farm, {0, 1}));
       },
       "Inconsistent building levels"},
      {"research levels 2, 3",
       [](GDBundle& b) {
         // Also without a gap; level 1 is missing.
         b.ResearchRequirements.push_back(Research("Tech1", {2, 3}));
       },
       "Inconsistent research levels"},
      {"research without levels", [](GDBundle& b) { b.ResearchRequirements.push_back(Research("Tech1", {})); },
       nullptr},
      {"research id twice",
       [](GDBundle& b) {
         // A repeated building type replaces the earlier record, but a repeated research id is an
         // error.
         b.ResearchRequirements.push_back(Research("Tech1", {1}));
         b.ResearchRequirements.push_back(Research("Tech1", {1}));
       },
       nullptr},
      {"ruins level twice",
       [](GDBundle& b) {
         // Ruins levels may have gaps, yet each level may stand in the data once.
         b.RuinChars = {Ruins(3), Ruins(3)};
       },
       nullptr},
      {"constant key twice",
       [](GDBundle& b) {
         // Both entries carry the same value as well; the repeated key alone is enough to fail.
         for (int i = 0; i < 2; ++i) {
           auto entry = MakeRef<GeneralConstDescriptor>();
           entry->Key = std::string("HealTimePercents");
           entry->Value = std::string("1");
           b.Consts.push_back(entry);
         }
       },
       nullptr},
      {"shop item without id", [](GDBundle& b) { b.ShopItemsDescriptors.push_back(MakeRef<ShopItemDescriptor>()); },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BundleLoader loader;
    c.damage(loader.Bundle);
    try {
      GameDataStorage storage(loader);
      // Reached when the constructor returned, which means that the damage went unnoticed.
      ADD_FAILURE() << "built";
    } catch (const Error& error) {
      if (c.message) EXPECT_EQ(error.Message(), c.message);
    }
  }
  // An empty bundle is consistent. This also shows that the cases above fail through their damage
  // and not because the other tables are empty.
  BundleLoader empty;
  EXPECT_NO_THROW(GameDataStorage{empty});
}

}  // namespace
}  // namespace orbisk
