/*
 * Lists the daily quests of one kind and lets the player start, speed up and claim them. A tab
 * takes its quests from the daily quests manager, sorts them and makes a row for each; the row
 * maps the quest's state to its button and sends the start and claim requests. Rows change their
 * look before the server has answered and put the old state back on a refusal. Later changes come
 * through the manager's and the timers' listeners, which either renew the matching row or fill the
 * whole list again. An empty list offers a card that refreshes the quests.
 */
#include "screens/quests/daily_quests_tab.h"

#include <algorithm>

#include "core/text_format.h"
#include "core/time_between.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/local_ticks.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "protocol/city/item_id.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/client_daily_quests_manager.h"
#include "state/client_inventory.h"
#include "state/client_vip_status_manager.h"
#include "state/player_state.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

LocalTicks Now() { return Game::TimeSource().Now(); }

// Builds a new id object for the request instead of passing on the quest's own. A quest without an
// id gives one with its default value.
Ref<DailyQuestId> IdOf(const DailyQuestInfo& quest) {
  auto id = MakeRef<DailyQuestId>();
  if (quest.QuestId) id->Id = quest.QuestId->Id;
  return id;
}

std::string RarityName(const DailyQuestInfo& quest) { return std::string(EnumName(quest.QuestRarity)); }

// Tells which quests must not have a row. FillQuests drops the collected ones itself, while
// expired ones are passed on and removed by the row's Init.
bool Gone(DailyQuestState state) {
  return state == DailyQuestState::QuestCollectedState || state == DailyQuestState::QuestExpiredState;
}

}  // namespace

// --- a reward line ---

void DailyQuests_RewardLine::Describe(engine::Members<DailyQuests_RewardLine>& members) {
  members.Property("RewardSprite", &DailyQuests_RewardLine::RewardSprite)
      .Property("RewardName", &DailyQuests_RewardLine::RewardName)
      .Property("RewardCount", &DailyQuests_RewardLine::RewardCount);
}

IconPreloader::Sprite DailyQuests_RewardLine::RewardSprite() const {
  return _item ? WidgetServices::Icons().LoadIcon(ItemId(_item->Itemid)) : nullptr;
}

std::string DailyQuests_RewardLine::RewardName() const {
  return _item && Game::HasData() ? InventoryItemEx::GetLocalizedName(Game::Data(), *_item) : std::string();
}

std::string DailyQuests_RewardLine::RewardCount() const {
  return _item ? DataFormatEx::ToResourceString(_item->Count, false) : std::string();
}

// --- a row ---

void DailyQuests_Item::Describe(engine::Members<DailyQuests_Item>& members) {
  members.Field("_itemsContainer", &DailyQuests_Item::_itemsContainer)
      .Field("_rewardItem", &DailyQuests_Item::_rewardItem)
      .Property("QuestName", &DailyQuests_Item::QuestName)
      .Property("QuestType", &DailyQuests_Item::QuestType)
      .Property("QuestTypeForImage", &DailyQuests_Item::QuestTypeForImage)
      .Property("QuestDuration", &DailyQuests_Item::QuestDuration)
      .Property("RewardPanelIsVisible", &DailyQuests_Item::RewardPanelIsVisible)
      .Property("QuestInProgress", &DailyQuests_Item::QuestInProgress)
      .Property("ButtonStartIsEnable", &DailyQuests_Item::ButtonStartIsEnable)
      .Property("ButtonState", &DailyQuests_Item::ButtonState)
      .Property("QuestTimeRemain", &DailyQuests_Item::QuestTimeRemain)
      .Property("QuestProgress", &DailyQuests_Item::QuestProgress)
      .Property("RotateOpenStatusIcon", &DailyQuests_Item::RotateOpenStatusIcon)
      .ForCode()
      .Property("Waiting", &DailyQuests_Item::Waiting)
      .ForCode()
      .Action("StartClick", &DailyQuests_Item::StartClick)
      .Action("BoostClick", &DailyQuests_Item::BoostClick)
      .Action("ClaimClick", &DailyQuests_Item::ClaimClick)
      .Action("OnItemClick_ShowOrHideRewardPanel", &DailyQuests_Item::OnItemClick_ShowOrHideRewardPanel);
}

// Serves both a new row and one already listed whose quest has changed. A missing or finished
// quest removes the row and returns before anything is bound. Without a tab the row keeps the one
// it had.
void DailyQuests_Item::Init(const Ref<DailyQuestInfo>& questInfo, DailyQuests_Tab* tab) {
  _questInfo = questInfo;
  if (tab) _tab = engine::HandleOf(*tab);
  if (!_questInfo || Gone(_questInfo->QuestState)) {
    Object().SetActive(false);
    Object().Destroy();
    return;
  }
  if (_questInfo->QuestId) Object().SetName(_questInfo->QuestId->Id.Value());
  FillInfo();
  MakeBindReadyAndRebindAll();
}

void DailyQuests_Item::FillInfo() {
  if (!_questInfo) return;
  // An available quest gets Start, a started one Boost and a completed one Claim. In other states
  // the button keeps its last value.
  switch (_questInfo->QuestState) {
    case DailyQuestState::QuestAvailableState: _questButtonState = QuestButtonState::Start; break;
    case DailyQuestState::QuestStartedState: _questButtonState = QuestButtonState::Boost; break;
    case DailyQuestState::QuestCompletedState: _questButtonState = QuestButtonState::Claim; break;
    default: break;
  }
}

std::string DailyQuests_Item::QuestName() const {
  return _questInfo ? LocalizationTerms::Get(_questInfo->LocalizationKey.Value()) : std::string();
}

std::string DailyQuests_Item::QuestType() const {
  return _questInfo ? LocalizationExt::GetLocalizedName(_questInfo->QuestRarity) : std::string();
}

std::string DailyQuests_Item::QuestDuration() const {
  return _questInfo ? DataFormatEx::ToTimeString(_questInfo->DurationInSeconds, false) : std::string();
}

bool DailyQuests_Item::ButtonStartIsEnable() const {
  // Start is open only while no quest of this kind is active, so starting one row closes the
  // button on its neighbours. A reply still awaited closes it too, and so does a row without a
  // tab.
  return _questInfo && !_waiting && _tab && !_tab->HaveActiveQuestForKind(_questInfo->QuestKind);
}

std::string DailyQuests_Item::QuestTimeRemain() const {
  if (!_questInfo || !_questInfo->TimerId) return {};
  // The quest holds only the id of its timer. The timer may no longer be known under it, and then
  // the text is empty.
  const auto timer = Game::Timers().GetTimerInfo(*_questInfo->TimerId);
  return timer ? DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Now())) : std::string();
}

float DailyQuests_Item::QuestProgress() const {
  if (!_questInfo || !_questInfo->TimerId) return 0.0f;
  const auto timer = Game::Timers().GetTimerInfo(*_questInfo->TimerId);
  // Turns percents into a share for the bar: 45 percent becomes 0.45. A quest with no timer shows
  // 0.
  return timer ? static_cast<float>(TimerInfoEx::PercentsCompleted(*timer, Game::TimeSource())) * 0.01f : 0.0f;
}

// Undoes what a click showed in advance: the quest's state, the button made from it and, after a
// claim, the hidden row. FillInfo must follow the restored state because it reads it.
void DailyQuests_Item::Refused(DailyQuestState before, ErrorMessageId error) {
  if (_questInfo) _questInfo->QuestState = before;
  FillInfo();
  Object().SetActive(true);
  RebindAll();
  WidgetServices::ShowError(error);
}

void DailyQuests_Item::StartClick() {
  if (!_questInfo || _waiting || !ButtonStartIsEnable()) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Taken before the state may be changed below, since this is the value a refusal puts back.
  const DailyQuestState before = _questInfo->QuestState;
  // Closes the row to further clicks until the reply, so a double tap does not send the request
  // twice. Both outcomes have to clear it, or the row would stay blocked.
  _waiting = true;
  auto task = rpc->StartDailyQuest(IdOf(*_questInfo));
  // A VIP level that finishes the kind at once shows the claim at once; a refusal takes it back.
  if (_tab && _tab->CanAutoFinishQuest(_questInfo->QuestKind)) {
    _questInfo->QuestState = DailyQuestState::QuestCompletedState;
    FillInfo();
  }
  // Shows the closed button, and the early claim if there is one, without waiting for the reply.
  RebindAll();
  Analytics::LogDailyQuestsStarted(_questInfo->QuestKind, RarityName(*_questInfo));
  task->Then(
      Existence(),
      [this, before](const Ref<BoolAck>& ack) {
        WidgetServices::PlaySound(assets::AudioId::QuestStartButton);
        _waiting = false;
        // A reply that says no brings its own error. An empty reply has none, so InvalidQuestState
        // stands in, as it does when the call itself fails. _waiting is cleared beforehand because
        // Refused rebinds the row and the Start button reads that flag.
        if (!ack || !ack->Result) return Refused(before, ack ? ack->ErrorMessageId : ErrorMessageId::InvalidQuestState);
        RebindAll();
      },
      [this, before](const std::exception_ptr&) {
        _waiting = false;
        Refused(before, ErrorMessageId::InvalidQuestState);
      });
}

void DailyQuests_Item::BoostClick() {
  if (!_questInfo || !_questInfo->TimerId) return;
  // Passes the timer's id to the shop window as its data, so a quest without a timer has nothing
  // to open it for.
  WidgetServices::OpenTab(WindowId::PurchaseShopItems, 0, TimerId(*_questInfo->TimerId));
  Analytics::LogOpenShop(std::string(EnumName(WindowId::PurchaseShopItems)), "DailyQuests_Item_Boost");
}

// The row goes at once and comes back when the server says no.
void DailyQuests_Item::ClaimClick() {
  // Goes by the button's state rather than the quest's, so FillInfo must have run since the last
  // change of state.
  if (!_questInfo || _waiting || _questButtonState != QuestButtonState::Claim) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  const DailyQuestState before = _questInfo->QuestState;
  _waiting = true;
  auto task = rpc->CollectDailyQuest(IdOf(*_questInfo));
  Analytics::LogDailyQuestsComplited(_questInfo->QuestKind, RarityName(*_questInfo));
  // Only hidden for now, because Refused needs the row to bring it back. It is destroyed once the
  // server has accepted the claim.
  Object().SetActive(false);
  task->Then(
      Existence(),
      [this, before](const Ref<BoolAck>& ack) {
        _waiting = false;
        if (!ack || !ack->Result) return Refused(before, ack ? ack->ErrorMessageId : ErrorMessageId::InvalidQuestState);
        Object().Destroy();
      },
      [this, before](const std::exception_ptr&) {
        _waiting = false;
        Refused(before, ErrorMessageId::InvalidQuestState);
      });
}

void DailyQuests_Item::OnItemClick_ShowOrHideRewardPanel() {
  _rewardIsVisible = !_rewardIsVisible;
  // The reward lines are built anew at each opening, from the quest as it is then. Closing leaves
  // them in place, and the next opening clears them first so that they do not double.
  if (_rewardIsVisible && _rewardItem && _itemsContainer) {
    ClearRwardsContainer(_itemsContainer);
    std::vector<Ref<InventoryItem>> items;
    if (_questInfo && _questInfo->RewardContainer) items = _questInfo->RewardContainer->Items;
    AnItemsPanel::FillItems<DailyQuests_RewardLine, Ref<InventoryItem>>(
        _itemsContainer, _rewardItem, items,
        [this](DailyQuests_RewardLine& line, const Ref<InventoryItem>& item) { OnFilledRewardItem(line, item); }, {},
        -1);
  }
  MakeBindReadyAndRebindAll();
}

void DailyQuests_Item::ClearRwardsContainer(const engine::Handle<engine::SceneObject>& container) {
  AnItemsPanel::ClearContainer(container);
}

void DailyQuests_Item::OnFilledRewardItem(DailyQuests_RewardLine& rewardLine, const Ref<InventoryItem>& item) {
  rewardLine.SetItem(item);
  // An empty item is still set on the line, but the line is not bound.
  if (item) rewardLine.MakeBindReadyAndRebindAll();
}

// --- a tab ---

void DailyQuests_Tab::Describe(engine::Members<DailyQuests_Tab>& members) {
  members.Base<AnItemsTab>()
      .Property("_questsKind", &DailyQuests_Tab::_questsKind)
      .Field("_itemTemplate", &DailyQuests_Tab::_itemTemplate)
      .Field("_itemCardContainer", &DailyQuests_Tab::_itemCardContainer)
      .Field("_itemCardTemplate", &DailyQuests_Tab::_itemCardTemplate)
      .Property("TabState", &DailyQuests_Tab::TabState)
      .Property("RefreshTimerText", &DailyQuests_Tab::RefreshTimerText)
      .Property("IsLoading", &DailyQuests_Tab::IsLoading)
      .Action("TextWithBoostName", &DailyQuests_Tab::TextWithBoostName)
      .Action("OpenVipStatus", &DailyQuests_Tab::OpenVipStatus)
      .Action("OpenCreateAlliance", &DailyQuests_Tab::OpenCreateAlliance);
}

uint32_t DailyQuests_Tab::GetNotificationsCount() const {
  // The count is signed and the badge is not. Without the floor at 0, a count of -1 would become
  // 4294967295.
  return static_cast<uint32_t>(std::max(State().DailyQuests().GetCountQuestsByKind(_questsKind), 0));
}

uint32_t DailyQuests_Tab::GetCompletedNotificationsCount() const {
  return static_cast<uint32_t>(std::max(State().DailyQuests().GetCountCompletedQuestsByKind(_questsKind), 0));
}

bool DailyQuests_Tab::HaveActiveQuestForKind(DailyQuestKind kind) const {
  return State().DailyQuests().HaveActiveQuestForKind(kind);
}

bool DailyQuests_Tab::CanAutoFinishQuest(DailyQuestKind kind) const {
  return State().VipStatusManager().CanAutoFinishQuest(kind);
}

DailyQuestTabState DailyQuests_Tab::TabState() const {
  // Quests at hand come first, so a list that still has some is shown even when the VIP status has
  // run out or the player has left the alliance. The reasons for an empty list are looked at only
  // after that. For example, an empty premium list gives HaveNotVIPStatus while the status is off
  // and HaveNotQuests while it is on.
  if (State().DailyQuests().HaveQuestsByKind(_questsKind)) return DailyQuestTabState::HaveQuests;
  if (_questsKind == DailyQuestKind::PremiumQuest && !State().VipStatusManager().VipStatusIsActive())
    return DailyQuestTabState::HaveNotVIPStatus;
  if (_questsKind == DailyQuestKind::AllianceQuest && !State().AlliancesManager().UserAllianceInfo())
    return DailyQuestTabState::NotInAlliance;
  return DailyQuestTabState::HaveNotQuests;
}

std::string DailyQuests_Tab::RefreshTimerText() const {
  const std::int64_t reset = State().DailyQuests().ResetTime();
  // A reset time of 0 or less counts as not known and gives no text.
  return reset > 0 ? DataFormatEx::ToLocalTimeString(LocalTicks(reset), Now()) : std::string();
}

// Loading means that the manager has no container of quests yet. A container without quests of
// this kind is not loading but empty.
bool DailyQuests_Tab::IsLoading() const { return !State().DailyQuests().QuestsContainer(); }

void DailyQuests_Tab::ActivateCore(const std::any&) {
  ClientDailyQuestsManager& quests = State().DailyQuests();
  // The listeners are set before the first fill, so a change that comes later finds them in place.
  quests.ListenQuestsListRefreshed(Activation(), [this] { FillQuests(); });
  quests.ListenQuestStatusChange(Activation(),
                                 [this](const Ref<DailyQuestInfo>& quest) { OnQuestStatusChanged(quest); });
  Game::Timers().ListenTimerChange(Activation(), [this](const TimerId& timer, TimerManager::TimerAction action) {
    OnDailyQuestTimerChange(timer, action);
  });
  if (TabState() == DailyQuestTabState::HaveNotQuests) InitBoostCard();
  FillQuests();
  MakeBindReadyAndRebindAll();
}

bool DailyQuests_Tab::SortByState(const Ref<DailyQuestInfo>& q1, const Ref<DailyQuestInfo>& q2) {
  // Higher state values come first, and within one state the greater id. Ids are compared as text,
  // so "9" stands before "10". Neither quest may be null here; FillQuests sees to that before it
  // sorts.
  if (q1->QuestState != q2->QuestState) return q1->QuestState > q2->QuestState;
  const std::string_view a = q1->QuestId ? q1->QuestId->Id.Value() : std::string_view();
  const std::string_view b = q2->QuestId ? q2->QuestId->Id.Value() : std::string_view();
  return a > b;
}

void DailyQuests_Tab::FillQuests() {
  _questsList = State().DailyQuests().GetDailyQuests(_questsKind);
  // Must run before the sort, whose comparison reads both quests without a check.
  std::erase_if(_questsList, [](const Ref<DailyQuestInfo>& quest) {
    return !quest || quest->QuestState == DailyQuestState::QuestCollectedState;
  });
  std::ranges::stable_sort(_questsList, SortByState);
  _listed = true;
  // The old rows go before the new ones are made, since the list is filled from scratch and not
  // matched against what is there.
  AnItemsPanel::ClearContainer(_itemsContainer);
  AnItemsPanel::PinToTop(_itemsContainer);
  if (_itemTemplate)
    FillItems<DailyQuests_Item, Ref<DailyQuestInfo>>(
        _itemTemplate, _questsList,
        [this](DailyQuests_Item& row, const Ref<DailyQuestInfo>& quest) { row.Init(quest, this); });
  CheckStateAndRebind();
}

void DailyQuests_Tab::OnQuestStatusChanged(const Ref<DailyQuestInfo>& quest) {
  // Changes to other kinds belong to other tabs and are left alone. A quest of this kind that has
  // no row yet does not get one here; that takes a full fill.
  if (!quest || quest->QuestKind != _questsKind || !_itemsContainer) return;
  const std::string_view id = quest->QuestId ? quest->QuestId->Id.Value() : std::string_view();
  for (const auto& child : _itemsContainer->Children()) {
    auto row = child ? child->GetComponent<DailyQuests_Item>() : engine::Handle<DailyQuests_Item>();
    if (!row || !row->QuestInfo() || !row->QuestInfo()->QuestId) continue;
    // Hands the row the new quest object, which also removes the row if the quest has been
    // collected or has expired.
    if (row->QuestInfo()->QuestId->Id.Value() == id) row->Init(quest, this);
  }
  // A second pass over the rows, because one quest's change can open or close the Start button of
  // the others.
  for (const auto& child : _itemsContainer->Children())
    if (auto row = child ? child->GetComponent<DailyQuests_Item>() : engine::Handle<DailyQuests_Item>();
        row && row->QuestInfo())
      row->RebindAll();
  CheckStateAndRebind();
}

// The day's end: a timer that finishes at the reset time brings the new list.
void DailyQuests_Tab::OnDailyQuestTimerChange(const TimerId&, TimerManager::TimerAction timerAction) {
  // Every timer's change arrives here and the id is not looked at. What counts is that a timer has
  // finished while the list is filled and that no seconds are left until the reset.
  if (!_listed || timerAction != TimerManager::TimerAction::Finished) return;
  const LocalTicks left(TimeBetween(Now().Ticks(), State().DailyQuests().ResetTime()).Ticks());
  if (left.TotalSeconds() != 0) return;
  _questsList.clear();
  _listed = false;
  FillQuests();
}

void DailyQuests_Tab::CheckStateAndRebind() {
  // The card is built before the rebind, so both appear together when the list has become empty.
  if (TabState() == DailyQuestTabState::HaveNotQuests) InitBoostCard();
  RebindAll();
}

ItemKind DailyQuests_Tab::GetBoostCard() const {
  switch (_questsKind) {
    case DailyQuestKind::AllianceQuest: return ItemKind::CardRefreshClanQuest;
    case DailyQuestKind::PremiumQuest: return ItemKind::CardRefreshVipQuest;
    // Any kind other than the alliance and premium ones uses the daily card.
    default: return ItemKind::CardRefreshDailyQuest;
  }
}

void DailyQuests_Tab::InitBoostCard() {
  if (!_itemCardTemplate || !_itemCardContainer) return;
  // This runs again each time the empty list is checked, so the earlier card is taken away first
  // and at most one remains. It goes even when no new one can be made below.
  if (_itemCardRefresh) {
    _itemCardRefresh->Object().SetActive(false);
    _itemCardRefresh->Object().Destroy();
    _itemCardRefresh = {};
  }
  // The name of the enum value serves as the item's id in the inventory, so renaming a value of
  // ItemKind would break the lookup.
  const std::string cardId(EnumName(GetBoostCard()));
  const auto entry = State().Inventory().GetEx(cardId);
  Ref<ShopItemDescriptor> article;
  // The card needs an inventory entry, loaded game data and a shop article for the item. If one of
  // them is missing, the place stays empty.
  if (!entry || !Game::HasData() || !Game::Data().TryGetShopItemById(ItemId(entry->Itemid).CroppedId(), article) ||
      !article)
    return;
  _itemCardRefresh = AnItemsPanel::SpawnWidget(_itemCardContainer, _itemCardTemplate, false);
  auto& place = _itemCardRefresh->Object().Transform();
  // Anchors in opposite corners, with no extra size and no offset, stretch the card over its whole
  // container.
  place.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  place.SetSizeDelta({0.0f, 0.0f});
  place.SetAnchoredPosition({0.0f, 0.0f});
  _itemCardRefresh->Init(*article, true);
  _itemCardRefresh->SetAutoApply(true);
  // Shown only after it has been given its article, so it does not appear blank.
  _itemCardRefresh->Object().SetActive(true);
  _itemCardRefresh->MakeBindReadyAndRebindAll();
}

std::string DailyQuests_Tab::TextWithBoostName(const std::string& localeId) const {
  const std::string name =
      Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), ItemId(std::string(EnumName(GetBoostCard())))) : "";
  // The name is coloured before it goes into the localized pattern, so translations need no markup
  // of their own. Without game data the name is empty and the rest of the sentence still shows.
  return Format(LocalizationTerms::Get(localeId), "<color=#F1E2B4FF>" + name + "</color>");
}

void DailyQuests_Tab::OpenVipStatus() { WidgetServices::OpenTab(WindowId::VipStatusInfo, 0, {}); }

void DailyQuests_Tab::OpenCreateAlliance() { WidgetServices::OpenTab(WindowId::AllianceCreate, 0, {}); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DailyQuests_RewardLine)
ORBISK_REGISTER_COMPONENT(orbisk::DailyQuests_Item)
ORBISK_REGISTER_COMPONENT(orbisk::DailyQuests_Tab)
