/*
 * Walks the descriptors of the sample bundle and the values of many enums, asks one icon preloader
 * for the picture of each, and fails with a list of the requests that got none. The names in the
 * art step's index go into a fake sprite source, the sample data goes through a loader into a
 * storage, and the preloader works over both. Each answer ends up in one of two collections: the
 * names of the sprites found, or the labels of the requests that came back null. The checks at the
 * end read both, so they have to follow the whole walk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "icons_fake_sprites.h"
#include "model/icons/icon_preloader.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "sample_bundle.h"
#include "support/build_paths.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// A file that can't be opened gives an empty string and no error, because the iterator over a
// failed stream is already at its end. A missing index therefore shows up later, as an empty set
// of names. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The index of the pictures that the art step drew.
std::filesystem::path ArtIndex() { return std::filesystem::path(test_paths::ArtDir()) / "index.json"; }

// Scans the text with a pattern and doesn't parse the JSON, so a "name" key counts at whatever
// depth it stands, and repeated names collapse in the set. An entry such as "name": "a_1" yields
// a_1; spaces may follow the colon but not precede it, and a name ends at the first quote, even an
// escaped one.
std::set<std::string> ArtNames() {
  // The regex iterator keeps positions inside this string, so the text must be a named local that
  // outlives the loop.
  const std::string text = ReadFile(ArtIndex());
  static const std::regex kName(R"re("name":\s*"([^"]+)")re");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kName); it != std::sregex_iterator(); ++it) {
    names.insert((*it)[1]);
  }
  return names;
}

// Every picture that the sample game data and the enums can ask for is drawn by the art step.
TEST(IconSampleArt, EveryObjectOfTheSampleDataHasItsPicture) {
  test::FakeSprites sprites(ArtNames());
  // Stops the test here, since without names the rest would only report picture after picture as
  // missing.
  ASSERT_FALSE(sprites.Names.empty()) << ArtIndex();
  const auto folder = std::filesystem::temp_directory_path() / "orbisk-icons-sample";
  // Starts from an empty folder, so that nothing an earlier run left there can stand in for the
  // sample bundle.
  std::filesystem::remove_all(folder);
  LogCapture log;
  ClientInternalDataLoader loader(folder, test::SampleBundle);
  ASSERT_TRUE(loader.HasData());
  const GameDataStorage storage(loader);
  // The preloader is handed the storage by address, so the storage is declared first and destroyed
  // after it.
  const IconPreloader icons(sprites, &storage);

  std::vector<std::string> missing;
  std::set<std::string> found;
  // Records a miss and goes on, so one run lists every gap. A hit is stored under the sprite's own
  // name and not the object's: two objects that share a picture count once in found, which matters
  // for the threshold at the end.
  const auto check = [&](const std::string& what, IconPreloader::Sprite sprite) {
    if (sprite) {
      found.insert(sprite->Name());
    } else {
      missing.push_back(what);
    }
  };

  for (const auto& building : loader.LoadLevelRequirements()) {
    // Both ends are included: a building with MaxLevel 3 is asked for at levels 0, 1, 2 and 3.
    for (std::int32_t level = 0; level <= building->MaxLevel; ++level) {
      check(std::string(EnumName(building->BuildingType)) + " " + std::to_string(level),
            icons.LoadIcon(building->BuildingType, level));
    }
  }
  for (const auto& article : loader.LoadShopItemsDescriptors()) {
    for (const bool small : {false, true}) check(article->Id.Value(), icons.LoadIcon(ItemId(article->Id), small));
  }
  // Equipment, and materials below, are asked for by CroppedId, so descriptors with the same one
  // ask for the same picture again. That is harmless for found, but a gap would be listed once per
  // descriptor.
  for (const auto& piece : loader.LoadEquipmentDescriptors()) {
    check(piece->CroppedId.Value(), icons.LoadIcon(ItemId(piece->CroppedId)));
  }
  for (const auto& material : loader.LoadMaterialDescriptors()) {
    check(material->CroppedId.Value(), icons.LoadIcon(ItemId(material->CroppedId)));
  }
  for (const auto& booster : loader.LoadBoostItemsDescriptors()) {
    // A booster is reached through two overloads, by descriptor and by item id. The suffix in the
    // second label tells which of them failed.
    check(booster->Id.Value(), icons.LoadIcon(*booster));
    check(booster->Id.Value() + " item", icons.LoadIcon(ItemId(booster->Id)));
  }
  for (const auto& unit : loader.LoadCombatUnitRequirements()) {
    // The name and the kind are both read through UnitType, so an entry without one has nothing to
    // ask for.
    if (!unit->UnitType) continue;
    const ItemId id(unit->UnitType->Name);
    for (const bool big : {false, true}) check(id.Str(), icons.LoadTroopIcon(id, big));
    check(id.Str() + " kind", CombatUnitTypeEx::LoadIcon(icons, unit->UnitType->Kind));
  }
  for (const auto& research : loader.LoadResearchRequirements()) {
    check(research->ResearchId.Value(), icons.LoadIcon(*research));
  }
  for (const auto& talent : loader.LoadHeroTalentsDescriptors()) {
    check(talent->TalentId.Value(), icons.LoadIcon(*talent));
  }
  for (const auto& quest : loader.LoadQuestsDescriptors()) {
    check("quest " + quest->Id.Value(), icons.LoadIcon(*quest));
  }
  // Keyed by the name of the kind, so the descriptors of one monster at several levels leave a
  // single entry, holding the picture of the last one visited.
  std::map<std::string, std::string> bigByKind;
  for (const auto& monster : loader.LoadMonsterDescriptors()) {
    const std::string& name = monster->MonsterKind.Value();
    check(name, icons.LoadKingdomCellPreview(KingdomCellObjectType::Monster, KingdomCellGeneratorType::EmptyGenerator,
                                             monster->MonsterKindId, monster->Level));
    check(name + " big", icons.LoadMonsterIconBig(name));
    check(name + " event", icons.LoadEventMonsterIcon(name));
    // Only the object type and the monster kind are filled in; the popup picture has to be found
    // from these two alone.
    KingdomCellObjectRpc cell;
    cell.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::Monster);
    cell.MonsterKindId = monster->MonsterKindId;
    const auto big = KingdomCellObjectClientEx::GetBigIcon(icons, storage, cell);
    check(name + " popup", big);
    // NPC monsters are left out of the uniqueness check, though their popup picture is still
    // required by the line above. A null picture is left out too, as it is already listed as
    // missing.
    if (big && !storage.IsNpcMonster(monster->MonsterKindId)) bigByKind[name] = big->Name();
  }
  // A popup shows each kind of monster large in a picture of its own.
  std::set<std::string> bigPictures;
  // Shared pictures collapse in the set: three kinds with two pictures between them give 2 against
  // 3, and the comparison fails.
  for (const auto& [kind, picture] : bigByKind) bigPictures.insert(picture);
  EXPECT_EQ(bigPictures.size(), bigByKind.size());
  for (const auto& satellite : loader.LoadSatelliteDescriptors()) {
    check("satellite " + std::to_string(satellite->Level), icons.LoadSatelliteIcon(satellite->Level));
  }
  for (const auto& hall : loader.LoadAHDescriptors()) {
    const std::string what = "hall " + std::to_string(hall->Id);
    check(what + " background", icons.LoadAllianceHallBackground(hall->Id));
    check(what + " preview", icons.LoadAHPreview(hall->Id));
    check(what + " pictogram", icons.LoadPictogram(hall->Id));
    check(what + " tab", icons.LoadTabIcon(hall->Id));
  }
  // Level 0 has an icon as well, so n descriptors lead to n + 1 requests.
  for (std::size_t level = 0; level <= loader.LoadVipLevelsDescriptors().size(); ++level) {
    check("vip " + std::to_string(level), icons.LoadVipLevelIcon(static_cast<std::uint32_t>(level)));
  }

  for (const auto& [kind, name] : EnumValues<BoostKind>()) {
    check(std::string(name), icons.LoadIcon(kind));
    check(std::string(name) + " event", icons.LoadEventIcon(kind));
    check(std::string(name) + " background", icons.LoadBackground(kind));
  }
  for (const auto& [kind, name] : EnumEntries<HeroKind>()) {
    check(std::string(name), icons.LoadHeroAvatar(kind));
    check(std::string(name) + " skin", icons.LoadHeroSkin(kind));
    check(std::string(name) + " class", icons.LoadHeroClassIcon(kind));
  }
  for (const auto& [kind, name] : EnumEntries<UserAvatarKind>()) {
    for (const bool small : {false, true}) check(std::string(name), icons.LoadAvatar(kind, small));
  }
  for (const auto& [category, name] : EnumEntries<ItemCategory>()) {
    check(std::string(name), icons.LoadCategoryIcon(category));
  }
  for (const auto& [kind, name] : EnumEntries<EquipmentKind>()) check(std::string(name), icons.LoadIcon(kind, false));
  check("shield slot", icons.LoadIcon(EquipmentKind::Sets, true));
  for (const auto& [type, name] : EnumEntries<ReportIconType>()) check(std::string(name), icons.LoadIcon(type));
  for (const auto& [biome, name] : EnumValues<BiomeZoneEnum>()) {
    check(std::string(name), icons.LoadMonsterBackgroundBig(biome));
  }
  for (const auto& [generator, name] : EnumValues<KingdomCellGeneratorType>()) {
    check(std::string(name), icons.LoadResourceIcon(generator));
    for (std::int32_t level = 1; level <= 10; ++level) {
      check(std::string(name) + " preview", icons.LoadResourceGeneratorPreview(generator, level));
    }
  }
  for (std::int32_t level = 1; level <= 10; ++level) {
    check("invader preview", icons.LoadInviderResourceGeneratorPreview(level));
    for (const auto& [type, name] : EnumValues<KingdomCellObjectType>()) {
      // Monsters and alliance halls were already walked from their descriptors, with their real
      // kinds and ids.
      if (type == KingdomCellObjectType::Monster || type == KingdomCellObjectType::AllianceHall) continue;
      // Matches by substring, so both ResourceGenerator and RuinResourceGenerator count as sites
      // and go on to the loop over generator kinds.
      const bool site = std::string_view(name).find("ResourceGenerator") != std::string_view::npos;
      if (!site) {
        // A null answer is a failure for EmptyKingdomCell only. For the other types that aren't
        // sites it is passed over, so this loop won't report it if such a type loses its preview.
        const auto sprite = icons.LoadNpcPreview(type, level);
        // Object types the map draws by other means have no preview of their own.
        if (sprite || type == KingdomCellObjectType::EmptyKingdomCell) check(std::string(name), sprite);
        continue;
      }
      for (const auto& [generator, generatorName] : EnumValues<KingdomCellGeneratorType>()) {
        if (generator == KingdomCellGeneratorType::EmptyGenerator) continue;
        // A kind that CheckGeneratorType turns into another one is taken as a ruin kind. Plain
        // sites skip those, while the ruin sites are asked for every kind except EmptyGenerator.
        const bool ruin = IconPreloader::CheckGeneratorType(generator) != generator;
        if (type == KingdomCellObjectType::ResourceGenerator && ruin) continue;
        const std::string what = std::string(name) + " " + std::string(generatorName);
        check(what, icons.LoadKingdomCellPreview(type, generator, 0, level));
        if (type == KingdomCellObjectType::ResourceGenerator) {
          // The third argument is the monster kind, as in the call for monsters above: 0 leaves
          // the site free, and 1 puts a monster on it.
          check(what + " invaded", icons.LoadKingdomCellPreview(type, generator, 1, level));
        }
      }
    }
  }
  // Samples levels 1, 4, 7 and so on up to 100, which makes 34 requests. They share one label, so
  // a gap doesn't tell its level.
  for (std::int32_t level = 1; level <= 100; level += 3) {
    check("city", icons.LoadNpcPreview(KingdomCellObjectType::UserCity, level));
  }
  for (const auto& [rank, name] : EnumValues<AllianceMemberRank>()) {
    check(std::string(name), icons.LoadAllianceRankIcon(rank));
    check(std::string(name) + " shine", icons.LoadAllianceRankIconShine(rank));
    // These two ranks need the normal icon and the shine, but no small icon.
    if (rank != AllianceMemberRank::UndefinedRank && rank != AllianceMemberRank::NotAMember) {
      check(std::string(name) + " small", icons.LoadAllianceRankSmallIcon(rank));
    }
  }
  for (const auto& [language, name] : EnumValues<LanguageKind>()) {
    check(std::string(name), icons.LoadLanguageIcon(language));
    check(std::string(name) + " round", icons.LoadExternalSprite(IconPreloader::GetRoundIconName(language)));
  }
  for (std::int32_t act = 1; act <= 23; ++act) {
    check("act " + std::to_string(act), icons.LoadCampaignActImage(std::to_string(act)));
  }
  for (const auto& [kind, name] : EnumValues<LadderGoalKind>()) {
    check(std::string(name), icons.LoadEventIcon(kind));
    check(std::string(name) + " big", icons.LoadEventBigPreview(kind));
  }
  for (const auto& [league, name] : EnumValues<LeagueType>()) check(std::string(name), icons.LoadIcon(league));
  for (const auto& [type, name] : EnumValues<BankBundleType2>()) {
    if (type == BankBundleType2::UndefinedBundleType) continue;
    BankOffer offer;
    offer.BundleType2 = type;
    check(std::string(name), icons.LoadIcon(offer));
  }
  // The pairs 5000 and 5001, and 80000 and 80001, are neighbours, so a picture chosen by ranges of
  // gold is asked for on both sides of such a step.
  for (const std::uint64_t gold : {1, 5000, 5001, 20000, 40000, 80000, 80001}) {
    BankOffer offer;
    offer.GoldPackGold = gold;
    check("gold pack " + std::to_string(gold), icons.LoadGoldPackIcon(offer));
  }

  // The walk reaches the data: an empty bundle or index would pass it without looking at anything.
  EXPECT_GT(found.size(), 900u) << found.size();
  std::string list;
  for (const auto& what : missing) list += "\n  " + what;
  // The whole list goes into one message, so a single failed run shows all the pictures still to
  // be drawn.
  EXPECT_TRUE(missing.empty()) << missing.size() << " objects without a picture:" << list;
}

}  // namespace
}  // namespace orbisk
