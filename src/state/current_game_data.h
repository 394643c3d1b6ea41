// CurrentGameData: the game data of the current login seen through the shared rules' interface, for the rules that
// keep a reference from their construction while the state is made before the first login. Every lookup asks the
// source again; without game data it throws InvalidOperationError.
#pragma once

#include <functional>

#include "gamedata/i_game_data_storage.h"

namespace orbisk {

class CurrentGameData final : public IGameDataStorage {
 public:
  using Source = std::function<const IGameDataStorage*()>;

  explicit CurrentGameData(Source source) : _source(std::move(source)) {}

  Ref<MonsterDescriptor> GetMonsterDescriptor(std::int32_t monsterKindId, std::int32_t level) const override;
  BuildingSlotKind GetSlotKind(BuildingType buildingType) const override;
  Ref<BuildingLevelDescriptor> GetDescriptorForBuilding(BuildingType buildingType, std::int32_t level) const override;
  Ref<HeroTalentDescriptor> GetDescriptorForTalent(std::string_view talentId) const override;
  Ref<ResearchLevelDescriptor> GetDescriptorForResearch(std::string_view researchId, std::int32_t level) const override;
  Ref<CombatUnitDescriptor> GetDescriptorForCombatUnit(const CombatUnitType& unitType) const override;
  Ref<GemLevelDescriptor> GetGemLevelDescriptor(std::string_view gemId) const override;
  Ref<EquipmentLevelDescriptor> GetEquipmentLevelDescriptor(std::string_view equipmentId) const override;
  bool CheckIfBoostReliesOnHeroPresence(BoostKind boostKind) const override;
  const GameConstsProvider& GetGameConsts() const override;
  Ref<AllianceHallKindDescriptor> GetAllianceHallKind(const AllianceHallId& hallId) const override;
  Ref<YieldPlaceDescriptor> GetYieldPlaceDescriptorByTier(ItemKind itemKind, std::int32_t tier) const override;
  Ref<RuinYieldPlaceDescriptor> GetRuinYieldPlaceDescriptorByTier(ItemKind itemKind, std::int32_t tier) const override;

 private:
  const IGameDataStorage& Data() const;

  Source _source;
};

}  // namespace orbisk
