// TutorialManager: the guided tutorial's manager. It holds the player's tutorial progress from the login snapshot
// and writes its changes to the server, starts the campaign tutorial once the campaign is known (and at every act
// change) when the current act enables it and the city is up, starts the quest and the mini tutorials on request,
// and answers the question asked all over the client: does the guided tutorial run (TutorialInProgress)?
//
// It is made on the "Game" lifetime after the player's state and attached to it (MakeTutorial), so the state hands
// it the snapshot's progress. The steps plug in through TutorialRunners; without them nothing is started, while the
// progress, the done marks, the signals and the rules for starting hold. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/signal.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "protocol/forward.h"
#include "state/a_client_manager.h"
#include "state/rpc_source.h"
#include "state/state_tutorial.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/tutorial_steps.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
}
class ActionTimeline;
class CampaignManager;
class CampaignTutorialManager;
class CityRoot;
class GameDataStorage;
class PlayerState;
class PushNotificationsManager;
class TutorialCityController;
class UIController;
class UIManager;

class TutorialManager final : public AClientManager, public IStateTutorial {
 public:
  struct Services {
    RpcSource Rpc;
    engine::IRoutineProvider& Routines;
    // The city scene's root; empty while the city is not loaded.
    std::function<engine::Handle<CityRoot>()> CityRoot;
    std::function<const GameDataStorage*()> Data;
    // Closes every screen, before a quest tutorial starts.
    std::function<void()> CloseAllScreens;
    // None while the platform has no push notifications.
    PushNotificationsManager* Push = nullptr;
    // For the city controller's delayed effects; none runs them at once.
    ActionTimeline* Timeline = nullptr;
    TutorialRunners Runners;
  };

  // The state must outlive the manager.
  TutorialManager(const Lifetime& lifetime, PlayerState& state, Services services);
  ~TutorialManager() override;

  // The manager made last that still exists (the game's); none before the first and after its end.
  static TutorialManager* Current() noexcept;
  // The front of the tutorial's popups.
  const TutorialPopupsManager& PopupManager() const noexcept { return _popups; }

  // IStateTutorial.
  void SetState(const Ref<orbisk::TutorialProgress>& progress) override;
  bool TutorialInProgress() const override;
  void ListenTutorialFinished(const Lifetime& lifetime, std::function<void()> action) override {
    ListernOnTutorialFinished(lifetime, std::move(action));
  }

  // Nothing shown yet: the intro is still to be offered.
  bool ShowIntro() const;
  // The snapshot of this sign-in found nothing shown yet: the player arrives for the first time, and the campaign's
  // greeting welcomes them. A later sign-in (a restart still in the first act) is not greeted again.
  bool ArrivedNew() const noexcept { return _arrivedNew; }
  // The held record, changed in place; an empty one before the snapshot.
  const Ref<orbisk::TutorialProgress>& TutorialProgress() const noexcept { return _tutorialProgress; }
  // Sets the progress and sends the whole record; the reply is not read.
  void UpdateTutorialProgress(int stepId);
  // Only while the tutorial runs: the progress, then the analytics event.
  void SendAnalitics(int tutorialStepId);

  // The city's controller, made under the city root on first use; empty while the city is not loaded.
  engine::Handle<orbisk::TutorialCityController> TutorialCityController();

  // A UI manager has come up: the window openings start the mini tutorials that fit, for as long as both last.
  void OnUIManagerLoaded(UIManager& ui);
  // The UI manager while one is up.
  UIManager* Ui() const noexcept { return _ui; }
  void OnWindowOpen();

  // The quest's tour; outside the city it switches to the city and starts there.
  void StartQuestTutorial(const Ref<QuestDescriptor>& quest);
  // The go-to action of a campaign quest on a building: closes the screens and starts the suggested quest on the
  // same building and level (nothing when none matches); none without a quest.
  std::function<void()> StartCampaignQuestTutorial(const Ref<CampaignQuestState>& quest);
  void TryStartMiniTutorial(MiniTutorialKind kind);
  bool MiniTutorialIsDone(MiniTutorialKind kind) const;
  // Appends (kind, 1) and sends it, unless a pair of that kind exists, whatever its data.
  void SetMiniTutorialDone(MiniTutorialKind kind);

  void ListernOnTutorialStart(const Lifetime& lifetime, std::function<void()> action);
  void ListernOnTutorialFinished(const Lifetime& lifetime, std::function<void()> action);

  // Drops the campaign, quest and mini tutorials; after the "Game" lifetime has ended.
  void Clear();

  CampaignTutorialManager* CampaignTutor() const noexcept { return _campaignTutor.get(); }

  // Set by a step that waits for a build to close every window; run once they are closed, when set.
  std::function<void()> OnUIControllerClosedAction;
  bool WaitsForTheCity() const noexcept { return _waitingForCity; }

 private:
  void TryStartCampaignTutorial();
  engine::Routine WaitInitCityAndStart();
  void StartTutorial();
  void FinishGameTutorial();

  PlayerState& _state;
  CampaignManager& _campaign;
  Services _services;
  UIManager* _ui = nullptr;
  engine::Handle<orbisk::TutorialCityController> _cityController;
  std::unique_ptr<CampaignTutorialManager> _campaignTutor;
  std::unique_ptr<IQuestTutorialRunner> _questTutor;
  std::unique_ptr<IMiniTutorialRunner> _miniTutor;
  Ref<orbisk::TutorialProgress> _tutorialProgress;
  TutorialPopupsManager _popups;
  Signal<> _onTutorialFinished;
  Signal<> _onTutorialStart;
  bool _waitingForCity = false;
  bool _arrivedNew = true;
};

// Makes the tutorial's manager on the state's lifetime and attaches it to the state.
std::unique_ptr<TutorialManager> MakeTutorial(const Lifetime& lifetime, PlayerState& state,
                                              TutorialManager::Services services);

}  // namespace orbisk
