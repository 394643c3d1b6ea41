// ClientQuestsManager: the suggested quests of the game data as the server reports them: the quest recommended
// next, the quests done but not yet claimed, the open ones and the completed count that the HUD shows as a badge.
// The server owns the progress; this stores what the snapshot, replies and pushes carry and raises events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class ActionServiceClient;

class ClientQuestsManager final : public AClientManager {
 public:
  using RpcSource = ::orbisk::RpcSource;
  // The game data's descriptor of a quest id; none when the game data lack it (or there are no game data).
  using QuestLookup = std::function<Ref<QuestDescriptor>(std::string_view questId)>;
  // Told of every quest whose claim the server accepted.
  using ClaimReport = std::function<void(const std::string& questId)>;
  using QuestIds = std::vector<Ref<SuggestedQuestId>>;

  ClientQuestsManager(const Lifetime& lifetime, RpcSource rpc, QuestLookup lookup, ClaimReport claimed);

  // Sends GetAllSuggestedQuests and ends once it has finished; the reply is applied as it arrives.
  engine::Routine Initialize() override;

  int CompletedQuestsCount() const noexcept { return _completedQuestsCount; }
  const Ref<QuestDescriptor>& RecommendedQuest() const noexcept { return _recommendedQuest; }
  // The first five quests done and not yet claimed.
  std::vector<Ref<QuestDescriptor>> CompletedQuest() const;
  const std::vector<Ref<QuestDescriptor>>& SuggestedQuest() const noexcept { return _suggestedQuests; }
  bool HaveCompletedQuest(std::string_view questId) const;

  // The snapshot's part; a missing suggested quest leaves the recommended one as it is.
  void SetQuestsState(const Ref<QuestId>& suggested, int finished);
  // Stores the count and fires CompletedCountChanged, also when it is unchanged.
  void SetCompletedQuestsCount(int count);
  // Nothing changes for an id the game data lack or for the quest already recommended.
  void SetRecommededQuest(std::string_view questId);

  // Sends GetAllSuggestedQuests; its reply refills the lists and fires QuestComplete. Empty without a connection.
  std::shared_ptr<IPromiseTask<Ref<AllSuggestedQuests>>> GetAllSuggestedQuests();
  // Sends ClaimSuggestedQuest. Only once the server accepts does the quest leave the claimable list and the claim
  // reach the report; a refusal keeps the quest claimable. The reply's task, for the screen; empty without a
  // connection.
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> ClaimQuest(const std::string& questId);
  // Lowers the badge count by one after a claim; it never goes below zero.
  void OnClaimQuest();

  // The push SuggestedQuestCountChanged.
  void OnSuggestedQuestCountChanged(const Ref<SuggestedQuestCountChangedNotification>& notification);
  // The push SuggestedQuestCompleted: asks for the lists again, then applies the inner count change.
  void OnSuggestedQuestCompleted(const Ref<SuggestedQuestCompletedNotification>& notification);

  void ListenQuestComplete(const Lifetime& lifetime, ManagerEvent<QuestIds>::Handler handler);
  void ListenRecommendedQuestChanged(const Lifetime& lifetime, ManagerEvent<Ref<QuestDescriptor>>::Handler handler);
  void ListenCompletedCountChanged(const Lifetime& lifetime, ManagerEvent<int>::Handler handler);

 private:
  void ApplyAll(const Ref<AllSuggestedQuests>& all);
  std::vector<Ref<QuestDescriptor>> Descriptors(const QuestIds& ids) const;
  Ref<QuestDescriptor> Lookup(std::string_view questId) const;

  RpcSource _rpc;
  QuestLookup _lookup;
  ClaimReport _claimed;
  ManagerEvent<QuestIds> _listeners;
  ManagerEvent<Ref<QuestDescriptor>> _listenersOnRecommendedChanged;
  ManagerEvent<int> _listenersOnCompletedCountChanged;
  int _completedQuestsCount = 0;
  std::string _recommendedQuestId;
  Ref<QuestDescriptor> _recommendedQuest;
  std::vector<Ref<QuestDescriptor>> _completedQuests;
  std::vector<Ref<QuestDescriptor>> _suggestedQuests;
};

}  // namespace orbisk
