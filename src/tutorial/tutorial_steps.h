// What the tutorial's managers ask of the steps that run them. The steps (the campaign's acts, the quest and the
// mini tutorials) plug in through these interfaces; without them nothing is started and the managers only keep the
// progress, the flags and the rules for starting.
#pragma once

#include <any>
#include <functional>
#include <memory>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/forward.h"
#include "ui/ui_history.h"

namespace orbisk {

namespace engine {
class Component;
}

enum class MiniTutorialKind : int32_t {
  UpgradeHeroSkills = 1,
  ForgeFuse = 2,
  ForgeCraft = 3,
  WorkshopInsertGem = 4,
  VipStatus = 5,
};
ORBISK_ENUM_NAMES(MiniTutorialKind, UpgradeHeroSkills, ForgeFuse, ForgeCraft, WorkshopInsertGem, VipStatus)

// One step of the campaign tutorial: the opening, an act's step, or the closing one.
class ICampaignTutorialStep {
 public:
  virtual ~ICampaignTutorialStep() = default;
  virtual void Init() = 0;
  virtual void Start() = 0;
  virtual void Finish() = 0;
  virtual void OnActUpdated(const Ref<CampaignActState>& act) = 0;
  virtual void OnQuestUpdated(const Ref<CampaignQuestState>& quest) = 0;
  virtual void OnTutorialAction(const std::any& action) = 0;
  virtual void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) = 0;
  virtual bool IsComplete() const = 0;
  // Whether the act's task is under way (a building being built, troops in training).
  virtual bool InProgress() const = 0;
  // The act of an act's step; none for the opening and the closing step.
  virtual Ref<CampaignActState> Act() const = 0;
  // Points the arrow at the quests button.
  virtual void FindCampaignButton() = 0;
  // The step has finished; for as long as `lifetime` lasts.
  virtual void SubscribeOnFinish(const Lifetime& lifetime, std::function<void()> callback) = 0;
};

// Makes the campaign tutorial's steps and answers what only the screens know.
class ICampaignTutorialSteps {
 public:
  virtual ~ICampaignTutorialSteps() = default;
  virtual std::shared_ptr<ICampaignTutorialStep> MakeStart(const Lifetime& lifetime) = 0;
  virtual std::shared_ptr<ICampaignTutorialStep> MakeFinish(const Lifetime& lifetime) = 0;
  // The step of an act ("1" to "9"); none for any other act.
  virtual std::shared_ptr<ICampaignTutorialStep> GetActStep(const Ref<CampaignActState>& act,
                                                            const Lifetime& lifetime) = 0;
  // What a tap on an act or a quest does during the tutorial.
  virtual void ProcessAct(const Ref<CampaignActState>& act) = 0;
  virtual void ProcessQuest(const Ref<CampaignQuestState>& quest) = 0;
  virtual void HideArrow() = 0;
  virtual void HidePopups() = 0;
  // Whether the source of a UI action is the campaign act tab, and the act a closed claim window claimed (none
  // when the source is no claim window).
  virtual bool IsCampaignActTab(const engine::Handle<engine::Component>& source) const = 0;
  virtual Ref<CampaignActState> ClaimedAct(const engine::Handle<engine::Component>& source) const = 0;
  // Points the arrow, upwards, at the claim button of the campaign act tab.
  virtual void FindClaimButton(const engine::Handle<engine::Component>& tab) = 0;
};

// Runs the quest tutorials.
class IQuestTutorialRunner {
 public:
  virtual ~IQuestTutorialRunner() = default;
  virtual void RunQuestTutorial(const Ref<QuestDescriptor>& quest) = 0;
};

// Runs the mini tutorials and says when one may start.
class IMiniTutorialRunner {
 public:
  virtual ~IMiniTutorialRunner() = default;
  virtual bool HasRunningStep() const = 0;
  virtual void RunMiniTutorial(MiniTutorialKind kind) = 0;
  // The checks of the workshop's, the fuse's and the craft's tutorials; they may mark a tutorial done themselves.
  virtual bool CanStart(MiniTutorialKind kind) = 0;
};

// Where the runners come from; each is made once, on the tutorial manager's lifetime.
struct TutorialRunners {
  ICampaignTutorialSteps* Campaign = nullptr;
  std::function<std::unique_ptr<IQuestTutorialRunner>(const Lifetime&)> MakeQuestRunner;
  std::function<std::unique_ptr<IMiniTutorialRunner>(const Lifetime&)> MakeMiniRunner;
};

}  // namespace orbisk
