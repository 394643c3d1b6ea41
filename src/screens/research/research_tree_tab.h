// ResearchTreeTab: the researches of one academy group as a tree of cards joined by lines, with live levels and
// states. Opening it for the group it shows refreshes the cards in place; another group rebuilds the tree from pooled
// cards, a few a frame. A running research carries the effect on its card.
//
// A change of group while the tree still fills stops that fill first, and refreshes in place only a tree that is
// whole, so cards of two groups never share one tree. A finished research refreshes every card, so the lines and
// highlights of the researches it opens light up at once.
#pragma once

#include <optional>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "screens/research/research_tree_card.h"
#include "ui/lists/tree_component.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {

class ResearchTreeTab : public TreeComponent<ResearchTreeCard>, public ITutorialValueObject {
 public:
  static void Describe(engine::Members<ResearchTreeTab>& members);

  ResearchTreeTab() = default;
  ResearchTreeTab(const ResearchTreeTab& other);

  engine::Handle<engine::SceneObject> _effectTemplate;

  // Opens the research window on the tree of `category`.
  void Open(ResearchVisualGroup category);
  // Shows `category` inside another tab's window, without opening a window.
  void Show(ResearchVisualGroup category);
  using Tab::Show;
  std::any GetTutorialValue() const override { return _category; }

  ResearchVisualGroup Category() const noexcept { return _category; }
  const std::vector<Ref<ResearchDescriptor>>& Descriptors() const noexcept { return _researchDescriptors; }
  const std::vector<engine::Handle<TreeConnectionView>>& Connections() const noexcept { return _connections; }
  const engine::Handle<engine::SceneObject>& Effect() const noexcept { return _effectObject; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  bool Refresh();
  void Rebuild();
  void SetItemWidget(ResearchTreeCard& card, const Ref<ResearchDescriptor>& descriptor);
  void CheckOnActiveResearch(ResearchTreeCard& card);
  void RenewOnResearchesChange(const Ref<ResearchInfo>& info);
  void HideEffect();

  engine::Handle<engine::SceneObject> _effectObject;
  std::vector<Ref<ResearchDescriptor>> _researchDescriptors;
  ResearchVisualGroup _category = ResearchVisualGroup::Economy;
  std::vector<engine::Handle<TreeConnectionView>> _connections;
  std::optional<ResearchVisualGroup> _shown;
};

}  // namespace orbisk
