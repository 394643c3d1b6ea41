/*
 * Answers the talent screens' questions from the game's requirement checker and a fixed pair of
 * item names.
 */
#include "screens/hero/talent_rules.h"

#include "game/game.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"

namespace orbisk::TalentRules {

std::vector<std::shared_ptr<const TalentRequirement>> MissingTalents(std::string_view talentId) {
  // Without a time source the check runs at tick 0 instead of failing.
  const LocalTicks now = Game::HasTimeSource() ? Game::TimeSource().Now() : LocalTicks(0);
  std::vector<std::shared_ptr<const TalentRequirement>> missing;
  const auto result = Game::Requirements().ValidateTalentRequirements(talentId, now);
  // The result may mix kinds of requirement; the cast drops those that are not about talents, so
  // an empty list does not mean that every requirement is met.
  for (const auto& failed : result.FailedRequirements())
    if (auto talent = std::dynamic_pointer_cast<const TalentRequirement>(failed)) missing.push_back(std::move(talent));
  return missing;
}

const char* PointsItem(HeroTalentVisualGroup group) {
  return group == HeroTalentVisualGroup::Main ? "HeroSkillPoints" : "HeroSkillPointsInvaders";
}

}  // namespace orbisk::TalentRules
