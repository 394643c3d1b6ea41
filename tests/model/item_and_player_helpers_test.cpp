// The helpers over items, boosts, timers, players, alliances, locations and map objects, over the sample game data
// and the real texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "gamedata/city_manager.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/geometry/map_point.h"
#include "model/format/data_format_ex.h"
#include "model/items/bank_offer_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/items/empty_records.h"
#include "model/items/equipment_ext.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/item_id_ex.h"
#include "model/items/timer_info_ex.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "model/map/kingdom_location_ex.h"
#include "model/map/map_cell.h"
#include "model/players/alliance_ex.h"
#include "model/players/hero_info_ex.h"
#include "model/players/user_info_ex.h"
#include "sample_bundle.h"
#include "support/log_capture.h"
#include "test_texts.h"

namespace orbisk {
namespace {

// Opens the cells of the city to the tests. The index is cast to an unsigned type, so it must not
// be negative.
struct TestCity : CityManager {
  void Put(int cell, Ref<CityCell> content) { MutableCells()[static_cast<std::size_t>(cell)] = std::move(content); }
};

// Gives each test the real texts and a storage filled from the sample bundle. The loader lives
// only as long as the constructor, while the storage stays for the whole test. The texts come from
// a member initializer, so they are in place before the constructor's body loads the data.
struct Helpers : ::testing::Test {
  Helpers() {
    const auto folder = std::filesystem::temp_directory_path() / "orbisk-model-helpers";
    // The folder is emptied for every test, so each one loads from the bundle and not from what
    // the previous test left.
    std::filesystem::remove_all(folder);
    ClientInternalDataLoader loader(folder, test::SampleBundle);
    data = std::make_unique<GameDataStorage>(loader);
  }
  LogCapture log;
  std::unique_ptr<TestTexts> texts = TestTexts::Real();
  std::unique_ptr<GameDataStorage> data;
};

TEST_F(Helpers, AnItemIdsNumberReadsAsTheUnitItCarries) {
  struct Case {
    const char* id;
    std::string shown;
  };
  // The suffix picks the format: 5m becomes 300 seconds, 1d becomes 86400 seconds, 10K becomes the
  // resource amount 10000, and 15p a percentage. A number without a suffix is shown bare, and an
  // id without a number gives an empty string. Thirty days are a case of their own and stay "30d"
  // in the short form, while 31 days go through the ordinary time format.
  const Case cases[] = {
      {"CardTimeBoost_5m", DataFormatEx::ToTimeString(std::uint64_t{300}, false)},
      {"CardVipTime_1d", DataFormatEx::ToTimeString(std::uint64_t{86400}, false)},
      {"CardVipTime_30d", "30d"},
      {"CardVipTime_31d", DataFormatEx::ToTimeString(std::uint64_t{31} * 86400, false)},
      {"CardFood_10K", DataFormatEx::ToResourceString(std::uint64_t{10000}, false)},
      {"CardXP_15p", DataFormatEx::ToPersentString(std::uint64_t{15})},
      {"CardXP_250", "250"},
      {"Drafts", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemIdEx::GetLocalizedNumber(*data, ItemId(c.id), false), c.shown) << c.id;
  // At length thirty days read as the other spans do, in the names and descriptions of the VIP's cards.
  EXPECT_EQ(ItemIdEx::GetLocalizedNumber(*data, ItemId("CardVipTime_30d"), true), "30 days");
  EXPECT_EQ(ItemIdEx::GetLocalizedNumber(*data, ItemId("CardVipTime_1d"), true), "1 day");
  EXPECT_EQ(ItemIdEx::GetLocalizedName(*data, ItemId("CardVipTime_30d")), "VIP for 30 days");
}

// A name with a place for the number takes the id's number; an id without one is named by its kind, never with a
// gap where the number would stand.
TEST_F(Helpers, AnItemsNameCarriesItsNumberOrNone) {
  const std::pair<const char*, const char*> cases[] = {
      {"FragmentGem", "Gem fragments"},
      {"FragmentGem_10", "10 gem fragments"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(ItemIdEx::GetLocalizedName(*data, ItemId(id)), name) << id;
}

TEST_F(Helpers, ItemCategoriesAndFacts) {
  struct Case {
    const char* id;
    ItemCategory category;
  };
  using enum ItemCategory;
  // The category doesn't follow from the prefix alone. Booster26 is a shield while Booster24 and
  // Booster29 boost resources, and FragmentGem falls under Other while Gem12_4 is a gem.
  const Case cases[] = {
      {"Gold", Resources},
      {"CardGold_1K", Resources},
      {"CardTimeBoost_5m", TimeBooster},
      {"Equipment1021_1", Equipment},
      {"VipPoints", VIPItem},
      {"Booster26", Shield},
      {"Booster24", ResBooster},
      {"Booster29", ResBooster},
      {"Energy", HeroItem},
      {"CardRecallMarch", ArmyBoosters},
      {"Material1_2", Material},
      {"Gem12_4", Gem},
      {"Infantry1", Unit},
      {"FragmentGem", Other},
      {"CardTeleport", Other},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemIdEx::ToCategory(ItemId(c.id)), c.category) << c.id;
  EXPECT_TRUE(ItemIdEx::IsResourceCard(ItemId("CardWood_1K")));
  // A gold card belongs to the Resources category above, yet it isn't a resource card; the two
  // questions have separate answers and can't replace each other.
  EXPECT_FALSE(ItemIdEx::IsResourceCard(ItemId("CardGold_1K")));
  EXPECT_FALSE(ItemIdEx::CanApplyFromShop(ItemId("CardChangeAllianceName")));
  EXPECT_TRUE(ItemIdEx::CanApplyFromShop(ItemId("CardTeleport")));
  InventoryItem gold, fragments, food1, food2;
  gold.Itemid = std::string("Gold");
  fragments.Itemid = std::string("FragmentGem");
  food1.Itemid = std::string("CardFood_1K");
  food2.Itemid = std::string("CardFood_5K");
  // This test of a resource differs from the category as well: gold isn't one here, and gem
  // fragments are.
  EXPECT_FALSE(InventoryItemEx::IsResource(gold));
  EXPECT_TRUE(InventoryItemEx::IsResource(fragments));
  // Cards for 1K and 5K of food count as equal, so the amount in the id plays no part in EqualsEx.
  EXPECT_TRUE(InventoryItemEx::EqualsEx(food1, food2));
  EXPECT_EQ(ItemKingEx::ToResourceType(ItemKind::Gold), ResourceType::Gold);
  // A kind that isn't a unit maps to UnknownType and doesn't throw.
  EXPECT_EQ(ItemKingEx::ToCombatUnitKind(ItemKind::Food), CombatUnitKind::UnknownType);
}

TEST_F(Helpers, BoostValuesReadAsBonuses) {
  struct Case {
    BoostKind kind;
    std::uint64_t value;
    std::string plain, signed_;
  };
  using enum BoostKind;
  // Percentages are held in tenths: 150 reads as 15%, and 125 as 12.5%. The signed form of a
  // reduction has a minus although the stored value is positive. FreeTimerValue is the odd one:
  // its plain form is the number 60, while its signed form is a time of 360 seconds without any
  // sign. HeroEnergyMaxValue is a plain count, so 1500 isn't divided.
  const Case cases[] = {
      {MarchSpeedPercent, 150, "15%", "+15%"},
      {UnitsAttackPercent, 125, "12.5%", "+12.5%"},
      {ArmyUpkeepReductionPercent, 150, "15%", "-15%"},
      {FreeTimerValue, 60, DataFormatEx::ToCommaString(std::uint64_t{60}),
       DataFormatEx::ToTimeString(std::uint64_t{360}, false)},
      {HeroEnergyMaxValue, 1500, DataFormatEx::ToCommaString(std::uint64_t{1500}),
       "+" + DataFormatEx::ToCommaString(std::uint64_t{1500})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoostValueEx::GetStringValue(c.value, c.kind), c.plain) << EnumName(c.kind);
    EXPECT_EQ(BoostValueEx::GetSignStringValue(c.value, c.kind), c.signed_) << EnumName(c.kind);
  }
  EXPECT_EQ(BoostValueEx::GetBoostType(InfantryAttackPercent), BoostType::Military);
  EXPECT_EQ(BoostValueEx::GetBoostType(MarchCapacityPercent), BoostType::Research);
  EXPECT_EQ(BoostValueEx::GetBoostType(HeroEnergyMaxValue), BoostType::Undefined);
}

TEST_F(Helpers, EquipmentSlotsGemsAndTimers) {
  EXPECT_EQ(EquipmentExt::ToEquipmentKind(EquipmentSlot::WeaponBothArmsSlot), EquipmentKind::Weapon);
  // The value 5 is cast in on purpose: a slot with no matching kind throws and doesn't fall back
  // to a default.
  EXPECT_THROW(EquipmentExt::ToEquipmentKind(static_cast<EquipmentSlot>(5)), ArgumentOutOfRangeError);
  EquipmentItem twoHanded;
  twoHanded.EquipmentDescriptorWithLevelCroppedId = std::string("Equipment1026_1");
  // A weapon for both arms is accepted for the left arm slot alone, so the match is wider than
  // equality of slots.
  EXPECT_TRUE(EquipmentExt::IsInCategory(*data, twoHanded, EquipmentSlot::WeaponLeftArmSlot));
  EXPECT_FALSE(EquipmentExt::IsInCategory(*data, twoHanded, EquipmentSlot::HeadSlot));

  TestCity city;
  const ItemId legendary("Equipment1021_6");
  // Without a workshop this item has 3 slots. The workshop of level 21 put in below raises it to
  // 4, while Equipment1021_3 has only 2 in the same city, so the count depends on both the item
  // and the building.
  EXPECT_EQ(EquipmentExt::KindToSlotsAmount(legendary, city), 3);
  auto workshop = MakeRef<CityCell>();
  workshop->Building = MakeRef<BuildingWithLevel>();
  workshop->Building->BuildingType = BuildingType::Workshop;
  workshop->Building->Level = 21;
  workshop->State = BuildingCellState::Normal;
  city.Put(7, workshop);
  EXPECT_EQ(EquipmentExt::KindToSlotsAmount(legendary, city), 4);
  EXPECT_EQ(EquipmentExt::KindToSlotsAmount(ItemId("Equipment1021_3"), city), 2);

  TimerInfo research;
  research.TimerKind = TimerKind::ResearchTimer;
  // Times are in ticks, so this timer ends 100 seconds after zero. At tick 0 the 100 seconds left
  // fit into the 300 free ones and it can be finished free; at its end nothing is left to finish.
  // The same times with a training timer are refused, so the kind of timer decides too.
  research.FinishTime = 100 * kTicksPerSecond;
  EXPECT_TRUE(TimerInfoEx::CanBoostFree(research, LocalTicks(0), 300));
  EXPECT_FALSE(TimerInfoEx::CanBoostFree(research, LocalTicks(100 * kTicksPerSecond), 300)) << "nothing left";
  research.TimerKind = TimerKind::TrainTimer;
  EXPECT_FALSE(TimerInfoEx::CanBoostFree(research, LocalTicks(0), 300));

  auto army = MakeRef<ArmyState>();
  // A troop record in the list isn't enough to make an army: one left at its defaults still counts
  // as empty.
  army->Troops = {MakeRef<Troop>()};
  EXPECT_TRUE(ArmyStateEx::IsEmptyArmy(army));
  auto bag = MakeRef<LootBag>();
  bag->Items = {MakeRef<InventoryItem>()};
  // The bag needs an item with a count to be non-empty. A null bag is empty as well.
  bag->Items[0]->Count = 1;
  EXPECT_FALSE(LootBagEx::IsEmpty(bag));
  EXPECT_TRUE(LootBagEx::IsEmpty({}));
  BankOffer offer;
  // An offer with its bundle type left at the default has no title, which is a normal answer. A
  // number outside the enum, such as 99 below, throws.
  EXPECT_FALSE(BankOfferEx::GetLocalizedTitle(offer));
  offer.BundleType2 = static_cast<BankBundleType2>(99);
  EXPECT_THROW(BankOfferEx::GetLocalizedTitle(offer), ArgumentOutOfRangeError);
}

TEST_F(Helpers, HeroExperienceAtTheLastLevel) {
  HeroInfo hero;
  // The last level has no next one to measure against, so the experience still needed is the
  // largest 64-bit value and not a difference. Progress stays at zero even with 5 points beyond
  // the level's total.
  hero.Level = static_cast<std::uint32_t>(data->GetHeroMaxLevel());
  EXPECT_EQ(HeroInfoEx::GetXpToNextLevel(*data, hero), std::numeric_limits<std::uint64_t>::max());
  EXPECT_LT(HeroInfoEx::GetXpProgress(
                *data, hero, static_cast<std::uint64_t>(data->GetHeroDescriptorByLevel(hero.Level)->TotalXP) + 5),
            1e-6f);
  EXPECT_TRUE(HeroInfoEx::IsMaxLevelReached(*data, hero));
}

// A social id is data: whatever it holds, it cannot change the address it is put into.
TEST_F(Helpers, TheAvatarAddressEscapesTheSocialId) {
  auto user = MakeRef<UserInfoCropped>();
  const std::string_view graph = "https://graph.example/";
  // The prefix alone names the network but no account, so there is no address to build.
  user->SocialId = "fb";
  EXPECT_EQ(UserInfoEx::GetIconURL(user, FBIconType::large, graph), "") << "no account id";
  user->SocialId = "fb1234";
  EXPECT_EQ(UserInfoEx::GetIconURL(user, FBIconType::large, graph), "https://graph.example/1234/picture?type=large");
  // The slash, question mark, equals sign and hash become %2F, %3F, %3D and %23, while dots and
  // the underscore stay. The id therefore remains one segment of the path, and the only query is
  // the picture's type.
  user->SocialId = "fb../me?access_token=x#";
  EXPECT_EQ(UserInfoEx::GetIconURL(user, FBIconType::square, graph),
            "https://graph.example/..%2Fme%3Faccess_token%3Dx%23/picture?type=square");
  EXPECT_EQ(UserInfoEx::GetIconURL({}, FBIconType::small, graph), "");

  user->SocialIds = {"gp77", "fb9"};
  // The listed fb9 is preferred to the main id, which still holds the Facebook id set above.
  EXPECT_EQ(UserInfoEx::FbId(user), "fb9");
  EXPECT_EQ(UserInfoEx::VkId(user), "");
  UserInfoCropped own;
  EXPECT_EQ(UserInfoEx::GetSocialIdsIndex(user, "gp", &own), 0);
  EXPECT_EQ(UserInfoEx::GetSocialIdsIndex(MakeRef<UserInfoCropped>(), "fb", nullptr), -1);
  // The result is an index into the player's own list and not the other user's. The earlier call
  // for gp found its match in user and added nothing; gc has no match in either record, so an
  // empty entry is appended to own and its index, 0, comes back.
  EXPECT_EQ(UserInfoEx::GetSocialIdsIndex(user, "gc", &own), 0) << "an empty entry added to the player's record";
  EXPECT_EQ(own.SocialIds.size(), 1u);
  // The length is given because a literal without it would end at the zero byte and leave only
  // "Ly". The name shown drops that byte and keeps what follows.
  user->CityName = std::string("Ly\0ra", 5);
  EXPECT_EQ(UserInfoEx::GetCityName(*user), "Lyra");
}

TEST_F(Helpers, AlliancesAndLocations) {
  auto alliance = MakeRef<AllianceInfoCropped>();
  // The tag carries a trailing zero byte, which must not appear between the brackets.
  alliance->AllianceTag = std::string("WLF\0", 4);
  alliance->AllianceName = std::string("Wolves");
  alliance->AllianceId = MakeRef<AllianceId>();
  alliance->AllianceId->Id = 3;
  EXPECT_EQ(AllianceEx::GetNameWithTag(alliance), "[WLF] Wolves");
  EXPECT_EQ(AllianceEx::GetNameWithTag(Ref<AllianceInfoCropped>{}), "");
  // The id passed in is a separate copy, so alliances are compared by value and not by record. A
  // player without an alliance id matches none.
  EXPECT_TRUE(AllianceEx::IsMyAlliance(alliance, MakeRef<AllianceId>(*alliance->AllianceId)));
  EXPECT_FALSE(AllianceEx::IsMyAlliance(alliance, {}));
  EXPECT_EQ(AllianceEx::ToAllianceInfo(*alliance)->AllianceName.Value(), "Wolves");

  auto location = MakeRef<KingdomLocation>();
  location->X = 12;
  location->Y = 700;
  EXPECT_EQ(KingdomLocationEx::ToTagString(location), "12:700");
  EXPECT_EQ(KingdomLocationEx::ToShortString(location), "X: 12, Y: 700");
  location->X = 256;
  location->Y = 512;
  // The map spans 512 in each direction: X 256 is half of it, and Y 512 is stored here as a full 1
  // if the axis isn't flipped.
  EXPECT_EQ(KingdomLocationEx::To01Vector(*location), (Vector2{0.5f, 0.5f}));
  // Values outside the unit range are clamped before scaling: 1.2 becomes 512, the upper edge
  // itself, and -0.1 becomes 0.
  const auto back = KingdomLocationEx::UnitVectorToKingdomLocation({1.2f, -0.1f});
  EXPECT_EQ(back->X, 512);
  EXPECT_EQ(back->Y, 0);
}

TEST_F(Helpers, MapObjectNames) {
  KingdomCellObjectRpc generator;
  generator.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
  generator.GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::FoodGenerator);
  EXPECT_EQ(KingdomCellObjectClientEx::GetNameKey(*data, &generator), "FoodGenerator");
  // A monster kind on a generator takes over the name: the same cell is now a camp and no longer a
  // food site.
  generator.MonsterKindId = 2;
  EXPECT_EQ(KingdomCellObjectClientEx::GetNameKey(*data, &generator), "monster_camp_title");
  // No object at all gives the key for empty land, spelled as it stands here.
  EXPECT_EQ(KingdomCellObjectClientEx::GetNameKey(*data, nullptr), "westeland");

  KingdomCellObjectRpc ruin;
  ruin.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::PassiveRuins);
  ruin.CityName = "{0}{1} Lyra";
  EXPECT_EQ(KingdomCellObjectClientEx::GetNameKey(*data, &ruin), "Ruins_Name");
  EXPECT_EQ(KingdomCellObjectClientEx::GetName(*data, &ruin), "Ruins of {0}{1} Lyra")
      << "the player's name is an argument, never a format";
  // A city name of this form counts as no player's name, so the ruins get the title for unnamed
  // ones.
  ruin.CityName = "NPC 4";
  EXPECT_EQ(KingdomCellObjectClientEx::GetNameKey(*data, &ruin), "UnnamedRuins_Title");

  auto a = MakeRef<KingdomCellObjectRpc>(generator);
  a->MarchId = MakeRef<MarchId>();
  auto b = MakeRef<KingdomCellObjectRpc>(*a);
  // The copy of the record shares its march id with the original. Replacing it with an equal copy
  // shows that visual equality looks at the identity of the march record and not at its contents.
  b->MarchId = MakeRef<MarchId>(*a->MarchId);
  EXPECT_FALSE(KingdomCellObjectClientEx::EqualsVisualTo(a, b)) << "equal march ids of two records";
  b->MarchId = a->MarchId;
  EXPECT_TRUE(KingdomCellObjectClientEx::EqualsVisualTo(a, b));
}

TEST_F(Helpers, MapCells) {
  // A cell built without an object still answers for its type and name, as empty land.
  const MapCell empty(3, 4);
  EXPECT_EQ(empty.ObjectType(), MapCell::EmptyKingdomCell);
  EXPECT_FALSE(empty.IsAllianceHall());
  EXPECT_EQ(empty.GetName(*data), "Wasteland");
  auto hall = MakeRef<KingdomCellObjectRpc>();
  hall->ObjectType = MapCell::AllianceHall;
  EXPECT_TRUE(MapCell(3, 4, hall).IsAllianceHall());
  EXPECT_TRUE(empty.IsLocation(KingdomLocation{.X = 3, .Y = 4}));
  EXPECT_FALSE(MapPoint(3, 4).Equals(Ref<KingdomLocation>{}));
  auto ruin = MakeRef<KingdomCellObjectRpc>();
  ruin->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::PassiveRuins);
  ruin->CityName = "Lyra";
  // The cell passes the question on to the object's own naming, so both must give the same text.
  EXPECT_EQ(MapCell(5, 6, ruin).GetName(*data), KingdomCellObjectClientEx::GetName(*data, ruin.Get()));
  EXPECT_EQ(MapCell(5, 6, ruin).GetName(*data), "Ruins of Lyra");
}

// Every deposit on the map, plain or among ruins, has an English name and description.
TEST_F(Helpers, EveryDepositHasANameAndADescription) {
  std::string missing;
  // Missing terms are watched as well as the returned strings, so a failure names the terms that
  // lack a text.
  const auto subscription = Lifetimes::Define(Lifetime::Eternal());
  texts->Service().MissingTerm().Subscribe(subscription.Lifetime(),
                                           [&](const std::string& term, const std::string&) { missing += " " + term; });
  const std::pair<KingdomCellObjectType, std::vector<KingdomCellGeneratorType>> deposits[] = {
      {KingdomCellObjectType::ResourceGenerator,
       {KingdomCellGeneratorType::FoodGenerator, KingdomCellGeneratorType::WoodGenerator,
        KingdomCellGeneratorType::IronGenerator, KingdomCellGeneratorType::StoneGenerator,
        KingdomCellGeneratorType::SilverGenerator, KingdomCellGeneratorType::GoldGenerator}},
      {KingdomCellObjectType::RuinResourceGenerator,
       {KingdomCellGeneratorType::RuinFoodGenerator, KingdomCellGeneratorType::RuinWoodGenerator,
        KingdomCellGeneratorType::RuinIronGenerator, KingdomCellGeneratorType::RuinStoneGenerator,
        KingdomCellGeneratorType::RuinSilverGenerator, KingdomCellGeneratorType::RuinGoldGenerator}},
  };
  // Plain kinds go with the plain site and ruin kinds with the ruin site; the two groups aren't
  // mixed.
  for (const auto& [type, kinds] : deposits) {
    for (const auto kind : kinds) {
      KingdomCellObjectRpc cell;
      cell.ObjectType = static_cast<std::int32_t>(type);
      cell.GeneratorKind = static_cast<std::int32_t>(kind);
      EXPECT_FALSE(KingdomCellObjectClientEx::GetName(*data, &cell).empty()) << cell.GeneratorKind;
      EXPECT_FALSE(KingdomCellObjectClientEx::GetDescription(*data, &cell).empty()) << cell.GeneratorKind;
    }
  }
  // The handler writes to a local string, while the text service belongs to the fixture and lives
  // longer, so the subscription ends inside the test.
  subscription.Terminate();
  EXPECT_EQ(missing, "") << "terms without a text";
}

}  // namespace
}  // namespace orbisk
