/*
 * Presents alliance help in two tabs built from one row type. The first tab fetches other members'
 * requests from the server and shows them through a recycling scroll, while the second spawns a
 * row for each of the player's own timers and requests. One of two Init overloads puts a row into
 * its state, which then decides its texts and which buttons it shows. After a successful help the
 * row calls OnHelped, and the first tab drops that request without fetching again. Both tabs fill
 * on activation and refill on notifications bound to that activation.
 */
#include "screens/alliance/alliance_help.h"

#include <algorithm>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/alliance/alliance_windows.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/client_city_manager.h"
#include "state/client_research_manager.h"
#include "state/player_state.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Compares the numeric ids, not the references. With no state loaded, or with either id absent,
// the answer is false, so a request without a known owner is shown as someone else's.
bool IsPlayer(const Ref<UserId>& id) {
  if (!Game::HasState() || !id) return false;
  const auto& own = Game::State().StartUserInfo();
  return own && own->UserId && own->UserId->Id == id->Id;
}

// Gives analytics an empty text when the help or its user is absent, so callers need no null test
// of their own.
std::string UserIdText(const Ref<AllianceHelpId>& help) {
  return help && help->UserId ? std::to_string(help->UserId->Id) : std::string();
}

}  // namespace

// ---- A row.

using Item = Alliance_HelpUpgradeItem;

void Item::Describe(engine::Members<Item>& members) {
  members.Property("Name", &Item::Name)
      .Property("Description", &Item::Description)
      .Property("HelpProgress", &Item::HelpProgress)
      .Property("ProgressText", &Item::ProgressText)
      .Property("ShowBoostButton", &Item::ShowBoostButton)
      .Property("ShowHelpButton", &Item::ShowHelpButton)
      .Property("ShowAskHelpButton", &Item::ShowAskHelpButton)
      .Property("CanAct", &Item::CanAct)
      .Action("AskHelpClick", &Item::AskHelpClick)
      .Action("HelpClick", &Item::HelpClick)
      .Action("BoostClick", &Item::BoostClick);
}

// Resets the same state fields as the other overload. _isMy with no _help is the combination that
// shows the ask button and hides the boost and help buttons.
void Item::Init(const Ref<TimerInfo>& timerInfo) {
  _help = nullptr;
  HelpId = nullptr;
  _isMy = true;
  _timerInfo = timerInfo;
  _sending = false;
  // A timer of another kind than BuildTimer is handled as research, in the lookup below and in the
  // texts.
  isBuilding = timerInfo && timerInfo->TimerKind == TimerKind::BuildTimer;
  _building = nullptr;
  _research = nullptr;
  if (Game::HasState() && timerInfo) {
    if (isBuilding) {
      // The building is found through the city cell that holds this timer. Without such a cell
      // _building stays null and the description gets an empty name.
      if (const auto cell = Game::State().City().GetCellWithTimer(timerInfo->Id)) _building = cell->Building;
    } else if (const auto& active = Game::State().ResearchLab().ActiveResearch()) {
      _research = active->Research;
    }
  }
  // The texts must be composed before the rebind, since Name and Description return the cached
  // strings.
  SetLocalizedText();
  MakeBindReadyAndRebindAll();
}

// Serves both tabs: for another member's request timerId is null, so the row holds no timer. Whose
// request it is follows from the user in the help id, not from the tab that shows the row.
void Item::Init(const Ref<AllianceHelpEntry>& help, const Ref<TimerId>& timerId) {
  _help = help;
  HelpId = help ? help->HelpId : nullptr;
  _isMy = help && help->HelpId && IsPlayer(help->HelpId->UserId);
  // A recycled row may still carry the flag of the request it showed before; clearing it makes the
  // new request's button usable.
  _sending = false;
  isBuilding = help && help->Building;
  _building = help ? help->Building : nullptr;
  _research = help ? help->Research : nullptr;
  _timerInfo = timerId && Game::HasState() ? Game::Timers().GetTimerInfo(*timerId) : nullptr;
  SetLocalizedText();
  MakeBindReadyAndRebindAll();
}

// Needs isBuilding, _isMy, _help and the matching record set first. If the record is missing, the
// name stays empty and the level 0, so the description is formatted with level 1.
void Item::SetLocalizedText() {
  std::string name;
  int level = 0;
  if (isBuilding && _building) {
    name = LocalizationExt::GetLocalizedName(_building->BuildingType);
    level = _building->Level;
  } else if (!isBuilding && _research && Game::HasData()) {
    name = LocalizationExt::GetLocalizedName(Game::Data().GetDescriptorForResearch(_research->ResearchId.Value()));
    level = _research->Level;
  }
  std::string format;
  // Own rows are titled by the kind of work, others' rows by the name of the member who asks.
  if (_isMy) {
    _title = LocalizationTerms::Get(isBuilding ? "Al_Help_Building_Process_Title" : "Al_Help_Research_Process_Title");
    format = LocalizationTerms::Get(isBuilding ? "Al_Help_Building_Process" : "Al_Help_Research_Process");
  } else {
    _title = _help ? std::string(_help->UserName.Value()) : std::string();
    format = LocalizationTerms::Get(isBuilding ? "Al_Help_Building" : "Al_Help_Research");
  }
  // The record holds the current level and the text names the next one: a building at level 4 is
  // described with 5.
  _descr = Format(format, name, level + 1);
}

// Ranges from 0 upward as a fraction: 3 helps of 10 give 0.3. The test on the maximum keeps out a
// division by zero, and the casts keep integer division from turning 3/10 into 0.
float Item::HelpProgress() const {
  if (!_help || _help->MaxNumberOfHelps <= 0) return 0;
  return static_cast<float>(_help->CurrentAmountOfHelps) / static_cast<float>(_help->MaxNumberOfHelps);
}

std::string Item::ProgressText() const {
  if (!_help) return LocalizationTerms::Get("Al_WaitForHelp");
  return Format("{0}/{1}", _help->CurrentAmountOfHelps, _help->MaxNumberOfHelps);
}

// The reply just makes the button usable again. The row does not turn itself into a request row:
// the tab rebuilds its rows when the manager reports a change of the player's helps.
void Item::AskHelpClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_timerInfo || !_timerInfo->Id || _sending) return;
  // Set before the call goes out, so a second tap before the reply stops at the guard above; the
  // raised property updates the button as well.
  _sending = true;
  RaisePropertyChanged("CanAct");
  rpc->RequestAllianceHelp(_timerInfo->Id)->Then(Existence(), [this](const Ref<BoolAck>&) {
    _sending = false;
    RaisePropertyChanged("CanAct");
  });
}

void Item::HelpClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !HelpId || _sending) return;
  _sending = true;
  RaisePropertyChanged("CanAct");
  // The row may be recycled for another request before the reply comes. The copy keeps the id that
  // was really helped, for analytics and for the tab.
  const auto helpId = HelpId;
  rpc->HelpAllianceMember(helpId)->Then(Existence(), [this, helpId](const Ref<BoolAck>& ack) {
    _sending = false;
    RaisePropertyChanged("CanAct");
    // A refused or missing answer leaves the request listed, with its button usable again.
    if (!ack || !ack->Result) return;
    Analytics::LogHelpAllianceMembers({UserIdText(helpId)});
    if (OnHelped) OnHelped(helpId);
  });
}

void Item::BoostClick() {
  // Without a timer a default-made id is passed, so the shop opens in either case.
  const TimerId timer = _timerInfo && _timerInfo->Id ? *_timerInfo->Id : TimerId{};
  OpenItemShop(timer);
  Analytics::LogOpenShop(std::string(EnumName(WindowId::PurchaseShopItems)), "Alliance_HelpUpgradeItem");
}

// ---- Others' requests.

void Alliance_HelpUpgradeTab::Describe(engine::Members<Alliance_HelpUpgradeTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Alliance_HelpUpgradeTab::_infiniteScroll)
      .Field("_itemTemplate", &Alliance_HelpUpgradeTab::_itemTemplate)
      .Property("HaveRequests", &Alliance_HelpUpgradeTab::HaveRequests)
      .Property("ShowLoading", &Alliance_HelpUpgradeTab::ShowLoading)
      .Property("ShowEmpty", &Alliance_HelpUpgradeTab::ShowEmpty)
      .Action("HelpAllClick", &Alliance_HelpUpgradeTab::HelpAllClick);
}

// Index 0 picks this tab in the shared help window; the player's own list is opened as index 1.
void Alliance_HelpUpgradeTab::Open() { WidgetServices::OpenTab(WindowId::AllianceHelpUpgrade, 0, {}); }

void Alliance_HelpUpgradeTab::ActivateCore(const std::any&) {
  AllianceWindows::StartListsAtTop(Object());
  _fromTheTop = true;
  // Comes before the rebind below, so that a first opening binds as loading and not as empty.
  Request();
  State().AlliancesManager().SubscribeNumberOfHelpChanged(
      Activation(), [this](const Ref<NumberOfAllianceHelpChangedNotification>&) { Request(); });
  MakeBindReadyAndRebindAll();
}

void Alliance_HelpUpgradeTab::Request() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Loading is shown just while there are no rows. With four requests listed, a refetch leaves
  // them visible until the answer replaces them.
  _loading = _requests.empty();
  rpc->GetAvailableAllianceHelpsList(MakeRef<Void>())->Then(Activation(), [this](const Ref<AllianceHelpsList>& list) {
    _loading = false;
    Fill(list ? list->HelpRequests : std::vector<Ref<AllianceHelpEntry>>{});
  });
}

// Takes both a server answer and RemoveRow's shortened list. The vector and HaveRequests are
// updated before the scroll is refreshed, because the scroll reads the rows back through
// GetItemCount and GetListItem.
void Alliance_HelpUpgradeTab::Fill(std::vector<Ref<AllianceHelpEntry>> requests) {
  _requests = std::move(requests);
  // RemoveRow and HelpAllClick dereference entries without a test and rely on this removal.
  std::erase(_requests, nullptr);
  HaveRequests = !_requests.empty();
  RefreshFromTheStartOnce(_infiniteScroll, _fromTheTop);
  MakeBindReadyAndRebindAll();
}

engine::Handle<engine::SceneObject> Alliance_HelpUpgradeTab::GetListItem(
    int index, int, const engine::Handle<engine::SceneObject>& view) {
  // An index outside the list or an unset handle returns the given view untouched.
  if (index < 0 || index >= GetItemCount() || !_itemTemplate || !_infiniteScroll) return view;
  const auto row = AllianceWindows::ListRow(view, _itemTemplate->Object(), *_infiniteScroll);
  if (auto shown = row->GetComponent<Alliance_HelpUpgradeItem>()) {
    // The callback holds a handle, not a bare pointer, and tests it, since a row's reply can
    // arrive when the tab is gone.
    shown->OnHelped = [self = engine::HandleOf(*this)](const Ref<AllianceHelpId>& helped) {
      if (self) self->RemoveRow(helped);
    };
    shown->Init(_requests[static_cast<std::size_t>(index)], nullptr);
  }
  return row;
}

// Filters a copy, which Fill then takes over. If the id is not listed the sizes match and the
// scroll is left alone.
void Alliance_HelpUpgradeTab::RemoveRow(const Ref<AllianceHelpId>& helpId) {
  if (!helpId) return;
  auto rest = _requests;
  std::erase_if(rest, [&](const Ref<AllianceHelpEntry>& entry) { return entry->HelpId && *entry->HelpId == *helpId; });
  if (rest.size() != _requests.size()) Fill(std::move(rest));
}

void Alliance_HelpUpgradeTab::HelpAllClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Every request listed, not only those whose rows are in view.
  std::vector<std::string> helped;
  // Sends one call per request without waiting for the answers. Three listed requests make three
  // calls, then one analytics event with three ids and one refetch.
  for (const auto& entry : _requests) {
    if (!entry->HelpId) continue;
    rpc->HelpAllianceMember(entry->HelpId);
    helped.push_back(UserIdText(entry->HelpId));
  }
  Analytics::LogHelpAllianceMembers(helped);
  Request();
}

// ---- The player's own.

void Alliance_HelpMeUpgradeTab::Describe(engine::Members<Alliance_HelpMeUpgradeTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Alliance_HelpMeUpgradeTab::_itemTemplate)
      .Property("HaveRequests", &Alliance_HelpMeUpgradeTab::HaveRequests);
}

void Alliance_HelpMeUpgradeTab::Open() { WidgetServices::OpenTab(WindowId::AllianceHelpUpgrade, 1, {}); }

void Alliance_HelpMeUpgradeTab::ActivateCore(const std::any&) {
  AllianceWindows::StartListsAtTop(Object());
  Fill();
  State().AlliancesManager().SubscribeOnMyHelpChanged(Activation(),
                                                      [this](const Ref<MyAllianceHelpEntry>&) { Fill(); });
  // An ended upgrade or research leaves the list.
  Game::Timers().ListenTimerChange(Activation(), [this](const TimerId&, TimerManager::TimerAction action) {
    // Other timer actions leave the rows as they are.
    if (action == TimerManager::TimerAction::Finished) Fill();
  });
  MakeBindReadyAndRebindAll();
}

// Rebuilds the rows from nothing: first the running timers for which help can still be asked, then
// the requests already made. Without a template it returns before touching the container.
void Alliance_HelpMeUpgradeTab::Fill() {
  if (!_itemTemplate) return;
  auto& alliances = State().AlliancesManager();
  const auto now = Game::TimeSource().Now();
  std::vector<Ref<TimerInfo>> running;
  for (const auto& timer : Game::Timers().GetAllTimers()) {
    // A timer with no seconds left may still be held by the timer manager; it gets no row.
    if (!timer || TimerInfoEx::SecondsToFinish(*timer, now) == 0) continue;
    if (timer->TimerKind == TimerKind::BuildTimer || timer->TimerKind == TimerKind::ResearchTimer)
      running.push_back(timer);
  }
  // Rows are spawned onto whatever the container holds, so without this each refill would repeat
  // the earlier ones.
  AnItemsPanel::ClearContainer(_itemsContainer);
  // The empty text stands for an empty list: it follows the rows shown, of the timers and of the helps asked.
  bool shown = false;
  for (const auto& timer : running) {
    if (!alliances.CanAskForHelp(timer->Id)) continue;
    AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true)->Init(timer);
    shown = true;
  }
  if (const auto& mine = alliances.MyHelpsList()) {
    for (const auto& entry : mine->AllianceHelps) {
      // A request can still be listed after its timer has gone; it is left out, as there is
      // nothing left to speed up.
      if (!entry || !entry->TimerId || !Game::Timers().GetTimerInfo(*entry->TimerId)) continue;
      AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true)->Init(entry->AllianceHelpEntry, entry->TimerId);
      shown = true;
    }
  }
  HaveRequests = shown;
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_HelpUpgradeItem)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_HelpUpgradeTab)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_HelpMeUpgradeTab)
