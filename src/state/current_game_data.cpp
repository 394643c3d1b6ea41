/*
 * Forwards the lookups of the storage interface to whatever storage the source returns at that
 * moment, passing arguments and results through unchanged. Each goes through Data(), the one place
 * that calls the source and checks its answer. Nothing is cached, so an object that took this
 * adapter at construction reads the data of a later login without being told.
 */
#include "state/current_game_data.h"

#include "core/errors.h"

namespace orbisk {

// An unset source and a source that returns null are treated alike. The reference is meant for the
// single lookup that asked for it: kept longer, it would still point at the data of an earlier
// login.
const IGameDataStorage& CurrentGameData::Data() const {
  const IGameDataStorage* data = _source ? _source() : nullptr;
  if (!data) throw InvalidOperationError("There are no game data before the first login");
  return *data;
}

// Neither this nor the other forwarders need a null check of their own, as Data() throws before
// the call is made. What an unknown kind or level gives is up to the storage behind.
Ref<MonsterDescriptor> CurrentGameData::GetMonsterDescriptor(std::int32_t monsterKindId, std::int32_t level) const {
  return Data().GetMonsterDescriptor(monsterKindId, level);
}

// A plain enum value cannot express that there are no data, so the exception from Data() keeps
// that case apart from a real slot kind.
BuildingSlotKind CurrentGameData::GetSlotKind(BuildingType buildingType) const {
  return Data().GetSlotKind(buildingType);
}

Ref<BuildingLevelDescriptor> CurrentGameData::GetDescriptorForBuilding(BuildingType buildingType,
                                                                       std::int32_t level) const {
  return Data().GetDescriptorForBuilding(buildingType, level);
}

Ref<HeroTalentDescriptor> CurrentGameData::GetDescriptorForTalent(std::string_view talentId) const {
  return Data().GetDescriptorForTalent(talentId);
}

Ref<ResearchLevelDescriptor> CurrentGameData::GetDescriptorForResearch(std::string_view researchId,
                                                                       std::int32_t level) const {
  return Data().GetDescriptorForResearch(researchId, level);
}

Ref<CombatUnitDescriptor> CurrentGameData::GetDescriptorForCombatUnit(const CombatUnitType& unitType) const {
  return Data().GetDescriptorForCombatUnit(unitType);
}

Ref<GemLevelDescriptor> CurrentGameData::GetGemLevelDescriptor(std::string_view gemId) const {
  return Data().GetGemLevelDescriptor(gemId);
}

Ref<EquipmentLevelDescriptor> CurrentGameData::GetEquipmentLevelDescriptor(std::string_view equipmentId) const {
  return Data().GetEquipmentLevelDescriptor(equipmentId);
}

// As with the slot kind, false is an answer from the game data and does not stand for their
// absence.
bool CurrentGameData::CheckIfBoostReliesOnHeroPresence(BoostKind boostKind) const {
  return Data().CheckIfBoostReliesOnHeroPresence(boostKind);
}

// The result is a reference obtained from the current storage, so callers should ask again after a
// login rather than keep it.
const GameConstsProvider& CurrentGameData::GetGameConsts() const { return Data().GetGameConsts(); }

Ref<AllianceHallKindDescriptor> CurrentGameData::GetAllianceHallKind(const AllianceHallId& hallId) const {
  return Data().GetAllianceHallKind(hallId);
}

Ref<YieldPlaceDescriptor> CurrentGameData::GetYieldPlaceDescriptorByTier(ItemKind itemKind, std::int32_t tier) const {
  return Data().GetYieldPlaceDescriptorByTier(itemKind, tier);
}

Ref<RuinYieldPlaceDescriptor> CurrentGameData::GetRuinYieldPlaceDescriptorByTier(ItemKind itemKind,
                                                                                 std::int32_t tier) const {
  return Data().GetRuinYieldPlaceDescriptorByTier(itemKind, tier);
}

}  // namespace orbisk
