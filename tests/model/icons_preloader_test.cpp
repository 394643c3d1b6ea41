/*
 * Checks which sprite name the preloader derives from each kind of game object, and what it does
 * when the picture or the object's data is absent. Two fake sources do the observing. One says yes
 * to every name, so the returned sprite carries the first name a rule asks for; the other knows a
 * chosen set and lists the names it was asked, which exposes the order of fallbacks. A null
 * result, an exception and a logged error are different outcomes here, and the tests keep them
 * apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "gamedata/city_manager.h"
#include "icons_fake_sprites.h"
#include "model/icons/icon_preloader.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using test::FakeSprites;
using Sprite = IconPreloader::Sprite;

// Every lookup answers yes, so each case shows the first name its rule asks for.
class AnyName final : public ISpriteSource {
 public:
  // Since nothing is refused, no fallback is reached through this source.
  bool HasSprite(const std::string& name) const override {
    Asked.push_back(name);
    return true;
  }
  // The inner source makes a sprite under the requested name, so Name() on the result tells which
  // name the rule built.
  assets::AsyncSprite& GetSprite(const std::string& name) override { return _inner.GetSprite(name); }
  mutable std::vector<std::string> Asked;

 private:
  FakeSprites _inner;
};

// Levels come from the server and may be anything.
constexpr std::int32_t kLeastLevel = std::numeric_limits<std::int32_t>::min();

// One row of the table: a label for failures, the call to make and the name it must lead to. The
// generic lambdas take the preloader as const, so just its const methods can be used in a row.
struct NameCase {
  const char* what;
  std::function<Sprite(const IconPreloader&)> load;
  const char* expected;
};

// The objects built first belong to rows further down whose lambdas capture them by reference.
// They live until the end of the test, and the rows are run before that, so no row sees a dead
// object.
TEST(IconPreloaderTest, EachRuleFamilyNamesItsSprite) {
  Ref<BoosterDescriptor> booster = MakeRef<BoosterDescriptor>();
  booster->Value = MakeRef<SimpleBoostValue>();
  booster->Value->Kind = BoostKind::TrainSpeedPercent;
  // Just the unit letter at the end reaches the name: 8h leads to train_speed_percent_h, without
  // the 8.
  booster->TimeStr = "8h";
  ResearchDescriptor research;
  research.ResearchId = "TechArmor";
  research.Icon = "TechArmor";
  HeroTalentDescriptor talent;
  talent.TalentId = "SkillRage";
  talent.Icon = "SkillRage";
  QuestDescriptor build;
  build.TriggerAction = QuestTrigger::BuildTrigger;
  build.TriggerBuilding = MakeRef<BuildingWithLevel>();
  build.TriggerBuilding->BuildingType = BuildingType::Farm;
  // Goes through the same numbering as a building icon: level 7 is 7 / 5 + 1 = 2, hence
  // building_farm2.
  build.TriggerBuilding->Level = 7;
  QuestDescriptor train;
  train.TriggerAction = QuestTrigger::TrainTrigger;
  // For training the unit id itself is the picture name in lower case, with no level number added.
  train.TriggerUnitId = "Infantry2";
  BankOffer military;
  military.BundleType2 = BankBundleType2::MilitaryBundle;
  HeroInfo hero;
  hero.SkinInfo = MakeRef<HeroSkinInfo>();
  // The server object holds the skin as a plain unsigned number, so the enum is cast here and has
  // to be turned back by the preloader.
  hero.SkinInfo->Skin = static_cast<std::uint32_t>(HeroKind::RangedMale);
  UserInfoCropped user;
  user.UserAvatarInfo = MakeRef<UserAvatarInfo>();
  user.UserAvatarInfo->Avatar = static_cast<std::uint32_t>(UserAvatarKind::AvatarFemale3);
  InventoryItem inventoryItem;
  // The part after the underscore is dropped for materials, so this shows material4.
  inventoryItem.Itemid = "Material4_2";
  CombatUnitType archers;
  archers.Name = "Archers3";
  KingdomCellObjectRpc cell;
  cell.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::AllianceHall);
  cell.AllianceHallId = MakeRef<AllianceHallId>();
  // The hall's id picks its picture, giving ah_preview_9.
  cell.AllianceHallId->Id = 9;
  WatchTowerObject watched;
  watched.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs);
  // The level picks among the previews of the object type, here npc_orcs_preview3.
  watched.ObjectLevel = 3;
  AllianceHallInfoCropped hall;
  hall.HallId = MakeRef<AllianceHallId>();
  hall.HallId->Id = 5;
  RpcSatelliteData satellite;
  // Satellites borrow the village previews: level 4 gives npc_village_preview3.
  satellite.Level = 4;

  // Names are the enum or item name in lower case, with underscores put between words for enums
  // but not for item ids: StoreHouse gives store_house, CardTimeBoost_5m gives cardtimeboost_5m.
  // Some families cut the part behind the underscore, such as equipment and loot, while cards and
  // gems keep it. Levels below the first step must still give picture 1, including the least
  // possible integer, where a careless subtraction would overflow.
  const std::vector<NameCase> cases = {
      {"building level 12", [](auto& p) { return p.LoadIcon(BuildingType::StoreHouse, 12); }, "building_store_house3"},
      {"building level 0", [](auto& p) { return p.LoadIcon(BuildingType::StoreHouse, 0); }, "building_store_house1"},
      {"building level 25", [](auto& p) { return p.LoadIcon(BuildingType::StoreHouse, 25); }, "building_store_house5"},
      {"building level 30", [](auto& p) { return p.LoadIcon(BuildingType::StoreHouse, 30); }, "building_store_house6"},
      {"small avatar", [](auto& p) { return p.LoadAvatar(UserAvatarKind::AvatarMale1, true); }, "avatar_male1_small"},
      {"hero avatar", [](auto& p) { return p.LoadHeroAvatar(HeroKind::AnimalFemale); }, "animal_female_avatar"},
      {"hero skin", [](auto& p) { return p.LoadHeroSkin(HeroKind::SpyMale); }, "spy_male_skin"},
      {"hero class female", [](auto& p) { return p.LoadHeroClassIcon(HeroKind::CavaleryFemale); }, "cavalery_icon"},
      {"hero class male", [](auto& p) { return p.LoadHeroClassIcon(HeroKind::AnimalMale); }, "animal_icon"},
      {"card", [](auto& p) { return p.LoadIcon(ItemId("CardTimeBoost_5m")); }, "cardtimeboost_5m"},
      {"equipment", [](auto& p) { return p.LoadIcon(ItemId("Equipment12_3")); }, "equipment12"},
      {"equipment small", [](auto& p) { return p.LoadIcon(ItemId("Equipment12_3"), true); }, "equipment12_small"},
      {"resource", [](auto& p) { return p.LoadIcon(ItemId("Food")); }, "food"},
      {"gem", [](auto& p) { return p.LoadIcon(ItemId("Gem12_4")); }, "gem12_4"},
      {"loot", [](auto& p) { return p.LoadIcon(ItemId("Loot3_1")); }, "loot3"},
      {"troop", [](auto& p) { return p.LoadIcon(ItemId("Infantry1")); }, "infantry1"},
      {"troop big", [](auto& p) { return p.LoadTroopIcon(ItemId("Infantry1"), true); }, "infantry1_big"},
      {"relic fragment", [](auto& p) { return p.LoadIcon(ItemId("FragmentGem3")); }, "fragment_gem3"},
      {"category", [](auto& p) { return p.LoadCategoryIcon(ItemCategory::Resources); }, "item_category_resources"},
      {"item category", [](auto& p) { return p.LoadCategoryIcon(ItemId("Booster26")); }, "item_category_shield"},
      {"equipment slot", [](auto& p) { return p.LoadIcon(EquipmentKind::Helmets, false); }, "equip_helmets"},
      {"shield slot", [](auto& p) { return p.LoadIcon(EquipmentKind::Helmets, true); }, "equip_shield"},
      {"booster", [&](auto& p) { return p.LoadIcon(*booster); }, "train_speed_percent_h"},
      {"boost", [](auto& p) { return p.LoadIcon(BoostKind::TrainSpeedPercent); }, "train_speed_percent"},
      {"boost event", [](auto& p) { return p.LoadEventIcon(BoostKind::XPBonusPercent); }, "xpbonus_percent_event"},
      {"boost background", [](auto& p) { return p.LoadBackground(BoostKind::XPBonusPercent); }, "power_goal_big"},
      {"boost background default", [](auto& p) { return p.LoadBackground(BoostKind::UnitsDefencePercent); },
       "invaders_goal_big"},
      {"research", [&](auto& p) { return p.LoadIcon(research); }, "tech_armor"},
      {"talent", [&](auto& p) { return p.LoadIcon(talent); }, "skill_rage"},
      {"quest build", [&](auto& p) { return p.LoadIcon(build); }, "building_farm2"},
      {"quest train", [&](auto& p) { return p.LoadIcon(train); }, "infantry2"},
      {"empty cell", [](auto& p) { return p.LoadNpcPreview(KingdomCellObjectType::EmptyKingdomCell, 1); },
       "empty_kingdom_cell"},
      {"city 1", [](auto& p) { return p.LoadNpcPreview(KingdomCellObjectType::UserCity, 1); }, "user_city1"},
      {"city 10", [](auto& p) { return p.LoadNpcPreview(KingdomCellObjectType::UserCity, 10); }, "user_city3"},
      {"city 40", [](auto& p) { return p.LoadNpcPreview(KingdomCellObjectType::UserCity, 40); }, "user_city5"},
      {"village 7", [](auto& p) { return p.LoadNpcPreview(KingdomCellObjectType::NPC_Village, 7); },
       "npc_village_preview5"},
      {"orcs 0", [](auto& p) { return p.LoadNpcPreview(KingdomCellObjectType::NPC_Orcs, 0); }, "npc_orcs_preview1"},
      {"ruins 4", [](auto& p) { return p.LoadNpcPreview(KingdomCellObjectType::PassiveRuins, 4); },
       "passive_ruins_preview3"},
      {"citadel", [](auto& p) { return p.LoadNpcPreview(KingdomCellObjectType::NpcCitadel, 3); }, "npc_citadel"},
      {"generator",
       [](auto& p) {
         // The third argument is 0, so the generator's own type names the picture; the level 3
         // leads to number 2.
         return p.LoadKingdomCellPreview(KingdomCellObjectType::ResourceGenerator,
                                         KingdomCellGeneratorType::FoodGenerator, 0, 3);
       },
       "food_generator2"},
      {"invaded generator",
       [](auto& p) {
         // Differs from the row before in the third argument alone. A 4 there instead of 0 makes
         // the camp picture win over the generator type.
         return p.LoadKingdomCellPreview(KingdomCellObjectType::ResourceGenerator,
                                         KingdomCellGeneratorType::FoodGenerator, 4, 3);
       },
       "invader_camp2"},
      {"ruin generator",
       [](auto& p) {
         // This object type follows another pattern: a prefix and the whole type name in lower
         // case, without inner underscores and without a level number.
         return p.LoadKingdomCellPreview(KingdomCellObjectType::RuinResourceGenerator,
                                         KingdomCellGeneratorType::RuinFoodGenerator, 0, 3);
       },
       "rg_ruinfoodgenerator"},
      {"hall on the map",
       [](auto& p) {
         // The last argument, 4, is the hall id that ends the name; the level 1 before it plays no
         // part. When the id is left out, a hall has no preview at all.
         return p.LoadKingdomCellPreview(KingdomCellObjectType::AllianceHall, KingdomCellGeneratorType::EmptyGenerator,
                                         0, 1, 4);
       },
       "ah_preview_4"},
      {"monster", [](auto& p) { return p.LoadMonsterIcon("Npc_Bandit"); }, "npc_bandit"},
      {"monster big", [](auto& p) { return p.LoadMonsterIconBig("Npc_Bandit"); }, "npc_big"},
      {"monster background", [](auto& p) { return p.LoadMonsterBackgroundBig(BiomeZoneEnum::UndefinedBiome); },
       "forest"},
      {"event monster", [](auto& p) { return p.LoadEventMonsterIcon("Troll"); }, "troll_event"},
      {"resource icon", [](auto& p) { return p.LoadResourceIcon(KingdomCellGeneratorType::RuinFoodGenerator); },
       "food_small"},
      {"empty resource icon", [](auto& p) { return p.LoadResourceIcon(KingdomCellGeneratorType::EmptyGenerator); },
       "empty_small"},
      {"site level 1",
       [](auto& p) { return p.LoadResourceGeneratorPreview(KingdomCellGeneratorType::GoldGenerator, 1); }, "1"},
      {"site level 2",
       [](auto& p) { return p.LoadResourceGeneratorPreview(KingdomCellGeneratorType::GoldGenerator, 2); }, "1"},
      {"camp site level 5", [](auto& p) { return p.LoadInviderResourceGeneratorPreview(5); }, "4"},
      {"satellite", [](auto& p) { return p.LoadSatelliteIcon(1); }, "npc_village_preview1"},
      {"satellite of the least level", [](auto& p) { return p.LoadSatelliteIcon(kLeastLevel); },
       "npc_village_preview1"},
      {"site of the least level",
       [](auto& p) { return p.LoadResourceGeneratorPreview(KingdomCellGeneratorType::GoldGenerator, kLeastLevel); },
       "1"},
      {"camp site of the least level", [](auto& p) { return p.LoadInviderResourceGeneratorPreview(kLeastLevel); }, "1"},
      {"hall background", [](auto& p) { return p.LoadAllianceHallBackground(3); }, "a_h_wide_bg_3"},
      {"hall pictogram", [](auto& p) { return p.LoadPictogram(3); }, "ah_pict_3"},
      {"hall tab", [](auto& p) { return p.LoadTabIcon(3); }, "ah_tab_3"},
      {"rank", [](auto& p) { return p.LoadAllianceRankIcon(AllianceMemberRank::Chief); }, "alliance_rank_chief"},
      {"rank shine", [](auto& p) { return p.LoadAllianceRankIconShine(AllianceMemberRank::Chief); },
       "alliance_rank_chief_shine"},
      {"rank small", [](auto& p) { return p.LoadAllianceRankSmallIcon(AllianceMemberRank::Chief); },
       "rank_chief_small"},
      {"language", [](auto& p) { return p.LoadLanguageIcon(LanguageKind::English); }, "english_flag"},
      {"language text", [](auto& p) { return p.LoadLanguageIcon("german"); }, "german_flag"},
      {"act 5", [](auto& p) { return p.LoadCampaignActImage("5"); }, "act_7"},
      {"act unknown", [](auto& p) { return p.LoadCampaignActImage("99"); }, "act_1"},
      {"chapter", [](auto& p) { return p.LoadCampaignChapterImage(ChapterState{}, 2); }, "chapter_2"},
      {"ladder goal", [](auto& p) { return p.LoadEventIcon(LadderGoalKind::ResourcesGoal); }, "resources_goal"},
      {"ladder goal big", [](auto& p) { return p.LoadEventBigPreview(LadderGoalKind::ResourcesGoal); },
       "resources_goal_big"},
      {"report", [](auto& p) { return p.LoadIcon(ReportIconType::FailedAttack); }, "failed_attack"},
      {"league", [](auto& p) { return p.LoadIcon(LeagueType::League1); }, "league01"},
      {"undefined league", [](auto& p) { return p.LoadIcon(LeagueType::UndefinedLeague); }, "league07"},
      {"vip", [](auto& p) { return p.LoadVipLevelIcon(4); }, "vip_level_4"},
      {"bundle", [&](auto& p) { return p.LoadIcon(military); }, "military_bundle"},
      {"hero's avatar", [&](auto& p) { return p.LoadHeroAvatar(hero); }, "ranged_male_avatar"},
      {"hero's skin", [&](auto& p) { return p.LoadHeroSkin(hero); }, "ranged_male_skin"},
      {"user's avatar", [&](auto& p) { return p.LoadAvatar(user, false); }, "avatar_female3"},
      {"user's small avatar", [&](auto& p) { return p.LoadSmallAvatar(user); }, "avatar_female3_small"},
      {"inventory item", [&](auto& p) { return p.LoadIcon(inventoryItem); }, "material4"},
      {"unit type", [&](auto& p) { return p.LoadIcon(archers, false); }, "archers3"},
      {"unit type big", [&](auto& p) { return p.LoadIcon(archers, true); }, "archers3_big"},
      {"hall cell", [&](auto& p) { return p.LoadPreview(&cell); }, "ah_preview_9"},
      {"no cell", [](auto& p) { return p.LoadPreview(static_cast<const KingdomCellObjectRpc*>(nullptr)); },
       "empty_kingdom_cell"},
      {"watched object", [&](auto& p) { return p.LoadPreview(&watched); }, "npc_orcs_preview3"},
      {"hall's background", [&](auto& p) { return p.LoadBackground(hall); }, "a_h_wide_bg_5"},
      {"hall's preview", [&](auto& p) { return p.LoadAHPreview(hall); }, "ah_preview_5"},
      {"hall's tab", [&](auto& p) { return p.LoadTabIcon(hall); }, "ah_tab_5"},
      {"satellite data", [&](auto& p) { return p.LoadIcon(satellite); }, "npc_village_preview3"},
  };
  // Each row gets its own source and preloader, so no row can profit from a sprite made for
  // another. The label is printed because the rows share the same two checks.
  for (const auto& c : cases) {
    AnyName sprites;
    const IconPreloader preloader(sprites);
    const Sprite sprite = c.load(preloader);
    ASSERT_NE(sprite, nullptr) << c.what;
    EXPECT_EQ(sprite->Name(), c.expected) << c.what;
  }
}

// Each limit belongs to the smaller pack: 5000 is still goldpack1 and 5001 is goldpack2, just as
// 80000 is goldpack4 and 80001 is goldpack5.
TEST(IconPreloaderTest, GoldPacksByAmount) {
  const std::vector<std::pair<std::uint64_t, const char*>> cases = {
      {0, "goldpack1"},     {5000, "goldpack1"},  {5001, "goldpack2"},  {20000, "goldpack2"},
      {40000, "goldpack3"}, {80000, "goldpack4"}, {80001, "goldpack5"},
  };
  for (const auto& [gold, expected] : cases) {
    AnyName sprites;
    BankOffer offer;
    offer.GoldPackGold = gold;
    // The preloader is a temporary, but the sprite is owned by the source, so its name can still
    // be read after the call returns.
    EXPECT_EQ(IconPreloader(sprites).LoadGoldPackIcon(offer)->Name(), expected) << gold;
  }
}

TEST(IconPreloaderTest, FallbacksAskInOrder) {
  {
    // With an empty set each lookup fails, so the list holds the complete chain: the small picture
    // first, then the normal one.
    FakeSprites sprites;
    EXPECT_EQ(IconPreloader(sprites).LoadIcon(ItemId("Equipment12_3"), true), nullptr);
    EXPECT_EQ(sprites.Asked, (std::vector<std::string>{"equipment12_small", "equipment12"}));
  }
  {
    // Without the small variant both steps build the same name, so it is asked twice. The expected
    // list has the name two times for that reason.
    FakeSprites sprites;
    EXPECT_EQ(IconPreloader(sprites).LoadIcon(ItemId("Equipment12_3")), nullptr);
    EXPECT_EQ(sprites.Asked, (std::vector<std::string>{"equipment12", "equipment12"}));
  }
  {
    // Loot without a picture of its own falls back to the common one. That the number is not a
    // known item does not matter, as the name is built from the text.
    FakeSprites sprites({"loot_common"});
    const Sprite loot = IconPreloader(sprites).LoadIcon(ItemId("Loot999999"));
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->Name(), "loot_common");
  }
  {
    BoosterDescriptor booster;
    booster.Value = MakeRef<SimpleBoostValue>();
    booster.Value->Kind = BoostKind::TrainSpeedPercent;
    // The unit letter d is tried first, and when that picture is absent the booster shows the
    // picture of its boost kind.
    booster.TimeStr = "1d";
    FakeSprites sprites({"train_speed_percent"});
    const Sprite sprite = IconPreloader(sprites).LoadIcon(booster);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "train_speed_percent");
    EXPECT_EQ(sprites.Asked, (std::vector<std::string>{"train_speed_percent_d", "train_speed_percent"}));
  }
  {
    FakeSprites sprites;
    const IconPreloader preloader(sprites);
    // These two ranks have no small icon by rule, so null is returned before the source is asked,
    // which the empty list confirms.
    EXPECT_EQ(preloader.LoadAllianceRankSmallIcon(AllianceMemberRank::NotAMember), nullptr);
    EXPECT_EQ(preloader.LoadAllianceRankSmallIcon(AllianceMemberRank::UndefinedRank), nullptr);
    EXPECT_TRUE(sprites.Asked.empty());
  }
}

TEST(IconPreloaderTest, ObjectsWithoutAPictureGiveNull) {
  // One empty source serves the whole test, so its list grows across the calls. Only after the
  // check of that list may a further call look up a name.
  FakeSprites sprites;
  const IconPreloader preloader(sprites);
  EXPECT_EQ(preloader.LoadIcon(BuildingType::Farm, 1), nullptr);

  QuestDescriptor noTrigger;  // an absent trigger reads as 0, which names no picture
  EXPECT_EQ(preloader.LoadIcon(noTrigger), nullptr);
  // The trigger asks for a building picture but no building is attached, so the result is null and
  // not a failure.
  QuestDescriptor buildWithoutBuilding;
  buildWithoutBuilding.TriggerAction = QuestTrigger::BuildTrigger;
  EXPECT_EQ(preloader.LoadIcon(buildWithoutBuilding), nullptr);

  EXPECT_EQ(preloader.LoadAvatar(static_cast<const UserAvatarInfo*>(nullptr), true), nullptr);
  // A user without avatar info and a hall without an id are treated as having no picture, again
  // without a lookup.
  EXPECT_EQ(preloader.LoadAvatar(UserInfoCropped{}, false), nullptr);
  // LoadPreview takes a pointer to a cell or to a watched object, so a bare nullptr would be
  // ambiguous and the cast picks one. The outcome differs as well: a null cell shows the empty
  // cell picture, a null watched object shows nothing.
  EXPECT_EQ(preloader.LoadPreview(static_cast<const WatchTowerObject*>(nullptr)), nullptr);
  EXPECT_EQ(preloader.LoadBackground(AllianceHallInfoCropped{}), nullptr);
  EXPECT_EQ(preloader.LoadNpcPreview(KingdomCellObjectType::AllianceHall, 1), nullptr);  // no hall id given
  EXPECT_EQ(sprites.Asked, std::vector<std::string>{"building_farm1"}) << "only the farm is looked up";
  // An inventory item without its id is an error of the caller and throws, unlike the absent data
  // above.
  EXPECT_THROW(preloader.LoadIcon(InventoryItem{}), ArgumentNullError);

  // The bundle type left at its default simply has no picture, whereas a number that is no known
  // type, such as 12, throws.
  BankOffer undefined;
  EXPECT_EQ(preloader.LoadIcon(undefined), nullptr);
  BankOffer unknown;
  unknown.BundleType2 = static_cast<BankBundleType2>(12);
  EXPECT_THROW(preloader.LoadIcon(unknown), ArgumentOutOfRangeError);

  // The capture starts here so that just the next two calls count. One error is expected for the
  // icon that was never set and one for the icon set to empty text; both calls still return null.
  LogCapture log;
  log.ExpectErrors(2);
  ResearchDescriptor research;
  research.ResearchId = "TechArmor";
  EXPECT_EQ(preloader.LoadIcon(research), nullptr);
  HeroTalentDescriptor talent;
  talent.TalentId = "SkillRage";
  talent.Icon = "";
  EXPECT_EQ(preloader.LoadIcon(talent), nullptr);
}

// A city with one building at a chosen cell; the other cells stay as CityManager creates them.
// Deriving from the manager is what gives access to its cells.
struct OneBuildingCity final : CityManager {
  OneBuildingCity(int cell, BuildingType type, std::int32_t level) {
    // Must be a reference to the slot: with a copy the new cell would never reach the city.
    auto& c = MutableCells()[cell];
    c = MakeRef<CityCell>();
    c->Building = MakeRef<BuildingWithLevel>();
    c->Building->BuildingType = type;
    c->Building->Level = level;
  }
};

TEST(IconPreloaderTest, CityCellsShowTheirBuilding) {
  // Level 0 still shows the first picture, as 0 / 5 + 1 = 1.
  const OneBuildingCity city(3, BuildingType::StoreHouse, 0);
  FakeSprites sprites({"building_store_house1"});
  const IconPreloader preloader(sprites);
  CityCellId cell;
  cell.Id = 3;
  const Sprite built = preloader.LoadIcon(city, cell);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->Name(), "building_store_house1");
  // Forgets the lookup for cell 3, so the next check speaks for cell 4 alone.
  sprites.Asked.clear();
  // A cell inside the city but without a building gives null and asks for nothing.
  cell.Id = 4;
  EXPECT_EQ(preloader.LoadIcon(city, cell), nullptr);
  EXPECT_TRUE(sprites.Asked.empty());
  // A cell number beyond the city throws, so it is not confused with an empty cell.
  cell.Id = 99;
  EXPECT_THROW(preloader.LoadIcon(city, cell), IndexOutOfRangeError);

  CampaignActState act;
  act.ActId = MakeRef<CampaignActId>();
  act.ActId->Id = "14";
  AnyName any;
  // Act ids are mapped to pictures by a table-like choice, not by arithmetic: 14 gives act_5 while
  // 5 gives act_7. An act without an id gets act_1, as does an id that is not known.
  EXPECT_EQ(IconPreloader(any).LoadCampaignActImage(act)->Name(), "act_5");
  EXPECT_EQ(IconPreloader(any).LoadCampaignActImage(CampaignActState{})->Name(), "act_1");
}

// These helpers are static and need neither a preloader nor a sprite source.
TEST(IconPreloaderTest, IconFoldersAndNumbers) {
  EXPECT_EQ(IconPreloader::GetIconFolderById("TechArmor"), "Researches");
  // An id that starts with a digit counts as research just like one with the Tech prefix. What
  // matches no rule, the empty id included, ends up under Troops.
  EXPECT_EQ(IconPreloader::GetIconFolderById("3Walls"), "Researches");
  EXPECT_EQ(IconPreloader::GetIconFolderById("SkillRage"), "HeroSkills");
  EXPECT_EQ(IconPreloader::GetIconFolderById("Infantry1"), "Troops");
  EXPECT_EQ(IconPreloader::GetIconFolderById(""), "Troops");
  // Each pair sits on an edge of a step. Up to level 24 the number is level / 5 + 1, so 14 gives 3
  // and 15 gives 4. Levels 20 to 29 form one double step with number 5, which is why 30 gives 6
  // and not 7.
  const std::vector<std::pair<int, int>> levels = {{0, 1},  {4, 1},  {5, 2},  {9, 2},  {10, 3}, {14, 3},
                                                   {15, 4}, {19, 4}, {20, 5}, {29, 5}, {30, 6}, {34, 6}};
  for (const auto& [level, number] : levels) {
    EXPECT_EQ(IconPreloader::MagicCitadelLevelToIconNumFormula(level), number) << level;
  }
  // A ruin's generator is mapped to the plain generator of the same resource, and a type that is
  // already plain comes back unchanged. Code that picks a picture by resource can then treat both
  // alike.
  EXPECT_EQ(IconPreloader::CheckGeneratorType(KingdomCellGeneratorType::RuinGoldGenerator),
            KingdomCellGeneratorType::GoldGenerator);
  EXPECT_EQ(IconPreloader::CheckGeneratorType(KingdomCellGeneratorType::StoneGenerator),
            KingdomCellGeneratorType::StoneGenerator);
  // The language follows a fixed prefix in lower case, unlike the flag icons, where it comes first
  // as in english_flag.
  EXPECT_EQ(IconPreloader::GetRoundIconName(LanguageKind::English), "chat_widget_english");
}

}  // namespace
}  // namespace orbisk
