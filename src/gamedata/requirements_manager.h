// RequirementsManager: before a request is sent, whether the player may start an action and what it costs:
// building, research, training troops or beasts, healing, resurrection and hero talents. The server stays the
// authority; the screens use the result to show prices, enable buttons and pick the popup.
//
// All counts, prices and times are unsigned 64-bit; sums and products wrap and divisions truncate, as the server's.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gamedata/boosts_bag.h"
#include "gamedata/i_city_manager.h"
#include "gamedata/i_game_data_storage.h"
#include "gamedata/local_ticks.h"
#include "gamedata/player_rule_views.h"
#include "gamedata/validation_result.h"

namespace orbisk {

// A descriptor that carries a price: its list of requirements. The building levels, combat units, research levels
// and hero talents of the game data are the ones.
template <class T>
concept IRequirementsProvider = requires(const T& descriptor) {
  { descriptor.Requirements } -> std::convertible_to<const std::vector<Ref<Requirement>>&>;
};

class RequirementsManager final {
 public:
  // The managers must outlive it; PlayerState makes one per login.
  RequirementsManager(const IInventory& inventory, const ICityManager& city, const IUserArmyManager& army,
                      const IResearchManager& research, const IGameDataStorage& data, const ISimpleBoostsBag& boosts,
                      const IHeroTalentsManager& talents);

  // A level without a descriptor is a KeyNotFoundError.
  ValidationResult ValidateBuildingRequirements(BuildingType type, std::int32_t level, LocalTicks currentTicks) const;
  ValidationResult ValidateResearchRequirement(std::string_view researchId, std::int32_t level,
                                               LocalTicks currentTicks) const;
  ValidationResult ValidateCombatUnitRequirement(const CombatUnitType& type, std::uint64_t troops,
                                                 LocalTicks currentTicks) const;
  ValidationResult ValidateBeastsUnitRequirement(const CombatUnitType& type, std::uint64_t beasts,
                                                 LocalTicks currentTicks) const;
  // Healing and resurrection cost 60 % of training (less with boosts); their gold variants are open when the
  // player holds that reduced gold price.
  ValidationResult ValidateCombatUnitRequirementForHeal(const std::vector<Ref<Troop>>& troops,
                                                        LocalTicks currentTicks) const;
  ValidationResult ValidateCombatUnitRequirementForResurrect(const std::vector<Ref<Troop>>& troops,
                                                             LocalTicks currentTicks) const;
  ValidationResult ValidateTalentRequirements(std::string_view talentId, LocalTicks currentTicks) const;

  static constexpr std::uint64_t HealAndResurrectPercent = 60;

 private:
  class RequirementsCollector;
  RequirementsCollector NewCollector(bool shouldSkipNonResourceRequirements) const;
  ValidationResult ValidateUnit(const CombatUnitType& type, std::uint64_t count, bool beasts,
                                LocalTicks currentTicks) const;
  ValidationResult ValidateWithCostReduce(const std::vector<Ref<Troop>>& troops, std::uint64_t costPercent,
                                          std::uint64_t healTimePercent, bool heal, LocalTicks currentTicks) const;
  void CheckBeastsCount(RequirementsCollector& collector, std::uint64_t sizeToAdd) const;

  const IInventory& _inventory;
  const ICityManager& _city;
  const IUserArmyManager& _army;
  const IResearchManager& _research;
  const IGameDataStorage& _data;
  const ISimpleBoostsBag& _boosts;
  const IHeroTalentsManager& _talents;
};

}  // namespace orbisk
