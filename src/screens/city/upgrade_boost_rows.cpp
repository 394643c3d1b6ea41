/*
 * Builds display rows by comparing level descriptors from the game data: the level before gives
 * the current value, the next level the new one, and the top level the scale. A null or absent
 * level yields no boosts, which the helpers turn into zero or no value. Building lists end with a
 * capacity row where one applies; research lists have none. The functions keep no state and read
 * nothing about the player.
 */
#include "screens/city/upgrade_boost_rows.h"

#include <algorithm>
#include <array>

#include "gamedata/game_data_storage.h"

namespace orbisk::UpgradeBoostRows {
namespace {

// The first boost of the kind wins. The optional keeps a missing boost apart from one whose value
// is 0, which the scale calculation for buildings relies on.
std::optional<std::uint64_t> ValueOf(const std::vector<Ref<SimpleBoostValue>>* boosts, BoostKind kind) {
  if (!boosts) return std::nullopt;
  for (const auto& boost : *boosts)
    if (boost && boost->Kind == kind) return boost->Value;
  return std::nullopt;
}

// The returned pointer borrows the list inside the descriptor, so the caller must keep the level's
// Ref alive while using it.
const std::vector<Ref<SimpleBoostValue>>* BoostsOf(const Ref<BuildingLevelDescriptor>& level) {
  return level ? &level->Boosts : nullptr;
}

const std::vector<Ref<SimpleBoostValue>>* BoostsOf(const Ref<ResearchLevelDescriptor>& level) {
  return level ? &level->Boosts : nullptr;
}

constexpr std::array kResourceBuildings = {BuildingType::Farm, BuildingType::Sawmill, BuildingType::Quarry,
                                           BuildingType::Mine, BuildingType::Villa};

std::uint64_t CapacityOf(const GameDataStorage& data, BuildingType type, int level) {
  // Level 0 is asked for when the next level is 1: nothing is built yet, so the current capacity
  // is 0.
  if (level < 1) return 0;
  const auto descriptor = data.GetDescriptorForBuilding(type, level);
  return descriptor ? descriptor->ResourceCapacity : 0;
}

Ref<ResearchLevelDescriptor> ResearchLevel(const GameDataStorage& data, std::string_view id, int level) {
  // Matched by the Level field, not by position, so the list need not be sorted or complete.
  for (const auto& entry : data.GetDescriptorForResearch(id)->Levels)
    if (entry && entry->Level == level) return entry;
  return nullptr;
}

// A boost of the next level as a row, with the value of the same kind in `now` as its current value.
std::shared_ptr<UpgradeBoostValue> RowOf(const SimpleBoostValue& boost, int nextLevel,
                                         const std::vector<Ref<SimpleBoostValue>>* now) {
  auto row = std::make_shared<UpgradeBoostValue>();
  row->NextLevel = nextLevel;
  row->Kind = boost.Kind;
  row->Value = ValueOf(now, boost.Kind).value_or(0);
  row->ValueNext = boost.Value;
  return row;
}

}  // namespace

Rows GetUpgradeBoostValueList(const GameDataStorage& data, BuildingType type, int nextLevel, bool isMaxLevel,
                              int tabNextLevel) {
  Rows rows;
  const auto next = data.GetDescriptorForBuilding(type, nextLevel);
  // Past the last level there is no descriptor, and the result is an empty list without a capacity
  // row.
  if (!next) return rows;
  const auto previous = nextLevel > 1 ? data.GetDescriptorForBuilding(type, nextLevel - 1) : nullptr;
  const auto top = data.GetDescriptorForBuilding(type, data.GetMaxLevel(type));
  const auto first = data.GetDescriptorForBuilding(type, 1);
  for (const auto& boost : next->Boosts) {
    if (!boost) continue;
    auto row = RowOf(*boost, nextLevel, isMaxLevel ? BoostsOf(next) : BoostsOf(previous));
    if (const auto m = ValueOf(BoostsOf(top), boost->Kind)) {
      // Some boosts shrink as levels rise. With 100 at level 1 and 40 at the top, the scale is 100
      // and the row is marked decremental. A boost absent at level 1 takes the top value for both,
      // so it counts as growing.
      const auto f = ValueOf(BoostsOf(first), boost->Kind).value_or(*m);
      row->ValueMax = std::max(*m, f);
      row->IsDecremental = *m < f;
    }
    rows.push_back(std::move(row));
  }
  // The max form is not requested here even when `isMaxLevel` is true; a `tabNextLevel` one above
  // the top gives the same result through the clamp in GetCapacityBoost.
  if (auto capacity = GetCapacityBoost(data, type, tabNextLevel, false)) rows.push_back(std::move(capacity));
  return rows;
}

Rows GetUpgradeResearchValueList(const GameDataStorage& data, std::string_view researchId, int nextLevel,
                                 bool isMaxLevel) {
  Rows rows;
  const auto next = ResearchLevel(data, researchId, nextLevel);
  if (!next) return rows;
  const auto previous = ResearchLevel(data, researchId, nextLevel - 1);
  const auto top = ResearchLevel(data, researchId, data.GetMaxLevel(researchId));
  for (const auto& boost : next->Boosts) {
    if (!boost) continue;
    auto row = RowOf(*boost, nextLevel, isMaxLevel ? BoostsOf(next) : BoostsOf(previous));
    // The monster level that the research opens, which the row names instead of a bar.
    if (boost->Kind == BoostKind::MonsterAttackLevelValue)
      row->ValueNext = static_cast<std::uint64_t>(data.GetMonsterLevelByUnlockResearchId(researchId));
    // Research bars are scaled by the top level alone, with no decremental case; a kind missing
    // there gives a scale of 0.
    row->ValueMax = ValueOf(BoostsOf(top), boost->Kind).value_or(0);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::shared_ptr<const CapacityBoostValue> GetCapacityBoost(const GameDataStorage& data, BuildingType type,
                                                           int nextLevel, bool isMaxLevel) {
  if (std::ranges::find(kResourceBuildings, type) == kResourceBuildings.end()) return nullptr;
  const int top = data.GetMaxLevel(type);
  const auto topCapacity = CapacityOf(data, type, top);
  // Without a top capacity the bar would have no scale, so no row is made.
  if (topCapacity == 0) return nullptr;
  // With a top of 30, asking for 31 shows the level 30 capacity as both current and next. Asking
  // for 12 shows level 11 against level 12.
  const int level = std::min(nextLevel, top);
  auto row = std::make_shared<CapacityBoostValue>();
  row->NextLevel = level;
  row->Building = type;
  row->Value = CapacityOf(data, type, isMaxLevel ? level : nextLevel - 1);
  row->ValueNext = CapacityOf(data, type, level);
  row->ValueMax = topCapacity;
  return row;
}

}  // namespace orbisk::UpgradeBoostRows
