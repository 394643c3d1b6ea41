/*
 * Keeps the chosen group in _researchKind and shows its tree in _researchTreeTab beside the
 * groups. A pick stores the group, shows its tree and announces ActiveResearch as changed;
 * activation shows the stored group, so a reopened tab returns to the last pick.
 */
#include "screens/research/research_categories_standalone_tab.h"

#include <charconv>

#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"
#include "screens/research/research_tree_tab.h"
#include "ui/generic_window.h"

namespace orbisk {

using Self = ResearchCategoriesStandaloneTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<ResearchCategoriesTab>()
      .Field("_researchTreeTab", &Self::_researchTreeTab)
      .Property("_researchKind", &Self::_researchKind)
      .Action("ActiveResearch", &Self::ActiveResearch);
}

void Self::OpenResearch(int id) {
  _researchKind = static_cast<ResearchVisualGroup>(id);
  if (_researchTreeTab) _researchTreeTab->Show(_researchKind);
  RaisePropertyChanged("ActiveResearch");
}

bool Self::ActiveResearch(const std::string& index) const {
  // Stays -1 when the text does not start with a number or the number overflows int; "2" gives 2.
  int value = -1;
  std::from_chars(index.data(), index.data() + index.size(), value);
  return value == static_cast<int>(_researchKind);
}

void Self::ActivateCore(const std::any& data) {
  if (_researchTreeTab && ParentWindow()) {
    Object().SetActive(true);
    engine::ui::LayoutRebuilder::ForceRebuild(engine::HandleOf(Object()));
    // The tree gets its window before Show. The base activation below runs even without a tree or
    // a window.
    _researchTreeTab->SetParentWindow(*ParentWindow());
    _researchTreeTab->Show(_researchKind);
  }
  ResearchCategoriesTab::ActivateCore(data);
}

void Self::DeactivateCore() {
  if (_researchTreeTab) _researchTreeTab->Deactivate();
  ResearchCategoriesTab::DeactivateCore();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResearchCategoriesStandaloneTab)
