/*
 * Answers the questions the forge's screens ask about recipes, pieces and sets. Apart from the
 * rarity counter, whose owner changes it, nothing here keeps state: the functions work on the game
 * data and boosts handed in. InFilter and RecipeOf turn a failed lookup into false or null, so a
 * list can skip an entry without handling exceptions. Odds builds the map that PercentText reads,
 * and its empty result passes through as zero percent. PieceLevels and SetLevels bring pieces and
 * sets to one shape, which FillBonusRow writes out through BoostText.
 */
#include "screens/hero/forge_recipes.h"

#include <charconv>

#include "core/enum_names.h"
#include "core/errors.h"
#include "core/log.h"
#include "gamedata/boosts_bag_base.h"
#include "gamedata/equipment_rarity_calculator.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/equipment_ext.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "ui/binding/generic_bindable_widget.h"

namespace orbisk {

// A rarity outside the array throws std::out_of_range through at(), while Get answers 0 for the
// same value.
void RarityCountData::Add(ItemRarityKind rarity, std::uint32_t count) {
  _rarityCounts.at(static_cast<std::size_t>(rarity)) += count;
}

void RarityCountData::Remove(ItemRarityKind rarity, std::uint32_t count) {
  auto& held = _rarityCounts.at(static_cast<std::size_t>(rarity));
  // The counts are unsigned, so the result is clamped: taking 5 from 3 leaves 0 instead of
  // wrapping to a huge number.
  held = held > count ? held - count : 0;
}

std::uint32_t RarityCountData::Get(ItemRarityKind rarity) const {
  const auto at = static_cast<std::size_t>(rarity);
  return at < kRarities ? _rarityCounts[at] : 0;
}

std::int32_t RarityCountData::PopBest() {
  // The index is unsigned, so the decrement sits in the test: the body sees 6 down to 0, where a
  // test for "at >= 0" would never end.
  for (std::size_t at = kRarities; at-- > 0;) {
    if (_rarityCounts[at] == 0) continue;
    --_rarityCounts[at];
    return static_cast<std::int32_t>(at);
  }
  return 0;
}

namespace ForgeRecipes {

bool InFilter(const GameDataStorage& data, const BoostsBagBase& boosts, std::string_view equipmentId,
              std::optional<EquipmentKind> kind, bool allTiers) {
  try {
    const auto piece = data.GetEquipmentItemDescriptor(equipmentId);
    if (!piece || piece->Tier == 0) return false;
    const auto tier = static_cast<std::uint64_t>(piece->Tier);
    // A set piece must pass both boosts, each against the piece's own tier. With ItemTierUnlock 3
    // and SetTierUnlock 2, a tier 3 set piece stays hidden while a tier 3 piece of no set can
    // show.
    const auto unlocked = [&](BoostKind boost) { return allTiers || boosts.GetCurrentValue(boost) >= tier; };
    if (!piece->CroppedSetId.Value().empty() && !unlocked(BoostKind::SetTierUnlock)) return false;
    if (!piece->CanCraft) return false;
    if (kind && !EquipmentExt::IsInCategory(piece->EquipmentSlot, *kind)) return false;
    return unlocked(BoostKind::ItemTierUnlock);
  } catch (const std::exception&) {
    Log::Warning("Can't find " + std::string(equipmentId) + " in GD");
    return false;
  }
}

std::string EmptyListText(bool sets, bool locked) {
  if (sets) return LocalizationTerms::Get(locked ? "Forge_NoSets" : "Forge_NoSetsOfThisSize");
  return LocalizationTerms::Get(locked ? "Forge_NoRecipes" : "Forge_NoRecipesOfThisKind");
}

Ref<CraftRecipeDescriptor> RecipeOf(const GameDataStorage& data, std::string_view equipmentCroppedId) {
  try {
    return data.GetCraftRecipeDescriptor(equipmentCroppedId);
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::optional<CraftPercents> Odds(std::vector<ItemRarityKind> rarities, std::optional<ItemRarityKind> equipment) {
  // Empty places are dropped from this function's own copy before counting: five entries with two
  // None leave three, so there are no odds. The equipment ingredient does not count towards the
  // four.
  std::erase(rarities, ItemRarityKind::None);
  if (rarities.size() < 4) return std::nullopt;
  if (equipment == ItemRarityKind::None) equipment.reset();
  CraftPercents odds;
  for (const auto& [rarity, chance] : EquipmentRarityCalculator::GetCraftProbabilities(rarities, equipment))
    odds[rarity] = chance;
  return odds;
}

std::string PercentText(const std::optional<CraftPercents>& odds, std::int32_t rarity) {
  if (!odds) return "0%";
  const auto found = odds->find(static_cast<ItemRarityKind>(rarity));
  if (found == odds->end()) return "0%";
  return DataFormatEx::ToPersentString(static_cast<float>(found->second));
}

namespace {

std::string Number(float value) {
  char buffer[32];
  // Gives the shortest digits that read back as the same float, whatever the locale: 12.5 stays
  // "12.5" and 12 has no trailing ".0".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string Filled(const char* format, const std::string& value) {
  std::string text(format);
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

std::string BoostText(const SimpleBoostValue& value, BonusFormats formats) {
  // The unit is taken from the enum's name, so renaming a BoostKind can change how its value
  // shows. A value of 125 reads 12.5 for a percent kind and 125 for another.
  const bool percent = EnumName(value.Kind).ends_with("Percent");
  return percent ? Filled(formats.percentFormat, Number(static_cast<float>(value.Value) / 10.0f))
                 : Filled(formats.plainFormat, std::to_string(value.Value));
}

void FillBonusRow(GenericBindableWidget& row, const LevelBoosts& levels, std::size_t boost, BonusFormats formats) {
  for (std::size_t level = 0; level < 6; ++level) {
    std::string text;
    // A missing level or boost still writes a blank, so a row filled before does not keep old text
    // in that column.
    if (level < levels.size() && boost < levels[level].size() && levels[level][boost])
      text = BoostText(*levels[level][boost], formats);
    row.SetValue("Val" + std::to_string(level + 1), text);
  }
}

LevelBoosts PieceLevels(const EquipmentDescriptor& piece) {
  LevelBoosts levels;
  // A null level keeps its place as an empty list, because FillBonusRow takes the position as the
  // level; skipping it would move later levels one column forward.
  for (const auto& level : piece.Levels)
    levels.push_back(level ? level->ProvidedBoosts : decltype(level->ProvidedBoosts){});
  return levels;
}

LevelBoosts SetLevels(const SetDescriptor& set) {
  LevelBoosts levels;
  for (const auto& level : set.Levels)
    levels.push_back(level ? level->ProvidedBoosts : decltype(level->ProvidedBoosts){});
  return levels;
}

std::string TierResearchId(const GameDataStorage& data) {
  for (const auto& research : data.GetAllResearches()) {
    // Just the first level is searched, and the first match in the game data's order wins.
    if (!research || research->Levels.empty() || !research->Levels.front()) continue;
    for (const auto& boost : research->Levels.front()->Boosts)
      if (boost && boost->Kind == BoostKind::ItemTierUnlock) return std::string(research->ResearchId.Value());
  }
  return {};
}

}  // namespace ForgeRecipes

}  // namespace orbisk
