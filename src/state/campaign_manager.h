// CampaignManager: the player's campaign (chapters of acts, each act with its goal and quests) as the server last
// sent it, and the current act, which the CampaignUpdated push replaces act by act between full-state requests.
// From the difference between the stored act and a pushed one it tells which quests and whether the act itself were
// just completed. The campaign screens send the claims; their results come back here as pushes. Before the first
// state the campaign counts as not completed, with no chapters.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class ActionServiceClient;

class CampaignManager final : public AClientManager {
 public:
  // The request client of the current connection; none while there is no connection.
  using RpcSource = ::orbisk::RpcSource;
  using QuestList = std::vector<Ref<CampaignQuestState>>;

  CampaignManager(const Lifetime& lifetime, RpcSource rpc);

  // Sends GetCampaignState and stores the reply, firing nothing; ends when the request has finished.
  engine::Routine Initialize() override;

  const Ref<CampaignState>& State() const noexcept { return _state; }
  const Ref<CampaignActState>& CurrentAct() const noexcept { return _currentActState; }
  // True once the state has no current chapter; false before the first state.
  bool IsCompleted() const noexcept { return _state && !_state->CurrentChapter; }
  // The number of claimed chapters; 0 before the first state.
  int CurrentChapterIndex() const noexcept;
  // The claimed chapters followed by the current one; none outside that range or before the first state.
  Ref<ChapterState> GetChapter(int index) const;
  // The current act's id read as a number; -1 without a current act.
  int GetActNumber() const;
  bool IsCampaignStarted() const;
  bool IsTutorialEnabled() const;
  // What can be claimed: the act itself once it is completed, else its completed quests.
  int GetCompletedQuestsCount() const;
  int GetActiveQuestsCount() const;
  // The started quests, plus the act's own goal when it is started and is not just a sum of its quests.
  int GetAllTasksCount() const;

  // Sends GetCampaignState; the reply becomes the state and fires StateChanged. A failed request keeps the state.
  void RequestCampaignState();
  // The push CampaignUpdated.
  void OnCampaignActChanged(const Ref<CampaignUpdatedNotification>& notification);

  void SubscribeOnActChanged(const Lifetime& lifetime, ManagerEvent<Ref<CampaignActState>>::Handler handler);
  void SubscribeOnActCompleted(const Lifetime& lifetime, ManagerEvent<Ref<CampaignActState>>::Handler handler);
  void SubscribeOnQuestCompleted(const Lifetime& lifetime, ManagerEvent<QuestList>::Handler handler);
  void SubscribeOnChapterCompleted(const Lifetime& lifetime, ManagerEvent<>::Handler handler);
  void SubscribeOnStateChanged(const Lifetime& lifetime, ManagerEvent<Ref<CampaignState>>::Handler handler);

 private:
  void SetState(const Ref<CampaignState>& state);
  QuestList GetJustCompletedQuests(const Ref<CampaignActState>& newAct) const;
  int CountQuests(CampaignItemStatus status) const;

  RpcSource _rpc;
  ManagerEvent<Ref<CampaignActState>> _listenersOnActChanged;
  ManagerEvent<Ref<CampaignActState>> _listenersOnActCompleted;
  ManagerEvent<QuestList> _listenersOnQuestCompleted;
  ManagerEvent<> _listenersOnChapterCompleted;
  ManagerEvent<Ref<CampaignState>> _listenersOnStateChanged;
  Ref<CampaignActState> _currentActState;
  Ref<CampaignState> _state;
};

}  // namespace orbisk
