// What the forge's recipe list, its set rows and the craft screen share: which recipes the player may see, the odds
// text, the bonus rows of a piece or set by level, and the counts of each rarity of an ingredient.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_kinds.h"
#include "protocol/messages.h"

namespace orbisk {

class BoostsBagBase;
class GameDataStorage;
class GenericBindableWidget;

// The owned count of each rarity of one ingredient. PopBest takes one of the rarest held and says which (0 when
// none is held, or when only pieces without a rarity are).
class RarityCountData {
 public:
  static constexpr std::size_t kRarities = 7;
  void Add(ItemRarityKind rarity, std::uint32_t count);
  void Remove(ItemRarityKind rarity, std::uint32_t count);
  std::uint32_t Get(ItemRarityKind rarity) const;
  std::int32_t PopBest();

 private:
  std::array<std::uint32_t, kRarities> _rarityCounts{};
};

using CraftPercents = std::map<ItemRarityKind, double>;

namespace ForgeRecipes {

// A recipe's product shows in the forge: it is known, of a tier above 0 and craftable, its tier (and its set's
// tier) is unlocked by the player's boosts, and its slot is of `kind` when one is given. An unknown product or slot
// is logged and not shown. With `allTiers` the tiers count as unlocked: whether research would show it.
bool InFilter(const GameDataStorage& data, const BoostsBagBase& boosts, std::string_view equipmentId,
              std::optional<EquipmentKind> kind, bool allTiers = false);
// What an empty list of recipes or of sets says: that research opens what is there (`locked`), or that the forge
// makes nothing of the kind or size chosen.
std::string EmptyListText(bool sets, bool locked);
// The recipe making the piece, or none (a piece that only drops).
Ref<CraftRecipeDescriptor> RecipeOf(const GameDataStorage& data, std::string_view equipmentCroppedId);
// The odds of the filled rarities when at least four are filled; the equipment ingredient's rarity weighs four
// times. None otherwise.
std::optional<CraftPercents> Odds(std::vector<ItemRarityKind> rarities, std::optional<ItemRarityKind> equipment);
// "#0.#%" of the rarity's odds, "0%" without.
std::string PercentText(const std::optional<CraftPercents>& odds, std::int32_t rarity);
// The rows of the boosts of one level, each with "Name" and "Val1" to "Val6" for the six levels: percent kinds
// (per mille) in `percentFormat`, others in `plainFormat`.
struct BonusFormats {
  const char* percentFormat;
  const char* plainFormat;
};
using LevelBoosts = std::vector<std::vector<Ref<SimpleBoostValue>>>;
void FillBonusRow(GenericBindableWidget& row, const LevelBoosts& levels, std::size_t boost, BonusFormats formats);
// One boost's value: a percent kind (per mille) divided by ten in `percentFormat`, another in `plainFormat`.
std::string BoostText(const SimpleBoostValue& value, BonusFormats formats);
LevelBoosts PieceLevels(const EquipmentDescriptor& piece);
LevelBoosts SetLevels(const SetDescriptor& set);
// The research whose first level unlocks the forge's tiers; empty when the game data has none.
std::string TierResearchId(const GameDataStorage& data);

}  // namespace ForgeRecipes

}  // namespace orbisk
