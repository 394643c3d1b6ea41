/*
 * Keeps a local copy of the server's quest progress in two independent parts: the quest lists,
 * replaced as a whole by ApplyAll, and the completed count, set from snapshots and pushes. The
 * count is never derived from the list, so a claim must update both: the reply in ClaimQuest
 * removes the entry and OnClaimQuest lowers the count. Ids become descriptors through Lookup, and
 * those it cannot resolve are not stored.
 */
#include "state/client_quests_manager.h"

#include <algorithm>

#include "core/log.h"
#include "engine/scene/task_await.h"
#include "gamedata/messages/suggested_quest_id_ex.h"
#include "net/action_service_client.h"

namespace orbisk {

namespace {
// Caps only what CompletedQuest returns: of seven finished quests it gives five, while
// HaveCompletedQuest still searches all seven.
constexpr std::size_t ShownCompletedQuests = 5;
}

ClientQuestsManager::ClientQuestsManager(const Lifetime& lifetime, RpcSource rpc, QuestLookup lookup,
                                         ClaimReport claimed)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _lookup(std::move(lookup)),
      _claimed(std::move(claimed)),
      _listeners(lifetime, "Exception while firing event QuestsManager->NotifyQuestCompleted: {0}"),
      _listenersOnRecommendedChanged(lifetime, "Exception while firing event QuestsManager->SetRecommededQuest: {0}"),
      _listenersOnCompletedCountChanged(lifetime,
                                        "Exception while firing event QuestsManager->OnSuggestedQuestCompleted: {0}") {}

engine::Routine ClientQuestsManager::Initialize() {
  auto task = GetAllSuggestedQuests();
  // Without a connection there is nothing to wait for, and start-up goes on with empty lists.
  if (!task) co_return;
  while (!task->Finished()) co_await engine::NextFrame{};
}

std::vector<Ref<QuestDescriptor>> ClientQuestsManager::CompletedQuest() const {
  const std::size_t count = std::min(_completedQuests.size(), ShownCompletedQuests);
  return {_completedQuests.begin(), _completedQuests.begin() + static_cast<std::ptrdiff_t>(count)};
}

bool ClientQuestsManager::HaveCompletedQuest(std::string_view questId) const {
  return std::ranges::any_of(_completedQuests,
                             [questId](const Ref<QuestDescriptor>& quest) { return quest->Id.Value() == questId; });
}

Ref<QuestDescriptor> ClientQuestsManager::Lookup(std::string_view questId) const {
  return _lookup ? _lookup(questId) : Ref<QuestDescriptor>();
}

// The count event fires first, so its listeners still see the previous recommended quest.
void ClientQuestsManager::SetQuestsState(const Ref<QuestId>& suggested, int finished) {
  SetCompletedQuestsCount(finished);
  if (suggested) SetRecommededQuest(suggested->Id.Value());
}

void ClientQuestsManager::SetCompletedQuestsCount(int count) {
  _completedQuestsCount = count;
  _listenersOnCompletedCountChanged.Fire(_completedQuestsCount);
}

void ClientQuestsManager::SetRecommededQuest(std::string_view questId) {
  Ref<QuestDescriptor> quest = Lookup(questId);
  if (!quest || quest->Id.Value() == _recommendedQuestId) return;
  // Id and descriptor are both stored before the event, so a listener reads the new quest, and
  // setting the same id again from there returns early.
  _recommendedQuestId = quest->Id.Value();
  _recommendedQuest = quest;
  _listenersOnRecommendedChanged.Fire(_recommendedQuest);
}

// Keeps the order and skips null and unknown ids: four ids with one unknown give three quests.
std::vector<Ref<QuestDescriptor>> ClientQuestsManager::Descriptors(const QuestIds& ids) const {
  std::vector<Ref<QuestDescriptor>> quests;
  for (const auto& id : ids) {
    if (!id) continue;
    if (Ref<QuestDescriptor> quest = Lookup(SuggestedQuestIdEx::GetGDId(*id))) quests.push_back(quest);
  }
  return quests;
}

void ClientQuestsManager::ApplyAll(const Ref<AllSuggestedQuests>& all) {
  if (!all) return;
  _completedQuests = Descriptors(all->CompletedQuestIds);
  // Fires before the suggested list is replaced, so a listener of this event still sees the old
  // one.
  if (all->Recommended) SetRecommededQuest(SuggestedQuestIdEx::GetGDId(*all->Recommended));
  _suggestedQuests = Descriptors(all->SuggestedQuestIds);
  // Passes the server's ids, not the stored descriptors, so it can hold more entries than
  // _completedQuests.
  _listeners.Fire(all->CompletedQuestIds);
}

std::shared_ptr<IPromiseTask<Ref<AllSuggestedQuests>>> ClientQuestsManager::GetAllSuggestedQuests() {
  ActionServiceClient* rpc = _rpc ? _rpc() : nullptr;
  if (!rpc) return nullptr;
  auto task = rpc->GetAllSuggestedQuests(Ref<Void>());
  // Tied to the manager's lifetime because the handler uses this.
  task->Then(ManagerLifetime(), [this](const Ref<AllSuggestedQuests>& all) { ApplyAll(all); });
  return task;
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> ClientQuestsManager::ClaimQuest(const std::string& questId) {
  ActionServiceClient* rpc = _rpc ? _rpc() : nullptr;
  if (!rpc) return nullptr;
  auto request = MakeRef<QuestId>();
  request->Id = questId;
  auto task = rpc->ClaimSuggestedQuest(request);
  // The id is captured by copy, since the caller's string may be gone when the reply comes. A
  // missing reply counts as a refusal.
  task->Then(ManagerLifetime(), [this, questId](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) {
      Log::Format(LogType::Warning, "The server refused the claim of the quest {0}", {questId});
      return;
    }
    // Removed before the report, so a receiver that calls HaveCompletedQuest gets false.
    std::erase_if(_completedQuests, [&](const Ref<QuestDescriptor>& quest) { return quest->Id.Value() == questId; });
    if (_claimed) _claimed(questId);
  });
  return task;
}

// A count of 3 becomes 2; at 0 the maximum of -1 and 0 keeps it at 0, and the event fires anyway.
void ClientQuestsManager::OnClaimQuest() { SetCompletedQuestsCount(std::max(_completedQuestsCount - 1, 0)); }

void ClientQuestsManager::OnSuggestedQuestCountChanged(
    const Ref<SuggestedQuestCountChangedNotification>& notification) {
  SetCompletedQuestsCount(notification->CompletedQuestsCount);
  if (notification->RecommendedQuest) SetRecommededQuest(SuggestedQuestIdEx::GetGDId(*notification->RecommendedQuest));
}

void ClientQuestsManager::OnSuggestedQuestCompleted(const Ref<SuggestedQuestCompletedNotification>& notification) {
  // The lists change only when the reply arrives, so the count below is usually ahead of them for
  // a while.
  GetAllSuggestedQuests();
  if (notification->InnerNotif) OnSuggestedQuestCountChanged(notification->InnerNotif);
}

void ClientQuestsManager::ListenQuestComplete(const Lifetime& lifetime, ManagerEvent<QuestIds>::Handler handler) {
  _listeners.Subscribe(lifetime, std::move(handler));
}

void ClientQuestsManager::ListenRecommendedQuestChanged(const Lifetime& lifetime,
                                                        ManagerEvent<Ref<QuestDescriptor>>::Handler handler) {
  _listenersOnRecommendedChanged.Subscribe(lifetime, std::move(handler));
}

void ClientQuestsManager::ListenCompletedCountChanged(const Lifetime& lifetime, ManagerEvent<int>::Handler handler) {
  _listenersOnCompletedCountChanged.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
