/*
 * Turns game records, ids and enum values into sprites by composing a picture name and looking it
 * up. The loaders that return a sprite end in LoadExternalSprite, mostly by way of LoadPreview,
 * which first cuts the folders off the path. A null result means that there is no picture, and the
 * fallbacks here are built on it: a special name is tried first and a general one after it. Game
 * data is needed for boosters, researches and monsters, and their pictures are null without it.
 * Social avatars are the exception, as they arrive later through a callback.
 */
#include "model/icons/icon_preloader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/string_ex.h"
#include "gamedata/city_manager.h"
#include "gamedata/game_data_storage.h"
#include "model/items/item_id_ex.h"

namespace orbisk {
namespace {

// Enumerator names go straight into picture names, so renaming an enumerator changes which picture
// is looked up.
template <class E>
std::string Name(E value) {
  return std::string(EnumName(value));
}

std::string Lower(std::string text) {
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which a plain char can hold.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Num(std::int64_t value) { return std::to_string(value); }

// Relies on the ruin generators having consecutive values, with food first and gold last.
// CheckGeneratorType depends on the same run.
bool IsRuinGenerator(KingdomCellGeneratorType generator) {
  return generator >= KingdomCellGeneratorType::RuinFoodGenerator &&
         generator <= KingdomCellGeneratorType::RuinGoldGenerator;
}

// Item kinds whose pictures sit in one folder under the lower-cased id, with no fallback.
constexpr std::array kUniqueBoostKinds = {ItemKind::CardFood, ItemKind::CardStone,    ItemKind::CardIron,
                                          ItemKind::CardWood, ItemKind::CardSilver,   ItemKind::CardGold,
                                          ItemKind::CardXP,   ItemKind::CardTimeBoost};
// LoadIcon adds an "s" to the kind's name to form the folder and looks these up by the cropped id,
// trying two names.
constexpr std::array kFolderKinds = {ItemKind::Equipment, ItemKind::Material, ItemKind::Knife, ItemKind::Tech,
                                     ItemKind::Talent};
// These are looked up by the full id, through LoadTroopIcon.
constexpr std::array kTroopKinds = {ItemKind::Beasts,  ItemKind::Infantry, ItemKind::Cavalry,
                                    ItemKind::Archers, ItemKind::Siege,    ItemKind::Spies};

template <class Array, class E>
bool Contains(const Array& values, E value) {
  return std::ranges::find(values, value) != values.end();
}

// A boost missing from this table is not an error: LoadBackground then uses "invaders_goal_big".
constexpr std::pair<BoostKind, std::string_view> kBoostBackgrounds[] = {
    {BoostKind::BuildingSpeedPercent, "influence_goal_big"},
    {BoostKind::MarchSpeedPercent, "reinforcment_sent_news"},
    {BoostKind::OverallSpeedPercent, "reinforcment_sent_news"},
    {BoostKind::MarchCapacityPercent, "train_army_big"},
    {BoostKind::TrainSpeedPercent, "train_army_big"},
    {BoostKind::UnitsTrainSizePercent, "train_army_big"},
    {BoostKind::HeroAttackPercent, "attack_success_background"},
    {BoostKind::UnitsAttackPercent, "opponents_goal_big"},
    {BoostKind::ResearchSpeedPercent, "defence_success_background"},
    {BoostKind::ArmyUpkeepReductionPercent, "reinforcment_resived_news"},
    {BoostKind::XPBonusPercent, "power_goal_big"},
    {BoostKind::IronProductionSpeedPercent, "resources_background"},
    {BoostKind::StoneProductionSpeedPercent, "resources_background"},
    {BoostKind::WoodProductionSpeedPercent, "resources_background"},
    {BoostKind::FoodProductionSpeedPercent, "resources_background"},
    {BoostKind::SilverProductionSpeedPercent, "resources_background"},
    {BoostKind::ResourceProductionSpeedPercent, "resources_goal_big"},
    {BoostKind::AttackImmuneFlag, "alliance_hall_news"},
};

// Unlike the boost backgrounds, a bundle type missing here makes LoadIcon throw, so a new type
// needs its row together with its picture.
constexpr std::pair<BankBundleType2, std::string_view> kBundlePictures[] = {
    {BankBundleType2::MilitaryBundle, "Bundles/military_bundle"},
    {BankBundleType2::CraftBundle, "Bundles/craft_bundle"},
    {BankBundleType2::EconomyBundle, "Bundles/economy_bundle"},
    {BankBundleType2::GeneralBundle, "Bundles/general_bundle"},
    {BankBundleType2::BoosterBundle, "Bundles/booster_bundle"},
    {BankBundleType2::GoldBundle, "Bundles/gold_bundle"},
    {BankBundleType2::SubscriptionResources, "Bundles/s_resources_bundle"},
    {BankBundleType2::SubscriptionSilver, "Bundles/s_silver"},
    {BankBundleType2::SubscriptionGold, "Bundles/s_gold_bundle"},
    {BankBundleType2::SubscriptionThief, "Bundles/s_thief_bundle"},
    {BankBundleType2::RelicsBundle, "Bundles/relics_bundle"},
};

// Act id and number of its picture. Several acts share a picture, and an act without a row gets
// picture 1.
constexpr std::pair<std::string_view, std::int32_t> kActImages[] = {
    {"1", 1},  {"2", 1},  {"3", 1},  {"4", 1},   {"5", 7},   {"6", 2},  {"7", 2},  {"8", 2},
    {"9", 1},  {"10", 1}, {"11", 3}, {"12", 1},  {"13", 4},  {"14", 5}, {"15", 6}, {"16", 8},
    {"17", 9}, {"18", 1}, {"19", 2}, {"20", 11}, {"21", 12}, {"22", 6},
};

// Upper bounds of the gold packs' pictures, inclusive; more gold than the last is the fifth.
constexpr std::uint64_t kGoldPackBounds[] = {5000, 20000, 40000, 80000};

}  // namespace

// Asks HasSprite before GetSprite, so an unknown name gives null. The result points at the sprite
// that the collection hands out and is not the caller's to delete.
IconPreloader::Sprite IconPreloader::LoadExternalSprite(std::string_view spriteName) const {
  const std::string name = StringEx::ToUnderscore(spriteName);
  return _sprites.HasSprite(name) ? &_sprites.GetSprite(name) : nullptr;
}

IconPreloader::Sprite IconPreloader::LoadPreview(std::string_view path, bool /*nullError*/) const {
  // Only the part after the last slash names the picture: "Bundles/craft_bundle" is looked up as
  // "craft_bundle". Two pictures in different folders therefore need different names.
  const auto slash = path.rfind('/');
  return LoadExternalSprite(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

IconPreloader::Sprite IconPreloader::LoadHeroAvatar(HeroKind kind) const {
  return LoadExternalSprite(EnumName(kind) + "Avatar");
}

IconPreloader::Sprite IconPreloader::LoadHeroSkin(HeroKind kind) const {
  return LoadExternalSprite(EnumName(kind) + "Skin");
}

IconPreloader::Sprite IconPreloader::LoadHeroClassIcon(HeroKind kind) const {
  // InfantryFemale and InfantryMale both come down to "Infantry" and share the picture
  // "InfantryIcon".
  std::string name = EnumName(kind);
  // Male first: in a Female name the search for "Male" (case counts) finds nothing.
  for (const std::string_view cut : {"Male", "Female"}) {
    if (const auto at = name.find(cut); at != std::string::npos) {
      name.resize(at);
      break;
    }
  }
  return LoadExternalSprite(name + "Icon");
}

IconPreloader::Sprite IconPreloader::LoadAvatar(UserAvatarKind avatar, bool small) const {
  return LoadExternalSprite(EnumName(avatar) + (small ? "_small" : ""));
}

IconPreloader::Sprite IconPreloader::LoadHeroAvatar(const HeroInfo& hero) const {
  // A hero without skin information is shown with skin 0, which is AnimalFemale.
  return LoadHeroAvatar(static_cast<HeroKind>(hero.SkinInfo ? hero.SkinInfo->Skin : 0));
}

IconPreloader::Sprite IconPreloader::LoadHeroSkin(const HeroInfo& hero) const {
  return LoadHeroSkin(static_cast<HeroKind>(hero.SkinInfo ? hero.SkinInfo->Skin : 0));
}

IconPreloader::Sprite IconPreloader::LoadAvatar(const UserAvatarInfo* avatarInfo, bool small) const {
  // A player without an avatar record has no picture; no default avatar is put in here.
  return avatarInfo ? LoadAvatar(static_cast<UserAvatarKind>(avatarInfo->Avatar), small) : nullptr;
}

IconPreloader::Sprite IconPreloader::LoadAvatar(const UserInfoCropped& user, bool smallAvatar) const {
  return LoadAvatar(user.UserAvatarInfo.Get(), smallAvatar);
}

// The first id in the list that starts with "fb" wins over the single SocialId. The fallback may
// be of another kind, which is why LoadSocialAvatar checks the prefix again.
std::string IconPreloader::SocialAvatarId(const UserInfoCropped& user) {
  const auto found = std::ranges::find_if(user.SocialIds, [](const std::string& id) { return id.starts_with("fb"); });
  return found != user.SocialIds.end() ? *found : user.SocialId;
}

void IconPreloader::LoadSocialAvatar(const Lifetime& owner, const Ref<UserInfoCropped>& user,
                                     std::function<void(const engine::Sprite&)> action) const {
  // Without a user, a social service or an "fb" id the action is never called, so the caller must
  // already show something in its place.
  if (!user || !_social) return;
  const std::string socialId = SocialAvatarId(*user);
  if (!socialId.starts_with("fb")) return;
  // The callback holds its own reference to the user, so the record is still there when the answer
  // comes. The id is worked out anew at that point and compared with the one answered.
  _social->GetSocialTexture2D(
      owner, socialId,
      [user, action = std::move(action)](const std::shared_ptr<engine::Texture>& texture, const std::string& answered) {
        // The record is shared and patched in place: a late answer for an id the player no longer has is stale.
        if (!texture || answered != SocialAvatarId(*user) || !action) return;
        action(engine::Sprite::Of(texture));
      });
}

// With preferSmallIcon the name with "_small" is tried first and the plain one after it, so an
// item without a small picture still gets its normal one.
IconPreloader::Sprite IconPreloader::TwoAttempts(std::string_view folder, std::string_view cropped,
                                                 bool preferSmallIcon) const {
  const std::string base(folder);
  const std::string id(cropped);
  if (auto* first = LoadPreview(base + "/" + id + (preferSmallIcon ? "_small" : ""))) return first;
  return LoadPreview(base + "/" + (preferSmallIcon ? "" : "Small/") + id);
}

// The three kind tables are checked before the switch, so a kind listed in one of them never
// reaches a case below. Some kinds are looked up by the full id and others by the cropped one, and
// mixing the two up would miss the picture. SharesPicture repeats this division and must change
// along with it.
IconPreloader::Sprite IconPreloader::LoadIcon(const ItemId& id, bool preferSmallIcon) const {
  const ItemKind kind = id.Kind();
  const std::string& text = id.Str();
  const std::string_view cropped = id.CroppedId();
  if (Contains(kUniqueBoostKinds, kind)) return LoadPreview("Unique/Boosts/" + Lower(text));
  if (Contains(kFolderKinds, kind)) return TwoAttempts(Name(kind) + "s", cropped, preferSmallIcon);
  if (Contains(kTroopKinds, kind)) return LoadTroopIcon(id, false);
  switch (kind) {
    case ItemKind::Gem: return LoadPreview("Gems/" + text);
    case ItemKind::FragmentGem: return LoadPreview("Relics/Fragments/" + text);
    case ItemKind::Loot:
      // Loot without a picture of its own gets the common one.
      if (auto* own = LoadPreview("Loots/" + std::string(cropped))) return own;
      return LoadPreview("Loots/LootCommon");
    // A booster's picture depends on its descriptor and not on its id. Without game data, or with
    // an id that the data does not know, the result is null.
    case ItemKind::Booster: {
      Ref<BoosterDescriptor> booster;
      if (_data) {
        try {
          booster = _data->GetBooster(cropped);
        } catch (const KeyNotFoundError&) {
          return nullptr;
        }
      }
      return booster ? LoadIcon(*booster) : nullptr;
    }
    default: return TwoAttempts("Unique", cropped, preferSmallIcon);
  }
}

// True only for an item that LoadIcon would send to its default branch and whose cropped id
// differs from the full one, so that the picture does not stand for the full id. The kinds refused
// here are the ones with their own branch in LoadIcon; a branch added there needs its kind added
// here.
bool IconPreloader::SharesPicture(const ItemId& id) {
  const ItemKind kind = id.Kind();
  if (Contains(kUniqueBoostKinds, kind) || Contains(kFolderKinds, kind) || Contains(kTroopKinds, kind)) return false;
  switch (kind) {
    case ItemKind::Gem:
    case ItemKind::FragmentGem:
    case ItemKind::Loot:
    case ItemKind::Booster: return false;
    default: return id.CroppedId() != id.Str();
  }
}

IconPreloader::Sprite IconPreloader::LoadIcon(const InventoryItem& item) const {
  return LoadIcon(ItemId(item.Itemid), false);
}

IconPreloader::Sprite IconPreloader::LoadIcon(const CombatUnitType& unit, bool big) const {
  // A unit without a name is looked up under an empty name, or as "Big".
  return LoadPreview((unit.Name.HasValue() ? unit.Name.Value() : std::string()) + (big ? "Big" : ""));
}

IconPreloader::Sprite IconPreloader::LoadTroopIcon(const ItemId& id, bool big) const {
  return LoadPreview(id.Str() + (big ? "Big" : ""));
}

IconPreloader::Sprite IconPreloader::LoadCategoryIcon(ItemCategory category) const {
  return LoadExternalSprite("ItemCategory_" + EnumName(category));
}

IconPreloader::Sprite IconPreloader::LoadCategoryIcon(const ItemId& id) const {
  return LoadCategoryIcon(ItemIdEx::ToCategory(id));
}

IconPreloader::Sprite IconPreloader::LoadIcon(EquipmentKind kind, bool shieldSlot) const {
  // The shield slot overrides the kind: with shieldSlot set the name is "EquipShield" whatever
  // `kind` holds.
  return LoadExternalSprite("Equip" + (shieldSlot ? std::string("Shield") : EnumName(kind)));
}

IconPreloader::Sprite IconPreloader::LoadIcon(const BoosterDescriptor& booster) const {
  // A descriptor without a value names no boost, so there is nothing to look up.
  if (!booster.Value) return nullptr;
  const BoostKind kind = booster.Value->Kind;
  if (!booster.TimeStr.empty()) {
    // Only the last character of TimeStr enters the name: a text ending in "h" looks for the
    // boost's name with "_h". When there is no such picture, the one without a time is used.
    if (auto* timed = LoadPreview("Boosts/" + Name(kind) + "_" + booster.TimeStr.back())) return timed;
  }
  return LoadIcon(kind);
}

IconPreloader::Sprite IconPreloader::LoadIcon(BoostKind kind) const { return LoadPreview("Boosts/" + Name(kind)); }

IconPreloader::Sprite IconPreloader::LoadEventIcon(BoostKind kind) const {
  return LoadPreview("Events/Boosts/" + Name(kind) + "_Event");
}

IconPreloader::Sprite IconPreloader::LoadBackground(BoostKind kind) const {
  const auto* found = std::ranges::find(kBoostBackgrounds, kind, &std::pair<BoostKind, std::string_view>::first);
  return LoadPreview(found != std::end(kBoostBackgrounds) ? found->second : "invaders_goal_big");
}

IconPreloader::Sprite IconPreloader::LoadIcon(BuildingType building, std::int32_t level) const {
  return LoadPreview("Buildings/Building" + Name(building) + Num(MagicCitadelLevelToIconNumFormula(level)));
}

IconPreloader::Sprite IconPreloader::LoadIcon(const CityManager& city, const CityCellId& cell) const {
  // A cell that the city does not have and a cell with nothing built on it both give null. A level
  // below 1 counts as 1.
  const Ref<CityCell>& found = city.GetCell(cell.Id);
  if (!found || !found->Building) return nullptr;
  return LoadIcon(found->Building->BuildingType, std::max(found->Building->Level, 1));
}

std::int32_t IconPreloader::MagicCitadelLevelToIconNumFormula(std::int32_t citadelLevel) {
  // The division is single precision, so that a level lands in the same band as the art was drawn for.
  auto n = static_cast<std::int32_t>(static_cast<float>(citadelLevel) / 4.9f);
  // Pictures 1 to 4 cover levels 1-4, 5-9, 10-14 and 15-19. Quotients 4 and 5 both give picture 5,
  // so it covers levels 20 to 29, and level 30 (30 / 4.9 = 6.1) gives picture 6.
  return n < 5 ? n + 1 : n;
}

IconPreloader::Sprite IconPreloader::LoadDescriptorIcon(const NullableString& icon, std::string_view what,
                                                        const NullableString& id) const {
  // An icon that is unset and one that is empty are treated alike: the gap in the data is logged
  // with the descriptor's id, and the caller gets null.
  if (!icon.HasValue() || icon.Value().empty()) {
    Log::Error("[IconPreloader] - DG BUG. " + std::string(what) + " " + (id.HasValue() ? id.Value() : "") +
               " has no Icon");
    return nullptr;
  }
  return LoadPreview(GetIconFolderById(icon.Value()) + "/" + icon.Value());
}

IconPreloader::Sprite IconPreloader::LoadIcon(const ResearchDescriptor& research) const {
  return LoadDescriptorIcon(research.Icon, "Research", research.ResearchId);
}

IconPreloader::Sprite IconPreloader::LoadIcon(const HeroTalentDescriptor& talent) const {
  return LoadDescriptorIcon(talent.Icon, "Hero Talent", talent.TalentId);
}

std::string IconPreloader::GetIconFolderById(std::string_view id) {
  // The emptiness check must come before front(), which is undefined on an empty view. An id that
  // starts with neither "Tech", a digit nor "Skill" counts as a troop's.
  if (id.starts_with("Tech") || (!id.empty() && std::isdigit(static_cast<unsigned char>(id.front())))) {
    return "Researches";
  }
  return id.starts_with("Skill") ? "HeroSkills" : "Troops";
}

IconPreloader::Sprite IconPreloader::LoadIcon(ResearchVisualGroup group) const { return LoadPreview(Name(group)); }

IconPreloader::Sprite IconPreloader::LoadIcon(const QuestDescriptor& quest) const {
  switch (quest.TriggerAction) {
    case QuestTrigger::BuildTrigger:
      // A building trigger without its building has no picture. The level is passed on as it
      // stands, without the lower bound that the city cell overload applies.
      return quest.TriggerBuilding ? LoadIcon(quest.TriggerBuilding->BuildingType, quest.TriggerBuilding->Level)
                                   : nullptr;
    case QuestTrigger::TrainTrigger: return LoadPreview(quest.TriggerUnitId);
    case QuestTrigger::ResearchTrigger: {
      // Each link on the way to the research may be missing, so they are checked in order before
      // the id is read.
      if (!_data || !quest.TriggerTech || !quest.TriggerTech->ResearchId.HasValue()) return nullptr;
      Ref<ResearchDescriptor> research;
      try {
        research = _data->GetDescriptorForResearch(quest.TriggerTech->ResearchId.Value());
      } catch (const KeyNotFoundError&) {
        // A quest may name a research that the data does not have. Catching the error here leaves
        // that one quest without a picture.
        return nullptr;
      }
      return research ? LoadIcon(*research) : nullptr;
    }
  }
  // A quest with no trigger the client knows (an absent field reads as 0) has no picture; the quest list shows it
  // without one rather than failing.
  return nullptr;
}

IconPreloader::Sprite IconPreloader::LoadPreview(const KingdomCellObjectRpc* obj) const {
  // A null object stands for an empty cell and has its own picture, while the WatchTowerObject
  // overload gives null.
  if (!obj) return LoadExternalSprite("EmptyKingdomCell");
  // A cell without a hall id passes -1, which LoadKingdomCellPreview takes as no hall.
  return LoadKingdomCellPreview(static_cast<KingdomCellObjectType>(obj->ObjectType),
                                static_cast<KingdomCellGeneratorType>(obj->GeneratorKind), obj->MonsterKindId,
                                obj->ObjectLevel, obj->AllianceHallId ? obj->AllianceHallId->Id : -1);
}

IconPreloader::Sprite IconPreloader::LoadPreview(const WatchTowerObject* obj) const {
  if (!obj) return nullptr;
  return LoadKingdomCellPreview(static_cast<KingdomCellObjectType>(obj->ObjectType),
                                static_cast<KingdomCellGeneratorType>(obj->GeneratorKind), obj->MonsterKindId,
                                obj->ObjectLevel);
}

IconPreloader::Sprite IconPreloader::LoadNpcPreview(KingdomCellObjectType type, std::int32_t level) const {
  // No generator and monster kind 0 are passed, so this suits the cell types whose picture follows
  // from the level alone.
  return LoadKingdomCellPreview(type, KingdomCellGeneratorType::EmptyGenerator, 0, level);
}

IconPreloader::Sprite IconPreloader::LoadKingdomCellPreview(KingdomCellObjectType type,
                                                            KingdomCellGeneratorType generator,
                                                            std::int32_t monsterKind, std::int32_t level,
                                                            std::int32_t allianceHallId) const {
  // Raised to 1 before the switch, so no case below sees a level of 0 or less.
  level = std::max(level, 1);
  switch (type) {
    case KingdomCellObjectType::EmptyKingdomCell: return LoadExternalSprite("EmptyKingdomCell");
    case KingdomCellObjectType::ResourceGenerator:
    case KingdomCellObjectType::RuinResourceGenerator:
      return LoadExternalSprite(GetPreviewNameCellGenerator(generator, level, monsterKind));
    // One picture for every five levels: 1 to 4 give 1, 5 to 9 give 2, and from 20 on it stays at
    // 5.
    case KingdomCellObjectType::UserCity: return LoadExternalSprite("user_city" + Num(std::clamp(level / 5 + 1, 1, 5)));
    case KingdomCellObjectType::Monster:
      // The record holds only a number for the monster, and the name that its picture needs comes
      // from the game data.
      return _data ? LoadMonsterIcon(_data->GetMonsterKindStr(monsterKind)) : nullptr;
    case KingdomCellObjectType::AllianceHall: return allianceHallId >= 0 ? LoadAHPreview(allianceHallId) : nullptr;
    case KingdomCellObjectType::NPC_Village:
    case KingdomCellObjectType::SatelliteCity:
      return LoadExternalSprite("npc_village_preview" + Num(std::clamp(level, 0, 5)));
    case KingdomCellObjectType::NPC_Orcs: return LoadExternalSprite("npc_orcs_preview" + Num(std::clamp(level, 1, 5)));
    case KingdomCellObjectType::PassiveRuins:
      // Levels 1 and 2 both give picture 1 and level 3 gives 2. There is no upper limit, so a
      // level beyond the pictures gives null.
      return LoadExternalSprite("passive_ruins_preview" + Num(std::max(1, level - 1)));
    case KingdomCellObjectType::NpcCitadel: return LoadExternalSprite("npc_citadel");
    default: return nullptr;
  }
}

std::string IconPreloader::GetPreviewNameCellGenerator(KingdomCellGeneratorType generator, std::int32_t level,
                                                       std::int32_t monsterKind) {
  // Ruins have one picture for each resource whatever their level: RuinFoodGenerator gives
  // "rg_ruinfoodgenerator".
  if (IsRuinGenerator(generator)) return "rg_" + Lower(Name(generator));
  // Numbers lag one behind the level: levels 1 and 2 give 1, and level 5 gives 4.
  const std::string a = Num(std::max(level, 2) - 1);
  // A monster kind other than 0 marks an invader camp, whose picture does not depend on the
  // resource.
  return monsterKind != 0 ? "invader_camp" + a : Name(generator) + a;
}

IconPreloader::Sprite IconPreloader::LoadMonsterIcon(std::string_view monsterName) const {
  return LoadPreview("MapObjects/Monster/" + std::string(monsterName));
}

IconPreloader::Sprite IconPreloader::LoadMonsterIconBig(std::string_view monsterName) const {
  // The big picture is shared by the variants of a monster: "wolf_3" and "wolf" both give
  // "wolf_big". Without an underscore, find returns npos and substr keeps the whole name.
  const std::string_view head = monsterName.substr(0, monsterName.find('_'));
  return LoadPreview("MapObjects/Monster_big/" + std::string(head) + "_big");
}

IconPreloader::Sprite IconPreloader::LoadMonsterBackgroundBig(BiomeZoneEnum biome) const {
  // An undefined biome is shown as forest, so the monster still gets a background.
  if (biome == BiomeZoneEnum::UndefinedBiome) biome = BiomeZoneEnum::Forest;
  return LoadPreview("MapObjects/Monster_big_background/" + Name(biome));
}

IconPreloader::Sprite IconPreloader::LoadEventMonsterIcon(std::string_view monsterName) const {
  return LoadPreview("Events/Monsters/" + std::string(monsterName) + "_Event");
}

IconPreloader::Sprite IconPreloader::LoadResourceIcon(KingdomCellGeneratorType generator) const {
  // RuinFoodGenerator is first mapped to FoodGenerator, then lowered to "foodgenerator" and cut to
  // "food", which gives "foodSmall". Lowering has to come before the search, which looks for
  // "generator" in small letters.
  std::string name = Lower(Name(CheckGeneratorType(generator)));
  if (const auto at = name.find("generator"); at != std::string::npos) name.erase(at, 9);
  return LoadPreview("Unique/Small/" + name + "Small");
}

KingdomCellGeneratorType IconPreloader::CheckGeneratorType(KingdomCellGeneratorType generator) {
  if (!IsRuinGenerator(generator)) return generator;
  // Moves the value from the ruin run to the ordinary one by its distance from the first entry.
  // Both runs must list the resources in the same order, or a ruin would show another resource's
  // icon.
  return static_cast<KingdomCellGeneratorType>(static_cast<std::int32_t>(generator) -
                                               static_cast<std::int32_t>(KingdomCellGeneratorType::RuinFoodGenerator) +
                                               static_cast<std::int32_t>(KingdomCellGeneratorType::FoodGenerator));
}

IconPreloader::Sprite IconPreloader::LoadResourceGeneratorPreview(KingdomCellGeneratorType generator,
                                                                  std::int32_t level) const {
  return LoadPreview("MapObjects/ResourceGenerator/" + Name(generator) + "/" + Num(std::max(level, 2) - 1));
}

IconPreloader::Sprite IconPreloader::LoadInviderResourceGeneratorPreview(std::int32_t level) const {
  return LoadPreview("MapObjects/ResourceGenerator/InvaderCamp/" + Num(std::max(level, 2) - 1));
}

IconPreloader::Sprite IconPreloader::LoadSatelliteIcon(std::int32_t level) const {
  return LoadExternalSprite("npc_village_preview" + Num(std::max(level, 2) - 1));
}

IconPreloader::Sprite IconPreloader::LoadAllianceHallBackground(std::int32_t hallId) const {
  return LoadExternalSprite("a_h_wide_bg_" + Num(hallId));
}

IconPreloader::Sprite IconPreloader::LoadBackground(const AllianceHallInfoCropped& hall) const {
  // A hall record without an id has no picture; the other overloads that take this record do the
  // same.
  return hall.HallId ? LoadAllianceHallBackground(hall.HallId->Id) : nullptr;
}

IconPreloader::Sprite IconPreloader::LoadAHPreview(const AllianceHallInfoCropped& hall) const {
  return hall.HallId ? LoadAHPreview(hall.HallId->Id) : nullptr;
}

IconPreloader::Sprite IconPreloader::LoadPictogram(const AllianceHallInfoCropped& hall) const {
  return hall.HallId ? LoadPictogram(hall.HallId->Id) : nullptr;
}

IconPreloader::Sprite IconPreloader::LoadTabIcon(const AllianceHallInfoCropped& hall) const {
  return hall.HallId ? LoadTabIcon(hall.HallId->Id) : nullptr;
}

IconPreloader::Sprite IconPreloader::LoadAHPreview(std::int32_t hallId) const {
  return LoadExternalSprite("ah_preview_" + Num(hallId));
}

IconPreloader::Sprite IconPreloader::LoadPictogram(std::int32_t hallId) const {
  return LoadExternalSprite("ah_pict_" + Num(hallId));
}

std::string IconPreloader::GetTabIconName(std::int32_t hallId) { return "ah_tab_" + Num(hallId); }

IconPreloader::Sprite IconPreloader::LoadTabIcon(std::int32_t hallId) const {
  return LoadExternalSprite(GetTabIconName(hallId));
}

IconPreloader::Sprite IconPreloader::LoadAllianceRankIcon(AllianceMemberRank rank) const {
  return LoadPreview("Pictograms/AllianceRank_" + Name(rank));
}

IconPreloader::Sprite IconPreloader::LoadAllianceRankIconShine(AllianceMemberRank rank) const {
  return LoadPreview("AllianceRank/AllianceRank_" + Name(rank) + "_Shine");
}

IconPreloader::Sprite IconPreloader::LoadAllianceRankSmallIcon(AllianceMemberRank rank) const {
  // These two values are not ranks that a member can hold, so they give null without a lookup.
  if (rank == AllianceMemberRank::UndefinedRank || rank == AllianceMemberRank::NotAMember) return nullptr;
  return LoadExternalSprite("rank_" + Lower(Name(rank)) + "_small");
}

std::string IconPreloader::GetIconName(LanguageKind language) { return Lower(Name(language)) + "_flag"; }

std::string IconPreloader::GetRoundIconName(LanguageKind language) { return "chat_widget_" + Lower(Name(language)); }

IconPreloader::Sprite IconPreloader::LoadLanguageIcon(LanguageKind language) const {
  return LoadExternalSprite(GetIconName(language));
}

IconPreloader::Sprite IconPreloader::LoadLanguageIcon(std::string_view language) const {
  // The text is used as given, whereas the LanguageKind overload lowers the name first.
  return LoadExternalSprite(std::string(language) + "_flag");
}

std::int32_t IconPreloader::GetIconInde(std::string_view actId) {
  // Ids are compared as text, so only the exact spelling in the table matches.
  const auto* found = std::ranges::find(kActImages, actId, &std::pair<std::string_view, std::int32_t>::first);
  return found != std::end(kActImages) ? found->second : 1;
}

IconPreloader::Sprite IconPreloader::LoadCampaignActImage(std::string_view actId) const {
  return LoadExternalSprite("act_" + Num(GetIconInde(actId)));
}

IconPreloader::Sprite IconPreloader::LoadCampaignActImage(const CampaignActState& act) const {
  // An act without an id passes an empty text, which matches no row and gives picture 1.
  return LoadCampaignActImage(act.ActId && act.ActId->Id.HasValue() ? std::string_view(act.ActId->Id.Value())
                                                                    : std::string_view());
}

IconPreloader::Sprite IconPreloader::LoadCampaignChapterImage(std::int32_t index) const {
  return LoadExternalSprite("chapter_" + Num(index));
}

IconPreloader::Sprite IconPreloader::LoadCampaignChapterImage(const ChapterState&, std::int32_t index) const {
  return LoadCampaignChapterImage(index);
}

IconPreloader::Sprite IconPreloader::LoadEventIcon(LadderGoalKind kind) const { return LoadExternalSprite(Name(kind)); }

IconPreloader::Sprite IconPreloader::LoadEventBigPreview(LadderGoalKind kind) const {
  return LoadPreview("Events/Big/" + Name(kind) + "Big");
}

IconPreloader::Sprite IconPreloader::LoadIcon(ReportIconType type) const {
  return LoadPreview("Pictograms/PersonalReports/" + EnumName(type));
}

IconPreloader::Sprite IconPreloader::LoadIcon(LeagueType league) const {
  return LoadPreview("leagues/League0" + Num(static_cast<std::int32_t>(league)));
}

IconPreloader::Sprite IconPreloader::LoadVipLevelIcon(std::uint32_t vipLevel) const {
  return LoadExternalSprite("vip_level_" + Num(vipLevel));
}

IconPreloader::Sprite IconPreloader::LoadIcon(const BankOffer& offer) const {
  // An offer without a bundle type is a normal case and gives null; only a type that is set but
  // missing from the table throws.
  if (offer.BundleType2 == BankBundleType2::UndefinedBundleType) return nullptr;
  const auto* found =
      std::ranges::find(kBundlePictures, offer.BundleType2, &std::pair<BankBundleType2, std::string_view>::first);
  if (found == std::end(kBundlePictures)) {
    throw ArgumentOutOfRangeError("BundleType2", Num(static_cast<std::int32_t>(offer.BundleType2)),
                                  "A bank offer's bundle type has no picture");
  }
  return LoadPreview(found->second);
}

IconPreloader::Sprite IconPreloader::LoadGoldPackIcon(const BankOffer& offer) const {
  // Counts the bounds that the gold exceeds. 5000 exceeds none and gives Goldpack1, 5001 exceeds
  // one and gives Goldpack2, and 80001 exceeds all four and gives Goldpack5. The count works only
  // while the bounds stay in rising order with the pictures.
  const auto below =
      std::ranges::count_if(kGoldPackBounds, [&](std::uint64_t bound) { return offer.GoldPackGold > bound; });
  return LoadPreview("Bundles/Goldpack" + Num(below + 1));
}

}  // namespace orbisk
