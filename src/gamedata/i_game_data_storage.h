// IGameDataStorage: the lookups through which the shared rules (prices, boosts, the city, gathering, equipment)
// read the game data. An empty Ref means absent; a lookup documented to fail throws a typed error.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/ref.h"
#include "gamedata/item_kind.h"
#include "protocol/messages.h"

namespace orbisk {

class GameConstsProvider;

class IGameDataStorage {
 public:
  virtual ~IGameDataStorage() = default;

  // Absent when the kind has no such level.
  virtual Ref<MonsterDescriptor> GetMonsterDescriptor(std::int32_t monsterKindId, std::int32_t level) const = 0;
  // KeyNotFoundError for a type without a descriptor.
  virtual BuildingSlotKind GetSlotKind(BuildingType buildingType) const = 0;
  // Absent when the type has no such level.
  virtual Ref<BuildingLevelDescriptor> GetDescriptorForBuilding(BuildingType buildingType,
                                                                std::int32_t level) const = 0;
  // KeyNotFoundError for an unknown talent.
  virtual Ref<HeroTalentDescriptor> GetDescriptorForTalent(std::string_view talentId) const = 0;
  // KeyNotFoundError for an unknown research; InvalidOperationError when it has no such level.
  virtual Ref<ResearchLevelDescriptor> GetDescriptorForResearch(std::string_view researchId,
                                                                std::int32_t level) const = 0;
  // KeyNotFoundError for a unit type without a descriptor.
  virtual Ref<CombatUnitDescriptor> GetDescriptorForCombatUnit(const CombatUnitType& unitType) const = 0;
  virtual Ref<GemLevelDescriptor> GetGemLevelDescriptor(std::string_view gemId) const = 0;
  virtual Ref<EquipmentLevelDescriptor> GetEquipmentLevelDescriptor(std::string_view equipmentId) const = 0;
  virtual bool CheckIfBoostReliesOnHeroPresence(BoostKind boostKind) const = 0;
  virtual const GameConstsProvider& GetGameConsts() const = 0;
  // Absent when the hall's id has no descriptor; the id's kingdom is not looked at.
  virtual Ref<AllianceHallKindDescriptor> GetAllianceHallKind(const AllianceHallId& hallId) const = 0;
  virtual Ref<YieldPlaceDescriptor> GetYieldPlaceDescriptorByTier(ItemKind itemKind, std::int32_t tier) const = 0;
  virtual Ref<RuinYieldPlaceDescriptor> GetRuinYieldPlaceDescriptorByTier(ItemKind itemKind,
                                                                          std::int32_t tier) const = 0;
};

}  // namespace orbisk
