// ClientHeroSkillsManager: the hero's learned talents by id.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lifetime.h"
#include "gamedata/player_rule_views.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class ClientHeroSkillsManager final : public IHeroTalentsManager {
 public:
  explicit ClientHeroSkillsManager(const Lifetime& lifetime);

  // Replaces every talent; a later duplicate wins. Fires nothing.
  void UpdateFromSnapshot(const Ref<HeroTalents>& talents);
  // The push HeroTalentMastered.
  void ApplyTalent(const Ref<HeroTalentWithLevel>& talent);
  // The registration for talent changes (named so by its callers).
  void ListenResearchesChange(const Lifetime& lifetime, std::function<void(const Ref<HeroTalentWithLevel>&)> handler);

  std::int32_t GetCurrentTalentLevel(std::string_view talentId) const override;
  std::vector<Ref<HeroTalentWithLevel>> GetAllHeroTalents() const;

 private:
  void Store(const Ref<HeroTalentWithLevel>& talent);

  std::vector<Ref<HeroTalentWithLevel>> _talents;  // in the order first learned
  ManagerEvent<Ref<HeroTalentWithLevel>> _changed;
};

}  // namespace orbisk
