// ResearchCategoriesTab: the academy's research groups as buttons, the group of the running research marked; each
// opens that group's tree. A tutorial may leave one group usable; leaving the tab makes them all usable again.
#pragma once

#include <vector>

#include "protocol/messages.h"
#include "screens/research/research_group_mark.h"
#include "ui/tab.h"

namespace orbisk {

class ResearchCategoriesTab : public Tab {
 public:
  static void Describe(engine::Members<ResearchCategoriesTab>& members);

  ResearchCategoriesTab() = default;
  ResearchCategoriesTab(const ResearchCategoriesTab& other) : Tab(other), _effectTemplate(other._effectTemplate) {}

  engine::Handle<engine::SceneObject> _effectTemplate;

  // Opens the academy on this tab; nothing when the city has no academy.
  static bool OpenAcademy();

  void OpenEconomic() { OpenGroup(ResearchVisualGroup::Economy); }
  void OpenEspionage() { OpenGroup(ResearchVisualGroup::Espionage); }
  void OpenMilitary() { OpenGroup(ResearchVisualGroup::Military); }
  void OpenResearch() { OpenGroup(ResearchVisualGroup::Research); }
  void OpenInvaders() { OpenGroup(ResearchVisualGroup::Invaders); }
  void OpenBeasts() { OpenGroup(ResearchVisualGroup::Beast); }
  void OpenMilitaryUpgrade() { OpenGroup(ResearchVisualGroup::MilitaryUpgrade); }

  bool IsReserchUpgrading() const;
  void InitResearchVisualGroupForTutorial(ResearchVisualGroup enabledValue);
  void EnableAllResearchVisualGroup();
  const engine::Handle<engine::SceneObject>& Effect() const noexcept { return _effectObject; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  void DeactivateCore() override;
  virtual void OpenGroup(ResearchVisualGroup group);

 private:
  void OnResearchChange(const Ref<ResearchInfo>& info);
  std::vector<engine::Handle<ResearchGroupMark>> Marks() const;

  engine::Handle<engine::SceneObject> _effectObject;
};

}  // namespace orbisk
