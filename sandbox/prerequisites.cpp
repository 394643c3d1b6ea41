/*
 * Looks up levels in a player's state and compares them with a list of requirements.
 * PrerequisitesMet walks the list, picks the lookup that fits the requirement's type and stops at
 * the first level that falls short. A part of the state that is absent counts as level 0, so the
 * lookups need no full state.
 */
#include "sandbox/prerequisites.h"

#include <algorithm>

namespace orbisk::sandbox {

std::int32_t BuildingLevelIn(UserFullState& state, BuildingType type) {
  std::int32_t best = 0;
  if (!state.Buildings) return best;
  for (const auto& entry : state.Buildings->Buildings) {
    if (!entry || !entry->Cell || !entry->Cell->Building || entry->Cell->Building->BuildingType != type) continue;
    // Only these two states count: with one building at level 5 in Normal and another at level 7
    // in some other state, the result is 5.
    if (entry->Cell->State == BuildingCellState::Normal || entry->Cell->State == BuildingCellState::Upgrading)
      best = std::max(best, entry->Cell->Building->Level);
  }
  return best;
}

std::int32_t ResearchLevelIn(UserFullState& state, std::string_view id) {
  if (!state.Researches) return 0;
  for (const auto& info : state.Researches->Researches)
    if (info && info->Research && info->Research->ResearchId.Value() == id) return info->Research->Level;
  return 0;
}

std::int32_t TalentLevelIn(UserFullState& state, std::string_view id) {
  if (!state.Talents) return 0;
  for (const auto& talent : state.Talents->Talents)
    if (talent && talent->TalentId.Value() == id) return talent->Level;
  return 0;
}

bool PrerequisitesMet(UserFullState& state, const std::vector<Ref<Requirement>>& requirements) {
  for (const auto& requirement : requirements) {
    // A null entry, another type or a missing detail holds nothing back, so an empty list is met.
    if (!requirement) continue;
    if (requirement->RequirementType == RequirementType::BuildingRequirement && requirement->Building &&
        BuildingLevelIn(state, requirement->Building->BuildingType) < requirement->Building->Level)
      return false;
    if (requirement->RequirementType == RequirementType::ResearchRequirement && requirement->ResearchRequirement &&
        ResearchLevelIn(state, requirement->ResearchRequirement->ResearchId.Value()) <
            requirement->ResearchRequirement->Level)
      return false;
    if (requirement->RequirementType == RequirementType::HeroTalentRequirements && requirement->TalentRequirements &&
        TalentLevelIn(state, requirement->TalentRequirements->TalentId.Value()) <
            requirement->TalentRequirements->Level)
      return false;
  }
  return true;
}

}  // namespace orbisk::sandbox
