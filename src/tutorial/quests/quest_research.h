// QuestResearch: the tour of a quest that asks for a research at a level. It points at the highest Academy, at its
// research categories, at the research's category, at the research in the tree and at its start button, and ends
// when the player starts it, taps anything else, strays to another screen or closes the screens after opening one.
// The wait for the tree's card ends with the tour.
#pragma once

#include "core/ref.h"
#include "tutorial/quests/quest_tutorial_step.h"
#include "ui/tutorial/tutorial_anchor_kind.h"

namespace orbisk {

class QuestResearch final : public QuestTutorialStep {
 public:
  QuestResearch(Ref<ResearchWithLevel> research, const Lifetime& lifetime, engine::IRoutineProvider& routines);

  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

  // The anchor of the research categories' button of a group; none for the groups without a button.
  static TutorialAnchorKind GetCategoryTarget(ResearchVisualGroup group);
  ResearchVisualGroup VisualGroup() const noexcept { return _visualGroup; }

 private:
  std::string ResearchId() const;

  Ref<ResearchWithLevel> _research;
  ResearchVisualGroup _visualGroup{};
};

}  // namespace orbisk
