/*
 * Holds the last campaign state from the server and a separate reference to the current act, and
 * turns pushes into events. A full-state reply goes through SetState, which updates both. An act
 * push is first compared with the stored act and only afterwards replaces it, so the order of
 * firing and storing in OnCampaignActChanged decides what listeners can read. The query methods
 * answer from these two fields and send nothing.
 */
#include "state/campaign_manager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/scene/task_await.h"
#include "net/action_service_client.h"

namespace orbisk {

namespace {

constexpr std::int32_t CompleteQuestsActKind = 1;

// The act's id as a number; -1 when it has none or it is not a number.
int ActNumber(const Ref<CampaignActState>& act) {
  if (!act->ActId) return -1;
  const std::string& text = act->ActId->Id.Value();
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The check on the end pointer rejects trailing characters: "12a" parses as 12 but gives -1
  // here. An empty id fails with an error and also gives -1.
  if (error != std::errc{} || end != text.data() + text.size()) return -1;
  return number;
}

// Dereferences both acts, so callers must have checked them for null.
bool SameAct(const Ref<CampaignActState>& a, const Ref<CampaignActState>& b) { return a->ActId == b->ActId; }

}  // namespace

CampaignManager::CampaignManager(const Lifetime& lifetime, RpcSource rpc)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _listenersOnActChanged(lifetime, "Exception while firing event CampaignManager -> NotifyCampaignActChanged: {0}"),
      _listenersOnActCompleted(lifetime, "Exception while firing event CampaignManager -> NotifyQuestCompleted: {0}"),
      _listenersOnQuestCompleted(lifetime, "Exception while firing event CampaignManager -> NotifyQuestCompleted: {0}"),
      _listenersOnChapterCompleted(lifetime,
                                   "Exception while firing event CampaignManager -> NotifyOnChapterCompleted: {0}"),
      _listenersOnStateChanged(lifetime, "Exception while firing event CampaignManager -> NotifyQuestCompleted: {0}") {}

engine::Routine CampaignManager::Initialize() {
  ActionServiceClient* rpc = _rpc ? _rpc() : nullptr;
  // Without a connection start-up ends at once, and the state stays unset until a later request
  // succeeds.
  if (!rpc) co_return;
  auto task = rpc->GetCampaignState(Ref<Void>());
  // The callback captures this, so it is tied to the manager's lifetime and not to the routine
  // that waits below.
  task->Then(ManagerLifetime(), [this](const Ref<CampaignState>& state) { SetState(state); });
  while (!task->Finished()) co_await engine::NextFrame{};
}

// The count is also the index of the current chapter: with 2 claimed chapters, 0 and 1 are claimed
// and 2 is the current one.
int CampaignManager::CurrentChapterIndex() const noexcept {
  return _state ? static_cast<int>(_state->ClaimedChapters.size()) : 0;
}

Ref<ChapterState> CampaignManager::GetChapter(int index) const {
  if (!_state || index < 0) return {};
  const auto& claimed = _state->ClaimedChapters;
  if (static_cast<std::size_t>(index) < claimed.size()) return claimed[static_cast<std::size_t>(index)];
  // With 3 claimed chapters, index 3 is the current chapter, which is none once the campaign is
  // completed; index 4 and above give none.
  if (static_cast<std::size_t>(index) == claimed.size()) return _state->CurrentChapter;
  return {};
}

int CampaignManager::GetActNumber() const { return _currentActState ? ActNumber(_currentActState) : -1; }

// Act 1 without points counts as not started, while act 2 counts as started even at 0 points. An
// act whose id is no number yields -1 and is judged by its points alone.
bool CampaignManager::IsCampaignStarted() const {
  if (!_currentActState) return false;
  return GetActNumber() >= 2 || _currentActState->CurrentPoints > 0;
}

bool CampaignManager::IsTutorialEnabled() const {
  return _currentActState && _currentActState->Descriptor && _currentActState->Descriptor->TutorialEnabled;
}

// Dereferences the current act, so callers check it first. Null quests are skipped.
int CampaignManager::CountQuests(CampaignItemStatus status) const {
  return static_cast<int>(std::ranges::count_if(
      _currentActState->ActiveQuests, [status](const auto& quest) { return quest && quest->Status == status; }));
}

int CampaignManager::GetCompletedQuestsCount() const {
  if (!_currentActState) return 0;
  // A completed act counts as one item whatever its quests are: with 3 completed quests the result
  // is 1, not 4.
  if (_currentActState->Status == CampaignItemStatus::CI_Completed) return 1;
  return CountQuests(CampaignItemStatus::CI_Completed);
}

int CampaignManager::GetActiveQuestsCount() const {
  if (!_currentActState || _currentActState->Status == CampaignItemStatus::CI_Completed) return 0;
  return CountQuests(CampaignItemStatus::CI_Started);
}

int CampaignManager::GetAllTasksCount() const {
  if (!_currentActState || _currentActState->Status == CampaignItemStatus::CI_Completed) return 0;
  int count = CountQuests(CampaignItemStatus::CI_Started);
  // An act without a descriptor is taken to have its own goal. With 2 started quests a started act
  // gives 3, or 2 if its kind is CompleteQuestsActKind.
  const bool ownGoal = !_currentActState->Descriptor || _currentActState->Descriptor->ActKind != CompleteQuestsActKind;
  if (_currentActState->Status == CampaignItemStatus::CI_Started && ownGoal) ++count;
  return count;
}

void CampaignManager::SetState(const Ref<CampaignState>& state) {
  _state = state;
  // A state without a current chapter leaves the previous act in place, so the end of the campaign
  // shows in IsCompleted, not in CurrentAct.
  if (_state && _state->CurrentChapter) _currentActState = _state->CurrentChapter->CurrentAct;
}

void CampaignManager::RequestCampaignState() {
  ActionServiceClient* rpc = _rpc ? _rpc() : nullptr;
  if (!rpc) return;
  rpc->GetCampaignState(Ref<Void>())->Then(ManagerLifetime(), [this](const Ref<CampaignState>& state) {
    SetState(state);
    _listenersOnStateChanged.Fire(_state);
  });
}

// Matches quests by id between the stored act and the pushed one, which works only while the
// stored act has not been replaced. Stored A started and B completed, pushed A, B and C all
// completed: only A is returned, because B had already been completed and C has no stored
// counterpart to compare with.
CampaignManager::QuestList CampaignManager::GetJustCompletedQuests(const Ref<CampaignActState>& newAct) const {
  QuestList completed;
  if (!newAct || !_currentActState || !SameAct(newAct, _currentActState)) return completed;
  for (const auto& pushed : newAct->ActiveQuests) {
    if (!pushed) continue;
    for (const auto& stored : _currentActState->ActiveQuests) {
      if (!stored || !(stored->QuestId == pushed->QuestId)) continue;
      if (stored->Status != pushed->Status && pushed->Status == CampaignItemStatus::CI_Completed) {
        completed.push_back(pushed);
      }
    }
  }
  return completed;
}

void CampaignManager::OnCampaignActChanged(const Ref<CampaignUpdatedNotification>& notification) {
  // The act in a chapter push is not read; the new chapter and its act arrive with the requested
  // state.
  if (notification->IsChapterUpdated) {
    _listenersOnChapterCompleted.Fire();
    RequestCampaignState();
    return;
  }
  const Ref<CampaignActState> act = notification->OptionalCampaignAct;
  // Has to run before any assignment to _currentActState below, or the pushed act would be
  // compared with itself and no quest would be found.
  if (QuestList completed = GetJustCompletedQuests(act); !completed.empty()) _listenersOnQuestCompleted.Fire(completed);
  if (_currentActState) {
    // Only the step from started to completed fires, so a repeated push of the completed act stays
    // silent.
    if (_currentActState->Status == CampaignItemStatus::CI_Started && act &&
        act->Status == CampaignItemStatus::CI_Completed) {
      _listenersOnActCompleted.Fire(act);
    }
    if (act && !SameAct(act, _currentActState)) {
      // The next act: the whole state is asked for again, and listeners still read the previous act here.
      RequestCampaignState();
      _listenersOnActChanged.Fire(act);
      // StateChanged is not fired on this path; it follows with the reply to the request.
      _currentActState = act;
      return;
    }
  }
  // Writes the act into the stored state as well, so that State() and CurrentAct() agree before
  // the listeners run. A push without an act also gets here and clears both.
  if (_state && _state->CurrentChapter) _state->CurrentChapter->CurrentAct = act;
  _currentActState = act;
  _listenersOnStateChanged.Fire(_state);
  _listenersOnActChanged.Fire(act);
}

// Handlers must accept a null act, since a push without one is passed on as it is.
void CampaignManager::SubscribeOnActChanged(const Lifetime& lifetime,
                                            ManagerEvent<Ref<CampaignActState>>::Handler handler) {
  _listenersOnActChanged.Subscribe(lifetime, std::move(handler));
}

// While the handler runs, CurrentAct() still returns the started act; the completed one is the
// argument.
void CampaignManager::SubscribeOnActCompleted(const Lifetime& lifetime,
                                              ManagerEvent<Ref<CampaignActState>>::Handler handler) {
  _listenersOnActCompleted.Subscribe(lifetime, std::move(handler));
}

// The list is never empty and holds the pushed quests, not the stored ones.
void CampaignManager::SubscribeOnQuestCompleted(const Lifetime& lifetime, ManagerEvent<QuestList>::Handler handler) {
  _listenersOnQuestCompleted.Subscribe(lifetime, std::move(handler));
}

// Fires before the new state is requested, so handlers still read the old chapter.
void CampaignManager::SubscribeOnChapterCompleted(const Lifetime& lifetime, ManagerEvent<>::Handler handler) {
  _listenersOnChapterCompleted.Subscribe(lifetime, std::move(handler));
}

// The argument is none if an act push arrives before the first state.
void CampaignManager::SubscribeOnStateChanged(const Lifetime& lifetime,
                                              ManagerEvent<Ref<CampaignState>>::Handler handler) {
  _listenersOnStateChanged.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
