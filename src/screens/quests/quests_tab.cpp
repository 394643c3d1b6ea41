/*
 * Builds the quest list from the client's quest manager: the recommended quest on top, then the
 * completed ones to claim, then the suggested ones grouped by trigger. Activation fills the list
 * from what the manager already holds, asks the server for fresh lists and listens for changes; a
 * new completed count rebuilds just the completed category, while a completed quest rebuilds
 * everything. Rows hold a handle to the tab and call back into it to claim or to open their
 * details. A single details panel is moved between rows, so it has to be taken out of a row before
 * that row is destroyed.
 */
#include "screens/quests/quests_tab.h"

#include <algorithm>

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "gamedata/messages/suggested_quest_id_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "screens/quests/quest_info_tab.h"
#include "screens/quests/quest_screens.h"
#include "state/client_quests_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// --- a category ---

void QuestsTab_Category::Describe(engine::Members<QuestsTab_Category>& members) {
  members.Field("_items", &QuestsTab_Category::_items)
      .Property("Title", &QuestsTab_Category::Title)
      .Property("Icon", &QuestsTab_Category::Icon);
}

// --- a row ---

void QuestsTab_Item::Describe(engine::Members<QuestsTab_Item>& members) {
  members.Field("InfoContainer", &QuestsTab_Item::InfoContainer)
      .Field("_lootContent", &QuestsTab_Item::_lootContent)
      .Field("_lootItem_Template", &QuestsTab_Item::_lootItem_Template)
      .Property("Icon", &QuestsTab_Item::Icon)
      .Property("Name", [](const QuestsTab_Item& self) { return self.Name().Markup(); })
      .Property("Description", [](const QuestsTab_Item& self) { return self.Description().Markup(); })
      .Property("CanClaim", &QuestsTab_Item::CanClaim)
      .Property("ClaimInteractable", &QuestsTab_Item::ClaimInteractable)
      .Property("IsOpenedDetailedInfo", &QuestsTab_Item::IsOpenedDetailedInfo)
      .Property("RotateOpenDetailedInfo", &QuestsTab_Item::RotateOpenDetailedInfo)
      .ForCode()
      .Property("QuestType", &QuestsTab_Item::QuestType)
      .ForCode()
      .Property("IsClaiming", &QuestsTab_Item::IsClaiming)
      .ForCode()
      .Action("StartQuest", &QuestsTab_Item::StartQuest)
      .Action("ShowInfo", &QuestsTab_Item::ShowInfo)
      .Action("OpenQuestWindow", &QuestsTab_Item::OpenQuestWindow)
      .Action("Claim", &QuestsTab_Item::Claim);
}

// Resets the row for a quest, dropping any open or claiming state, but redraws nothing: callers
// bind afterwards. Without a parent tab the row can still be shown, but Claim does nothing.
void QuestsTab_Item::Set(const Ref<orbisk::QuestDescriptor>& quest, bool canClaim, QuestsTab* parentTab) {
  _quest = quest;
  _canClaim = canClaim;
  _isOpenedDetailedInfo = false;
  _claiming = false;
  _parentTab = parentTab ? engine::HandleOf(*parentTab) : engine::Handle<QuestsTab>();
  if (quest) Object().SetName(quest->Id.Value());
}

void QuestsTab_Item::SetCanClaim(bool canClaim) {
  _canClaim = canClaim;
  RaisePropertyChanged("CanClaim");
}

// Changes just this row's flag and redraws it; moving the panel is the tab's work in
// ShowQuestInfo.
void QuestsTab_Item::SetIsOpenedDetailedInfo(bool opened) {
  _isOpenedDetailedInfo = opened;
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite QuestsTab_Item::Icon() const {
  return _quest ? WidgetServices::Icons().LoadIcon(*_quest) : nullptr;
}

RichText QuestsTab_Item::Name() const { return _quest ? QuestScreens::Name(*_quest) : RichText(); }

RichText QuestsTab_Item::Description() const { return _quest ? QuestScreens::Description(*_quest) : RichText(); }

void QuestsTab_Item::StartQuest() { QuestScreens::StartTour(_quest); }

void QuestsTab_Item::ShowInfo() {
  // The flag must flip before the tab is called, because ShowQuestInfo reads the new value: a
  // closed row goes from false to true and receives the panel, and a second click turns it back to
  // false and hides the panel.
  SetIsOpenedDetailedInfo(!_isOpenedDetailedInfo);
  if (_parentTab) _parentTab->ShowQuestInfo(*this);
}

void QuestsTab_Item::OpenQuestWindow() {
  if (_quest) WidgetServices::OpenTab(WindowId::QuestInfo, 0, QuestInfoRequest{_quest, _canClaim});
}

void QuestsTab_Item::Claim() {
  if (!_quest || !_canClaim || _claiming) return;
  // The handle is empty once the tab is gone; the quest manager is reached through the tab, so no
  // claim is possible then.
  QuestsTab* tab = _parentTab.Get();
  if (!tab) return;
  auto task = tab->Quests().ClaimQuest(_quest->Id.Value());
  if (!task) return;
  _claiming = true;
  RebindAll();
  // The count drops with the server's yes, whether or not the row is still shown; the count's signal rebuilds the
  // completed category, so the claimed row goes.
  auto refused = [row = engine::HandleOf(*this)](ErrorMessageId error) {
    if (row) {
      row->_claiming = false;
      row->RebindAll();
    }
    WidgetServices::ShowError(error);
  };
  // The answer is tied to the tab's existence and not to the row's, since a rebuild can destroy
  // the row while the claim is pending. That is also why the refusal handler checks its row handle
  // before touching it, yet shows the error in either case.
  task->Then(
      tab->Existence(),
      [tab = _parentTab, refused](const Ref<BoolAck>& ack) {
        if (ack && ack->Result) {
          if (tab) tab->Quests().OnClaimQuest();
          return;
        }
        refused(ack ? ack->ErrorMessageId : ErrorMessageId::InvalidQuestState);
      },
      [refused](const std::exception_ptr&) { refused(ErrorMessageId::InvalidQuestState); });
}

// Needs Set first: the reward cards are made from the quest stored there.
void QuestsTab_Item::ShowDetailInfo() {
  QuestScreens::FillReward(_lootContent, _lootItem_Template, _quest);
  MakeBindReadyAndRebindAll();
}

// Holds a std::string in both cases, empty without a quest, so a reader can cast to one type.
std::any QuestsTab_Item::GetTutorialValue() const { return _quest ? std::string(_quest->Id.Value()) : std::string(); }

// --- the tab ---

void QuestsTab::Describe(engine::Members<QuestsTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &QuestsTab::_itemTemplate)
      .Field("_detailedInfoTemplate", &QuestsTab::_detailedInfoTemplate)
      .Field("_categoryTemplate", &QuestsTab::_categoryTemplate)
      .Field("_recomendedContainer", &QuestsTab::_recomendedContainer)
      .Field("_recomendedItem", &QuestsTab::_recomendedItem)
      .Property("_iconDone", &QuestsTab::_iconDone)
      .Property("_iconBuild", &QuestsTab::_iconBuild)
      .Property("_iconTrain", &QuestsTab::_iconTrain)
      .Property("_iconResearch", &QuestsTab::_iconResearch)
      .Property("IsLoading", &QuestsTab::IsLoading)
      .Property("IsEmpty", &QuestsTab::IsEmpty)
      .Action("StartRecomendedQuest", &QuestsTab::StartRecomendedQuest)
      .ForCode();
}

uint32_t QuestsTab::GetCompletedNotificationsCount() const {
  // A negative count is raised to 0 before the cast; -1 would otherwise become 4294967295.
  return static_cast<uint32_t>(std::max(State().Quests().CompletedQuestsCount(), 0));
}

ClientQuestsManager& QuestsTab::Quests() const { return State().Quests(); }

void QuestsTab::StartRecomendedQuest() {
  if (const auto& quest = State().Quests().RecommendedQuest()) QuestScreens::StartTour(quest);
}

void QuestsTab::ActivateCore(const std::any&) {
  if (_itemTemplate) _itemTemplate->Object().SetActive(false);
  ResetScrollPosition(true);
  _completedContainer = {};
  ClearItems();
  AnItemsPanel::PinToTop(_itemsContainer);
  ClientQuestsManager& quests = State().Quests();
  // The lists are asked for again; their reply rebuilds the list. Until then the list shows what it holds, or waits.
  _loading = false;
  // Filling comes before the request because the number of rows found here decides whether the tab
  // shows as loading.
  FillQuests();
  if (auto task = quests.GetAllSuggestedQuests()) {
    // With rows already on screen the refresh runs unnoticed; only an empty list waits. The flag
    // is set before the callbacks are attached, so even an immediate answer lowers it last.
    // Success and failure both end the wait.
    _loading = _shownRows == 0;
    auto loaded = [this] {
      _loading = false;
      RebindAll();
    };
    task->Then(
        Activation(), [loaded](const Ref<AllSuggestedQuests>&) { loaded(); },
        [loaded](const std::exception_ptr&) { loaded(); });
  }
  quests.ListenCompletedCountChanged(Activation(), [this](int count) { FillCompleted(count); });
  quests.ListenQuestComplete(Activation(), [this](const ClientQuestsManager::QuestIds&) { FillQuests(); });
  MakeBindReadyAndRebindAll();
}

void QuestsTab::DeactivateCore() {
  HideQuestInfo();
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager()) manager->AddDataToWindowStorage(WindowId::Quests, 1);
}

void QuestsTab::ClearItems() {
  // The panel may sit inside a row of this list, so it is moved out first; clearing the container
  // would destroy it with the row.
  HideQuestInfo();
  _openedItem = {};
  _categories.clear();
  _completedContainer = {};
  _shownRows = 0;
  AnItemsPanel::ClearContainer(_itemsContainer);
}

void QuestsTab::FillQuests() {
  if (!_itemsContainer) return;
  ClearItems();
  ClientQuestsManager& quests = State().Quests();

  if (const auto& recommended = quests.RecommendedQuest(); recommended && _recomendedItem) {
    auto row = AnItemsPanel::SpawnWidget(_itemsContainer, _recomendedItem, false);
    // The recommended quest is never claimable here, and its reward is filled at once, without a
    // click.
    row->Set(recommended, false, this);
    row->ShowDetailInfo();
    row->Object().SetActive(true);
    // FillCompleted recomputes this count, so the step matters only when that method returns early
    // for lack of a category template.
    ++_shownRows;
  }
  if (_recomendedContainer) _recomendedContainer->SetActive(false);

  FillCompleted(quests.CompletedQuestsCount());

  // Groups in the order their trigger first comes, the list's order inside each.
  std::vector<std::pair<QuestTrigger, std::vector<Ref<orbisk::QuestDescriptor>>>> groups;
  // For triggers Build, Train, Build this gives two groups: Build with the first and third quest,
  // then Train with the second.
  for (const auto& quest : quests.SuggestedQuest()) {
    if (!quest) continue;
    auto group = std::ranges::find(groups, quest->TriggerAction, [](const auto& entry) { return entry.first; });
    if (group == groups.end()) {
      groups.push_back({quest->TriggerAction, {}});
      // Adding a group can move the vector's storage, so the iterator is taken anew before it is
      // used.
      group = std::prev(groups.end());
    }
    group->second.push_back(quest);
  }
  if (_categoryTemplate) {
    for (const auto& [trigger, group] : groups) {
      auto category = AnItemsPanel::SpawnWidget(_itemsContainer, _categoryTemplate, false);
      SetCategory(*category, trigger, group);
      category->MakeBindReadyAndRebindAll();
      category->Object().SetActive(true);
      _categories.push_back(category);
    }
  }
  RebindAll();
  // Sent last, so that a tutorial looking for a row finds the finished list.
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager()) manager->NotifyOnTutorialAction(engine::HandleOf(*this));
}

// Runs within a full rebuild and also alone when the count changes, so it must work with the
// suggested categories already in place. The count decides whether the category shows; the rows
// come from the manager's list.
void QuestsTab::FillCompleted(int completedCount) {
  if (!_itemsContainer || !_categoryTemplate) return;
  const auto completed = State().Quests().CompletedQuest();
  if (completedCount > 0) {
    // The category is made once and reused until ClearItems drops it. Its place has to be set
    // explicitly, since the first completed quest may arrive after the other categories: with a
    // recommended row at 0 it takes 1, and the suggested categories follow from 2.
    if (!_completedContainer) {
      _completedContainer = AnItemsPanel::SpawnWidget(_itemsContainer, _categoryTemplate, false);
      // The claims come right after the recommended quest.
      _completedContainer->Object().SetSiblingIndex(State().Quests().RecommendedQuest() && _recomendedItem ? 1 : 0);
    }
    _completedContainer->SetTitle(LocalizationTerms::Get("Category_Done_Name"));
    _completedContainer->SetIcon(_iconDone);
    // If the opened row is one of the completed ones, it is about to be destroyed, so the panel is
    // rescued and the row forgotten. A row opened in another category keeps its panel.
    if (_openedItem && _openedItem->Object().Parent() &&
        _openedItem->Object().Parent() == _completedContainer->ItemsContainer()) {
      HideQuestInfo();
      _openedItem = {};
    }
    AnItemsPanel::ClearContainer(_completedContainer->ItemsContainer());
    for (const auto& quest : completed) {
      SetDoneItems(*AnItemsPanel::SpawnWidget(_completedContainer->ItemsContainer(), _itemTemplate, false), quest);
    }
    _completedContainer->MakeBindReadyAndRebindAll();
  }
  // At zero the category is hidden, not destroyed, and a later count fills it again.
  if (_completedContainer) _completedContainer->Object().SetActive(completedCount > 0);
  // Counted from the manager's lists: one recommended, four suggested and two completed quests
  // give 7, or 5 when the completed count is 0.
  _shownRows = (State().Quests().RecommendedQuest() ? 1 : 0) + State().Quests().SuggestedQuest().size() +
               (completedCount > 0 ? completed.size() : 0);
  RebindAll();
}

void QuestsTab::SetCategory(QuestsTab_Category& widget, QuestTrigger trigger,
                            const std::vector<Ref<orbisk::QuestDescriptor>>& group) {
  widget.SetTitle(LocalizationExt::GetLocalizedName(trigger));
  switch (trigger) {
    case QuestTrigger::BuildTrigger: widget.SetIcon(_iconBuild); break;
    case QuestTrigger::TrainTrigger: widget.SetIcon(_iconTrain); break;
    case QuestTrigger::ResearchTrigger: widget.SetIcon(_iconResearch); break;
    default:
      // An unknown trigger is logged and loses only its icon; its quests are still listed below.
      Log::Error("[QuestsTab] - SetCategory: QuestTrigger not exists: " + std::to_string(static_cast<int>(trigger)));
      widget.SetIcon({});
      break;
  }
  AnItemsPanel::ClearContainer(widget.ItemsContainer());
  for (const auto& quest : group) {
    SetItem(*AnItemsPanel::SpawnWidget(widget.ItemsContainer(), _itemTemplate, false), quest);
  }
}

// Suggested quests are listed without a claim; SetDoneItems differs only in allowing it. Both bind
// the row before switching it on.
void QuestsTab::SetItem(QuestsTab_Item& row, const Ref<orbisk::QuestDescriptor>& quest) {
  row.Set(quest, false, this);
  row.MakeBindReadyAndRebindAll();
  row.Object().SetActive(true);
}

void QuestsTab::SetDoneItems(QuestsTab_Item& row, const Ref<orbisk::QuestDescriptor>& quest) {
  row.Set(quest, true, this);
  row.MakeBindReadyAndRebindAll();
  row.Object().SetActive(true);
}

// One panel serves the whole list and follows the row opened last; opening a row closes the one open before, so
// only one arrow ever points down.
void QuestsTab::ShowQuestInfo(QuestsTab_Item& item) {
  if (!_detailedInfoTemplate || !item.InfoContainer) return;
  // The panel is created at the first opening and reused afterwards, wherever it was last parked.
  if (!_detailedInfoInstance) {
    _detailedInfoInstance = AnItemsPanel::SpawnWidget(item.InfoContainer, _detailedInfoTemplate, false);
    if (!_detailedInfoInstance) return;
  }
  const auto row = engine::HandleOf(item);
  // The previous row is closed through its setter and not through ShowInfo, which would call back
  // into this method and hide the panel. With row A open and B clicked, B is already marked open,
  // A is closed here, and the panel then moves to B.
  if (_openedItem && _openedItem != row && _openedItem->IsOpenedDetailedInfo())
    _openedItem->SetIsOpenedDetailedInfo(false);
  if (item.IsOpenedDetailedInfo()) {
    _openedItem = row;
    // Set has to precede ShowDetailInfo, which reads the quest to fill the rewards. The row's
    // claim right is copied too, so the panel can claim by itself.
    _detailedInfoInstance->Set(item.QuestDescriptor(), item.CanClaim(), this);
    _detailedInfoInstance->Object().SetParent(item.InfoContainer);
    _detailedInfoInstance->ShowDetailInfo();
    _detailedInfoInstance->Object().SetActive(true);
  } else {
    HideQuestInfo();
    _openedItem = {};
  }
}

// Parks the hidden panel under the tab's own object, outside the item container, so that clearing
// the rows leaves it alive for the next opening. Calling it again, or before a panel exists, does
// no harm.
void QuestsTab::HideQuestInfo() {
  if (!_detailedInfoInstance) return;
  _detailedInfoInstance->Object().SetActive(false);
  _detailedInfoInstance->Object().SetParent(engine::HandleOf(Object()));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::QuestsTab_Category)
ORBISK_REGISTER_COMPONENT(orbisk::QuestsTab_Item)
ORBISK_REGISTER_COMPONENT(orbisk::QuestsTab)
