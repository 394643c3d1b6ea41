// The suggested quests' tab of the quests window and its rows: the quest recommended next with its reward, the quests
// done and waiting for their claim (the first five; the badge counts them all), and the open ones grouped by what
// they ask for, in the order their kind first comes in the server's list. A row starts the quest's guided tour, folds
// out its reward in the one panel the list shares, opens the quest's own window, or claims it: the claim holds the
// row until the server answers, drops the quest and lowers the badge only once it accepts, and shows the server's
// error when it refuses.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {

class GenericItemWidget;
class ClientQuestsManager;
class QuestsTab;

// A group of rows under its title and icon.
class QuestsTab_Category : public BindableBehaviour {
 public:
  static void Describe(engine::Members<QuestsTab_Category>& members);

  QuestsTab_Category() = default;
  QuestsTab_Category(const QuestsTab_Category& other) : BindableBehaviour(other), _items(other._items) {}

  engine::Handle<engine::SceneObject> _items;

  const engine::Handle<engine::SceneObject>& ItemsContainer() const noexcept { return _items; }
  const std::string& Title() const noexcept { return _title; }
  const std::string& Icon() const noexcept { return _icon; }
  void SetTitle(std::string title) { _title = std::move(title); }
  void SetIcon(std::string icon) { _icon = std::move(icon); }

 private:
  std::string _title;
  std::string _icon;
};

// One quest: a row of the list, the recommended row, or the fold-out reward panel that the rows share.
class QuestsTab_Item : public BindableBehaviour, public ITutorialValueObject {
 public:
  static void Describe(engine::Members<QuestsTab_Item>& members);

  QuestsTab_Item() = default;
  QuestsTab_Item(const QuestsTab_Item& other)
      : BindableBehaviour(other),
        InfoContainer(other.InfoContainer),
        _lootContent(other._lootContent),
        _lootItem_Template(other._lootItem_Template) {}

  // Where the fold-out panel goes while this row is open; empty for the panel itself.
  engine::Handle<engine::SceneObject> InfoContainer;
  engine::Handle<engine::SceneObject> _lootContent;
  engine::Handle<GenericItemWidget> _lootItem_Template;

  void Set(const Ref<QuestDescriptor>& quest, bool canClaim, QuestsTab* parentTab);
  const Ref<QuestDescriptor>& QuestDescriptor() const noexcept { return _quest; }
  bool CanClaim() const noexcept { return _canClaim; }
  void SetCanClaim(bool canClaim);
  bool IsOpenedDetailedInfo() const noexcept { return _isOpenedDetailedInfo; }
  void SetIsOpenedDetailedInfo(bool opened);

  IconPreloader::Sprite Icon() const;
  RichText Name() const;
  RichText Description() const;
  QuestTrigger QuestType() const { return _quest ? _quest->TriggerAction : QuestTrigger::BuildTrigger; }
  // The fold-out arrow turns down while the reward shows.
  float RotateOpenDetailedInfo() const noexcept { return _isOpenedDetailedInfo ? -90.0f : 0.0f; }
  // While the claim waits for the server the row takes no second one.
  bool IsClaiming() const noexcept { return _claiming; }
  bool ClaimInteractable() const noexcept { return _canClaim && !_claiming; }

  void StartQuest();
  void ShowInfo();
  void OpenQuestWindow();
  void Claim();
  void ShowDetailInfo();
  std::any GetTutorialValue() const override;

 private:
  Ref<orbisk::QuestDescriptor> _quest;
  bool _canClaim = false;
  bool _isOpenedDetailedInfo = false;
  bool _claiming = false;
  engine::Handle<QuestsTab> _parentTab;
};

class QuestsTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<QuestsTab>& members);

  QuestsTab() = default;
  QuestsTab(const QuestsTab& other)
      : AnItemsTab(other),
        _itemTemplate(other._itemTemplate),
        _detailedInfoTemplate(other._detailedInfoTemplate),
        _categoryTemplate(other._categoryTemplate),
        _recomendedContainer(other._recomendedContainer),
        _recomendedItem(other._recomendedItem),
        _iconDone(other._iconDone),
        _iconBuild(other._iconBuild),
        _iconTrain(other._iconTrain),
        _iconResearch(other._iconResearch) {}

  engine::Handle<QuestsTab_Item> _itemTemplate;
  engine::Handle<QuestsTab_Item> _detailedInfoTemplate;
  engine::Handle<QuestsTab_Category> _categoryTemplate;
  engine::Handle<engine::SceneObject> _recomendedContainer;
  engine::Handle<QuestsTab_Item> _recomendedItem;
  std::string _iconDone;
  std::string _iconBuild;
  std::string _iconTrain;
  std::string _iconResearch;

  uint32_t GetCompletedNotificationsCount() const override;
  // The rows claim through the tab, which reads the player's state.
  ClientQuestsManager& Quests() const;
  void StartRecomendedQuest();
  void ShowQuestInfo(QuestsTab_Item& item);
  void HideQuestInfo();
  // Until the server's lists first arrive; a list without a quest of any kind shows as empty.
  bool IsLoading() const noexcept { return _loading; }
  bool IsEmpty() const noexcept { return !_loading && _shownRows == 0; }

  // What the list shows, for the tours that point into it.
  const engine::Handle<QuestsTab_Category>& CompletedContainer() const noexcept { return _completedContainer; }
  std::vector<engine::Handle<QuestsTab_Category>> Categories() const { return _categories; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  void FillQuests();
  void FillCompleted(int completedCount);
  void SetCategory(QuestsTab_Category& widget, QuestTrigger trigger,
                   const std::vector<Ref<orbisk::QuestDescriptor>>& group);
  void ClearItems();
  void SetItem(QuestsTab_Item& row, const Ref<orbisk::QuestDescriptor>& quest);
  void SetDoneItems(QuestsTab_Item& row, const Ref<orbisk::QuestDescriptor>& quest);

  engine::Handle<QuestsTab_Category> _completedContainer;
  std::vector<engine::Handle<QuestsTab_Category>> _categories;
  engine::Handle<QuestsTab_Item> _detailedInfoInstance;
  engine::Handle<QuestsTab_Item> _openedItem;
  std::size_t _shownRows = 0;
  bool _loading = false;
};

}  // namespace orbisk
