/*
 * Feeds the boosts of the item's level and of its gems through one merge step that sums them by
 * kind.
 */
#include "gamedata/messages/equipment_item_boosts.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orbisk {

Ref<SimpleBoostsList> EquipmentItemBoosts::GetAllProvidedBoosts(const EquipmentItem& item,
                                                                const IGameDataStorage& gameData) {
  auto result = MakeRef<SimpleBoostsList>();
  std::unordered_map<BoostKind, std::size_t> indexByKind;
  auto merge = [&](const std::vector<Ref<SimpleBoostValue>>& boosts) {
    for (const auto& boost : boosts) {
      // The map holds each kind's position in the result, so a repeated kind adds to its entry: 50
      // from the level and 20 from a gem give 70.
      const auto [found, isNew] = indexByKind.try_emplace(boost->Kind, result->Boosts.size());
      if (isNew) {
        auto sum = MakeRef<SimpleBoostValue>();
        sum->Kind = boost->Kind;
        result->Boosts.push_back(std::move(sum));
      }
      result->Boosts[found->second]->Value += boost->Value;
    }
  };
  // The level goes first because the first appearance of a kind fixes its place in the list.
  merge(gameData.GetEquipmentLevelDescriptor(item.EquipmentDescriptorWithLevelCroppedId.Value())->ProvidedBoosts);
  for (const auto& slot : item.InsertedGems) {
    merge(gameData.GetGemLevelDescriptor(slot->GemId->Id.Value())->Boosts);
  }
  return result;
}

}  // namespace orbisk
