// ResearchCategoriesStandaloneTab: the academy's groups and the tree of the chosen one side by side, for the PC.
#pragma once

#include <string>

#include "screens/research/research_categories_tab.h"

namespace orbisk {

class ResearchTreeTab;

class ResearchCategoriesStandaloneTab : public ResearchCategoriesTab {
 public:
  static void Describe(engine::Members<ResearchCategoriesStandaloneTab>& members);

  ResearchCategoriesStandaloneTab() = default;
  ResearchCategoriesStandaloneTab(const ResearchCategoriesStandaloneTab& other)
      : ResearchCategoriesTab(other), _researchTreeTab(other._researchTreeTab), _researchKind(other._researchKind) {}

  engine::Handle<ResearchTreeTab> _researchTreeTab;
  ResearchVisualGroup _researchKind = ResearchVisualGroup::Economy;

  using ResearchCategoriesTab::OpenResearch;
  // Shows the tree of the group numbered `id` beside the buttons.
  void OpenResearch(int id);
  // Whether the group numbered `index` is the one shown.
  bool ActiveResearch(const std::string& index) const;

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;
  void OpenGroup(ResearchVisualGroup group) override { OpenResearch(static_cast<int>(group)); }
};

}  // namespace orbisk
