/*
 * Decides which tutorial runs and keeps the player's tutorial progress. The campaign's events lead
 * to a wait for the city and then to the campaign tutorial; opened windows lead to mini tutorials,
 * and quest requests to quest tours. The quest and mini runners are made at first need and kept
 * until Clear. Progress changes go into the local record first and then to the server if there is
 * a connection. Callbacks and routines that can outlast the manager check a copy of its lifetime
 * before they use it.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>
#include <memory>

#include "city/scene/city_root.h"
#include "city/tutorial/tutorial_city_controller.h"
#include "engine/scene/routine_provider.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/game_data_storage.h"
#include "protocol/messages.h"
#include "services/analytics/analytics.h"
#include "services/push/push_notifications.h"
#include "state/campaign_manager.h"
#include "state/player_state.h"
#include "tutorial/campaign_tutorial_manager.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"

namespace orbisk {

namespace {
// Not owning: set by the constructor, so with two managers the one made last is current.
TutorialManager* g_current = nullptr;
}  // namespace

TutorialManager* TutorialManager::Current() noexcept { return g_current; }

TutorialManager::TutorialManager(const Lifetime& lifetime, PlayerState& state, Services services)
    : AClientManager(lifetime),
      _state(state),
      _campaign(state.Campaign()),
      _services(std::move(services)),
      _tutorialProgress(MakeRef<orbisk::TutorialProgress>()),
      _onTutorialFinished(lifetime),
      _onTutorialStart(lifetime) {
  // Either event may be the one that finds the tutorial enabled, so both try;
  // TryStartCampaignTutorial turns away the surplus calls.
  _campaign.SubscribeOnManagerInitedAction(lifetime, [this] { TryStartCampaignTutorial(); });
  _campaign.SubscribeOnActChanged(lifetime, [this](const Ref<CampaignActState>&) { TryStartCampaignTutorial(); });
  g_current = this;
}

TutorialManager::~TutorialManager() {
  // If a new manager was made before this one goes, it is current already and must stay so.
  if (g_current == this) g_current = nullptr;
  Clear();
}

void TutorialManager::SetState(const Ref<orbisk::TutorialProgress>& progress) {
  // A snapshot without a record starts from nothing shown; the record made here is the one changed and sent.
  _tutorialProgress = progress ? progress : MakeRef<orbisk::TutorialProgress>();
  // Kept apart from the record, since Progress changes as steps are reported while this still
  // tells how the player arrived.
  _arrivedNew = _tutorialProgress->Progress == 0;
}

bool TutorialManager::TutorialInProgress() const { return _campaign.IsTutorialEnabled(); }

bool TutorialManager::ShowIntro() const { return _tutorialProgress->Progress == 0; }

void TutorialManager::UpdateTutorialProgress(int stepId) {
  _tutorialProgress->Progress = stepId;
  // The whole record is sent, not just the step. Without a connection the local change stays.
  if (ActionServiceClient* rpc = CurrentRpc(_services.Rpc)) rpc->SetTutorialProgress(_tutorialProgress);
}

void TutorialManager::SendAnalitics(int tutorialStepId) {
  if (!TutorialInProgress()) return;
  UpdateTutorialProgress(tutorialStepId);
  Analytics::LogTutorialProgressEvent(tutorialStepId);
}

engine::Handle<orbisk::TutorialCityController> TutorialManager::TutorialCityController() {
  // A found controller is reused while its handle holds. A missing city root is not remembered, so
  // a later call tries again.
  if (_cityController) return _cityController;
  const auto root = _services.CityRoot ? _services.CityRoot() : engine::Handle<CityRoot>();
  if (!root) return {};
  _cityController = TutorialCityController::GetInstance(
      *root,
      {.Campaign = [this] { return _campaign.State(); }, .City = &_state.City(), .Timeline = _services.Timeline});
  return _cityController;
}

void TutorialManager::OnUIManagerLoaded(UIManager& ui) {
  if (ManagerLifetime().IsTerminated()) return;
  _ui = &ui;
  // The subscription ends with whichever goes first, the manager or the UI manager, since its
  // callback needs both.
  const auto both = Lifetimes::CreateIntersection({ManagerLifetime(), ui.Existence()}).Lifetime();
  both.AddAction([this, &ui] {
    // Another UI manager may have taken the place of this one by then; the end of the old one must
    // not clear the pointer to the new one.
    if (_ui == &ui) _ui = nullptr;
  });
  ui.OnOpen().Subscribe(both, [this](const engine::Handle<UIController>&) { OnWindowOpen(); });
}

void TutorialManager::OnWindowOpen() {
  if (ManagerLifetime().IsTerminated() || !_ui) return;
  // Only a GenericWindow has the WindowType that the choice below needs; other controllers start
  // nothing.
  auto* window = dynamic_cast<GenericWindow*>(_ui->GetCurrentController());
  if (!window) return;
  auto canStart = [this](MiniTutorialKind kind) {
    // Asked first, so that no runner is made for a tutorial that is done.
    if (MiniTutorialIsDone(kind)) return false;
    if (!_miniTutor && _services.Runners.MakeMiniRunner)
      _miniTutor = _services.Runners.MakeMiniRunner(ManagerLifetime());
    return _miniTutor && _miniTutor->CanStart(kind);
  };
  switch (window->WindowType) {
    case TutorialWindowKind::Workshop:
      if (canStart(MiniTutorialKind::WorkshopInsertGem)) TryStartMiniTutorial(MiniTutorialKind::WorkshopInsertGem);
      break;
    case TutorialWindowKind::Forge:
      // Fusing comes before crafting: crafting gets its turn only when fusing is done or cannot
      // start now, and one opening of the window asks for one of them at most.
      if (canStart(MiniTutorialKind::ForgeFuse)) {
        TryStartMiniTutorial(MiniTutorialKind::ForgeFuse);
      } else if (canStart(MiniTutorialKind::ForgeCraft)) {
        TryStartMiniTutorial(MiniTutorialKind::ForgeCraft);
      }
      break;
    default: break;
  }
}

void TutorialManager::TryStartMiniTutorial(MiniTutorialKind kind) {
  if (MiniTutorialIsDone(kind)) return;
  if (!_miniTutor && _services.Runners.MakeMiniRunner) _miniTutor = _services.Runners.MakeMiniRunner(ManagerLifetime());
  // A request made while a step runs is dropped, not queued. The tutorial is not marked as done
  // here, so a later request can still start it.
  if (_miniTutor && !_miniTutor->HasRunningStep()) _miniTutor->RunMiniTutorial(kind);
}

bool TutorialManager::MiniTutorialIsDone(MiniTutorialKind kind) const {
  return std::ranges::any_of(_tutorialProgress->TutorialProgressEx, [kind](const Ref<TutorialProgressPair>& pair) {
    // A pair with the right key but other data than 1 does not count as done.
    return pair && pair->Key == static_cast<std::int64_t>(kind) && pair->Data == 1;
  });
}

void TutorialManager::SetMiniTutorialDone(MiniTutorialKind kind) {
  auto& pairs = _tutorialProgress->TutorialProgressEx;
  // Keeps one pair per kind: when the key is there already, nothing is added and nothing is sent.
  if (std::ranges::any_of(pairs, [kind](const Ref<TutorialProgressPair>& pair) {
        return pair && pair->Key == static_cast<std::int64_t>(kind);
      })) {
    return;
  }
  auto pair = MakeRef<TutorialProgressPair>();
  pair->Key = static_cast<std::int64_t>(kind);
  pair->Data = 1;
  pairs.push_back(pair);
  // Only the new pair goes to the server, unlike in UpdateTutorialProgress.
  if (ActionServiceClient* rpc = CurrentRpc(_services.Rpc)) rpc->SetTutorialProgressEx(pair);
}

// A quest's tour points first at a place or a building of the city, which only a shown city has: asked for elsewhere
// (over the map), it switches to the city and starts once the city shows, and not at all if the next state is another.
void TutorialManager::StartQuestTutorial(const Ref<QuestDescriptor>& quest) {
  // A null quest is an ordinary case: the action from StartCampaignQuestTutorial passes one when
  // no quest matched.
  if (!quest || TutorialInProgress()) return;
  IStateSwitcher& states = Game::Manager();
  // The city being the current state is not enough while a switch is running, as the tour could
  // then lose its place to point at.
  if (states.CurrentState() != GameState::City || states.SwitchInProcess()) {
    // The listener must end its own lifetime, so it shares ownership of the definition, which
    // would otherwise be gone when this method returns.
    auto once = std::make_shared<LifetimeDefinition>(Lifetimes::Define(ManagerLifetime(), "QuestTourInTheCity"));
    // Listening starts before the switch is asked for, so a state change told during SwitchState
    // is not missed.
    states.ListenStateChanged(once->Lifetime(), [this, once, quest] {
      const bool city = Game::Manager().CurrentState() == GameState::City;
      // The first state change ends the listening whatever the state is. Otherwise a visit to the
      // city much later would start a tour long forgotten.
      once->Terminate();
      if (city) StartQuestTutorial(quest);
    });
    states.SwitchState(GameState::City);
    return;
  }
  if (!_questTutor && _services.Runners.MakeQuestRunner) {
    _questTutor = _services.Runners.MakeQuestRunner(ManagerLifetime());
  }
  if (_questTutor) _questTutor->RunQuestTutorial(quest);
}

// Looks up the quest now and returns an action to run later. A null campaign quest gives an empty
// function, so the caller has to test it before calling.
std::function<void()> TutorialManager::StartCampaignQuestTutorial(const Ref<CampaignQuestState>& quest) {
  if (!quest) return {};
  Ref<QuestDescriptor> match;
  const Ref<BuildingWithLevel> building = quest->Descriptor ? quest->Descriptor->Building : nullptr;
  const GameDataStorage* data = _services.Data ? _services.Data() : nullptr;
  if (building && data) {
    for (const auto& candidate : data->GetAllQuests()) {
      const auto& trigger = candidate ? candidate->TriggerBuilding : nullptr;
      // Type and level must both agree: for a building at level 3, a quest triggered by the same
      // building at level 2 is passed over. The first match in the data's order wins.
      if (trigger && trigger->BuildingType == building->BuildingType && trigger->Level == building->Level) {
        match = candidate;
        break;
      }
    }
  }
  // The caller may keep the action longer than the manager lives. The copied lifetime is therefore
  // tested before `this` is touched.
  return [this, match, game = ManagerLifetime()] {
    if (game.IsTerminated()) return;
    // The screens close even when no quest matched; the tour is then the only thing missing.
    if (_services.CloseAllScreens) _services.CloseAllScreens();
    StartQuestTutorial(match);
  };
}

void TutorialManager::ListernOnTutorialStart(const Lifetime& lifetime, std::function<void()> action) {
  _onTutorialStart.Subscribe(lifetime, std::move(action));
}

void TutorialManager::ListernOnTutorialFinished(const Lifetime& lifetime, std::function<void()> action) {
  _onTutorialFinished.Subscribe(lifetime, std::move(action));
}

void TutorialManager::Clear() {
  _campaignTutor.reset();
  _questTutor.reset();
  _miniTutor.reset();
}

void TutorialManager::TryStartCampaignTutorial() {
  // One wait and one campaign tutorial at a time: a second start while the city is awaited adds nothing.
  if (_campaignTutor || _waitingForCity || !TutorialInProgress()) return;
  // Set before the routine starts: if the city is there already, the routine may run through at
  // once and clear the flag, and setting it afterwards would block later starts.
  _waitingForCity = true;
  _services.Routines.StartRoutine(WaitInitCityAndStart());
  if (_services.Push) _services.Push->RegisterPushNotifications();
}

engine::Routine TutorialManager::WaitInitCityAndStart() {
  // The copy lives in the coroutine and can be read after the manager is gone. It is tested first
  // in the loop's condition and again after it, so no member is read once the lifetime has ended.
  const Lifetime game = ManagerLifetime();
  while (!game.IsTerminated() && !(_services.CityRoot && _services.CityRoot())) co_await engine::NextFrame{};
  if (game.IsTerminated()) co_return;
  _waitingForCity = false;
  StartTutorial();
}

void TutorialManager::StartTutorial() {
  // The cached controller may belong to an earlier city. Dropping it and asking at once binds the
  // cache to the city root that is there now, before the campaign tutorial is made.
  _cityController = {};
  TutorialCityController();
  _campaignTutor = std::make_unique<CampaignTutorialManager>(
      ManagerLifetime(), CampaignTutorialManager::Links{
                             .Campaign = _campaign,
                             .Steps = _services.Runners.Campaign,
                             .Ui = _ui,
                             .TryStartMiniTutorial = [this](MiniTutorialKind kind) { TryStartMiniTutorial(kind); }});
  _campaignTutor->InitCampaignTutorial();
  _campaignTutor->SubscribeOnTutorialFinish(ManagerLifetime(), [this] { FinishGameTutorial(); });
  // Listeners are told last, when the campaign tutorial is set up and its finish is being listened
  // for.
  _onTutorialStart.Fire();
}

void TutorialManager::FinishGameTutorial() {
  // Any value other than 0 also keeps ShowIntro false from here on.
  UpdateTutorialProgress(100);
  // The campaign tutorial ends its own lifetime right after this; it is freed a pass later.
  if (auto finished = std::shared_ptr<CampaignTutorialManager>(std::move(_campaignTutor))) {
    // The pointer is a parameter and not a capture because parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda. The frame holds the
    // object across the wait for the next frame and then lets it go.
    _services.Routines.StartRoutine(
        [](std::shared_ptr<CampaignTutorialManager>) -> engine::Routine { co_await engine::NextFrame{}; }(finished));
  }
  if (_services.Push) {
    _services.Push->Init();
    _services.Push->RegisterPushNotifications();
  }
  _onTutorialFinished.Fire();
}

std::unique_ptr<TutorialManager> MakeTutorial(const Lifetime& lifetime, PlayerState& state,
                                              TutorialManager::Services services) {
  auto manager = std::make_unique<TutorialManager>(lifetime, state, std::move(services));
  // The player state is given a reference while the caller gets the ownership. Moving the returned
  // pointer does not move the manager, so the reference stays valid until the manager is
  // destroyed.
  state.AttachTutorial(*manager);
  return manager;
}

}  // namespace orbisk
