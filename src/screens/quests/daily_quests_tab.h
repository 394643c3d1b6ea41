// The daily quests of one kind (personal, alliance, premium): a row per quest, the ended ones first, with its rarity,
// time and reward. A row starts its quest (off while one of the kind runs), shows its timer and bar while it runs
// with the item shop's speed-ups on that timer, and collects it once done. A start or collect the server refuses puts
// the row back as it was and shows the error. Without quests the tab shows why: none today (with the card that
// brings new ones), no alliance, or no VIP status; and the time to the next day's list.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "game/timer_manager.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_kind.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class GenericItemWidget;
class DailyQuests_Tab;

// What a row's button does now.
enum class QuestButtonState : std::int32_t { Start = 0, Boost = 1, Claim = 2, Disable = 3 };
ORBISK_ENUM_NAMES(QuestButtonState, Start, Boost, Claim, Disable)
// What a tab shows.
enum class DailyQuestTabState : std::int32_t {
  HaveQuests = 0,
  HaveNotQuests = 1,
  NotInAlliance = 2,
  HaveNotVIPStatus = 3
};
ORBISK_ENUM_NAMES(DailyQuestTabState, HaveQuests, HaveNotQuests, NotInAlliance, HaveNotVIPStatus)

// One line of a quest's reward.
class DailyQuests_RewardLine : public BindableBehaviour {
 public:
  static void Describe(engine::Members<DailyQuests_RewardLine>& members);

  const Ref<InventoryItem>& Item() const noexcept { return _item; }
  void SetItem(const Ref<InventoryItem>& item) { _item = item; }
  IconPreloader::Sprite RewardSprite() const;
  std::string RewardName() const;
  std::string RewardCount() const;

 private:
  Ref<InventoryItem> _item;
};

class DailyQuests_Item : public BindableBehaviour {
 public:
  static void Describe(engine::Members<DailyQuests_Item>& members);

  DailyQuests_Item() = default;
  DailyQuests_Item(const DailyQuests_Item& other)
      : BindableBehaviour(other), _itemsContainer(other._itemsContainer), _rewardItem(other._rewardItem) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<DailyQuests_RewardLine> _rewardItem;

  // A collected or expired quest takes its row away.
  void Init(const Ref<DailyQuestInfo>& questInfo, DailyQuests_Tab* tab);
  void FillInfo();
  const Ref<DailyQuestInfo>& QuestInfo() const noexcept { return _questInfo; }

  std::string QuestName() const;
  std::string QuestType() const;
  ItemRarityKind QuestTypeForImage() const { return _questInfo ? _questInfo->QuestRarity : ItemRarityKind::None; }
  std::string QuestDuration() const;
  bool RewardPanelIsVisible() const noexcept { return _rewardIsVisible; }
  bool QuestInProgress() const noexcept { return _questButtonState == QuestButtonState::Boost; }
  bool ButtonStartIsEnable() const;
  QuestButtonState ButtonState() const noexcept { return _questButtonState; }
  std::string QuestTimeRemain() const;
  float QuestProgress() const;
  float RotateOpenStatusIcon() const noexcept { return _rewardIsVisible ? -90.0f : 0.0f; }
  // While a start or collect waits for the server the row takes no second one.
  bool Waiting() const noexcept { return _waiting; }

  void StartClick();
  void BoostClick();
  void ClaimClick();
  void OnItemClick_ShowOrHideRewardPanel();

 private:
  void ClearRwardsContainer(const engine::Handle<engine::SceneObject>& container);
  void OnFilledRewardItem(DailyQuests_RewardLine& rewardLine, const Ref<InventoryItem>& item);
  // The server said no: the row shows the state it had, and the error.
  void Refused(DailyQuestState before, ErrorMessageId error);

  Ref<DailyQuestInfo> _questInfo;
  bool _rewardIsVisible = false;
  bool _waiting = false;
  QuestButtonState _questButtonState = QuestButtonState::Start;
  engine::Handle<DailyQuests_Tab> _tab;
};

class DailyQuests_Tab : public AnItemsTab {
 public:
  static void Describe(engine::Members<DailyQuests_Tab>& members);

  DailyQuests_Tab() = default;
  DailyQuests_Tab(const DailyQuests_Tab& other)
      : AnItemsTab(other),
        _questsKind(other._questsKind),
        _itemTemplate(other._itemTemplate),
        _itemCardContainer(other._itemCardContainer),
        _itemCardTemplate(other._itemCardTemplate) {}

  DailyQuestKind _questsKind = DailyQuestKind::UserQuest;
  engine::Handle<DailyQuests_Item> _itemTemplate;
  engine::Handle<engine::SceneObject> _itemCardContainer;
  engine::Handle<GenericItemWidget> _itemCardTemplate;

  uint32_t GetNotificationsCount() const override;
  uint32_t GetCompletedNotificationsCount() const override;
  DailyQuestTabState TabState() const;
  std::string RefreshTimerText() const;
  // Until the day's first list arrives.
  bool IsLoading() const;
  const std::vector<Ref<DailyQuestInfo>>& QuestsList() const noexcept { return _questsList; }

  void FillQuests();
  void OnQuestStatusChanged(const Ref<DailyQuestInfo>& quest);
  void OnDailyQuestTimerChange(const TimerId& timerId, TimerManager::TimerAction timerAction);
  void CheckStateAndRebind();
  void InitBoostCard();
  static bool SortByState(const Ref<DailyQuestInfo>& q1, const Ref<DailyQuestInfo>& q2);
  ItemKind GetBoostCard() const;
  std::string TextWithBoostName(const std::string& localeId) const;
  void OpenVipStatus();
  void OpenCreateAlliance();

  // What the rows ask of the player's state.
  bool HaveActiveQuestForKind(DailyQuestKind kind) const;
  bool CanAutoFinishQuest(DailyQuestKind kind) const;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  std::vector<Ref<DailyQuestInfo>> _questsList;
  bool _listed = false;
  engine::Handle<GenericItemWidget> _itemCardRefresh;
};

}  // namespace orbisk
