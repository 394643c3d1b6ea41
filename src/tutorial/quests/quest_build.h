// QuestBuild: the tour of a quest that asks for a building of a type at a level. It points at the place to build or
// upgrade on, then at the type's entry of the build menu, then at the build button of the building's information,
// and ends when the player builds, taps another place or building, or closes the screens after opening one.
#pragma once

#include <optional>

#include "core/ref.h"
#include "tutorial/quests/quest_tutorial_step.h"

namespace orbisk {

class QuestBuild final : public QuestTutorialStep {
 public:
  QuestBuild(Ref<BuildingWithLevel> building, const Lifetime& lifetime, engine::IRoutineProvider& routines);

  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

  std::optional<int> cell;
  bool IsInProgress() const noexcept { return _inProgress; }

 private:
  Ref<BuildingWithLevel> _building;
  bool _inProgress = false;
};

// The place a tour of a building quest points at, and whether that building is being raised to the level now: the
// building of the type rising to the level, else (above level 1) one below it, else a place it can be built on,
// else the place that holds one.
struct QuestBuildTarget {
  std::optional<int> cell;
  bool inProgress = false;
};
QuestBuildTarget ChooseBuildTarget(const BuildingWithLevel& building);

}  // namespace orbisk
