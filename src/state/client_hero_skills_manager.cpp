/*
 * Holds one record per talent id in a plain list that is searched from the front. The snapshot and
 * the push both go through Store, which keeps the ids unique; only the push notifies.
 */
#include "state/client_hero_skills_manager.h"

#include <algorithm>

namespace orbisk {

ClientHeroSkillsManager::ClientHeroSkillsManager(const Lifetime& lifetime)
    : _changed(lifetime, "Exception while firing event in ClientHeroTalentsManager->FireUpdate: {0}") {}

void ClientHeroSkillsManager::Store(const Ref<HeroTalentWithLevel>& talent) {
  auto held =
      std::ranges::find_if(_talents, [&](const auto& t) { return t->TalentId.Value() == talent->TalentId.Value(); });
  // A known talent is replaced at its own place, so a new level does not move it in
  // GetAllHeroTalents.
  if (held != _talents.end()) {
    *held = talent;
  } else {
    _talents.push_back(talent);
  }
}

void ClientHeroSkillsManager::UpdateFromSnapshot(const Ref<HeroTalents>& talents) {
  // Cleared before the null check: a missing snapshot leaves no talents.
  _talents.clear();
  if (!talents) return;
  for (const auto& talent : talents->Talents) {
    if (talent) Store(talent);
  }
}

void ClientHeroSkillsManager::ApplyTalent(const Ref<HeroTalentWithLevel>& talent) {
  // Store reads the talent's id, so the push must carry a record.
  Store(talent);
  _changed.Fire(talent);
}

void ClientHeroSkillsManager::ListenResearchesChange(const Lifetime& lifetime,
                                                     std::function<void(const Ref<HeroTalentWithLevel>&)> handler) {
  _changed.Subscribe(lifetime, std::move(handler));
}

std::int32_t ClientHeroSkillsManager::GetCurrentTalentLevel(std::string_view talentId) const {
  auto held = std::ranges::find_if(_talents, [&](const auto& t) { return t->TalentId.Value() == talentId; });
  // Level 0 stands for a talent that is not held.
  return held == _talents.end() ? 0 : (*held)->Level;
}

std::vector<Ref<HeroTalentWithLevel>> ClientHeroSkillsManager::GetAllHeroTalents() const { return _talents; }

}  // namespace orbisk
