/*
 * Shows the alliance halls: the list of them, one hall's information, its resources and tax, and
 * its reinforcements. The tabs take a hall from the window's data through HallOfData and prefer
 * the record the hall manager holds. In ActivateCore they subscribe to the manager's notices, tied
 * to the activation, and each notice refreshes the fields and raises the bound properties. The
 * resources and reinforcement tabs are available only for halls held by the player's own alliance,
 * and a capture of the shown hall by another alliance reopens the window. Changes of tax go to the
 * server and return as notices.
 */
#include "screens/alliance/alliance_halls.h"

#include <algorithm>

#include "core/text_format.h"
#include "core/time_between.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "net/rpc_client2.h"
#include "protocol/city/resource_type_ex.h"
#include "screens/alliance/alliance_hall_aid.h"
#include "state/alliances_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/list_row.h"
#include "ui/navigation/march_navigation.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/march_item.h"
#include "ui/widgets/game/smart_slider.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

std::string HallNameOf(const Ref<AllianceHallInfoCropped>& hall) {
  return hall && hall->HallId ? LocalizationExt::GetLocalizedName(hall) : std::string();
}

// Empty when the hall carries no alliance record; HolderBanner gives null in the same case, so
// callers need no check of their own.
std::string HolderName(const Ref<AllianceHallInfoCropped>& hall) {
  return hall && hall->AllianceInfoCropped ? AllianceEx::GetNameWithTag(hall->AllianceInfoCropped) : std::string();
}

Ref<AllianceBanner> HolderBanner(const Ref<AllianceHallInfoCropped>& hall) {
  return hall && hall->AllianceInfoCropped ? hall->AllianceInfoCropped->AllianceBanner : nullptr;
}

void SetWindowTitle(Tab& tab, const Ref<AllianceHallInfoCropped>& hall) {
  if (GenericWindow* window = tab.ParentWindow()) window->SetLocalizedTitle(HallNameOf(hall));
}

// The resource an item of the storage is; UnknownResource for anything else.
ResourceType ResourceOf(const InventoryItem& item) {
  // Compares the item's id with the id of each of the five resources in turn. ShowResources skips
  // whatever matches none of them.
  for (const auto kind :
       {ResourceType::Food, ResourceType::Stone, ResourceType::Iron, ResourceType::Wood, ResourceType::Silver}) {
    if (item.Itemid.Value() == ResourceTypeEx::ToItemId(kind)) return kind;
  }
  return ResourceType::UnknownResource;
}

// Compares ids by value, since a notice may carry a different object for the same hall. A null id
// matches nothing, not even another null.
bool SameHall(const Ref<AllianceHallId>& a, const Ref<AllianceHallId>& b) { return a && b && *a == *b; }

// The hall as the manager holds it now, or the record given when the manager has none of that id.
Ref<AllianceHallEssentialInfo> Held(const PlayerState& state, const Ref<AllianceHallInfoCropped>& hall) {
  if (!hall || !hall->HallId) return nullptr;
  if (auto held = state.AllianceHallManager().FindAllianceHallInfo(hall->HallId)) return held;
  auto record = MakeRef<AllianceHallEssentialInfo>();
  record->Info = hall;
  return record;
}

// A capture of the shown hall by another alliance opens the window again, with the tabs the new holder allows.
void ReopenOnCapture(Tab& tab, const PlayerState& state, const Ref<AllianceHallId>& shown) {
  // The state is captured by reference, so it has to outlive the tab's activation, to which the
  // subscription is bound.
  state.AllianceHallManager().SubscribeOnAHCaptured(tab.Activation(), [&state, shown](const Ref<AllianceHallId>& id) {
    if (!SameHall(id, shown)) return;
    // Looked up again rather than taken from the tab, because the holder has just changed. A
    // capture by the player's own alliance does not reopen the window.
    const auto hall = state.AllianceHallManager().FindAllianceHallInfo(id);
    if (hall && hall->Info && !state.AlliancesManager().IsMyAlliance(hall->Info->CapturedBy))
      AllianceHallEx::ShowInfo(hall->Info);
  });
}

}  // namespace

namespace AllianceHallEx {

void ShowInfo(const Ref<AllianceHallInfoCropped>& hall) {
  if (hall) AllianceHallInfoTab::Open(hall);
}

}  // namespace AllianceHallEx

// Accepts both kinds of record a window may be opened with, the short one and the full one that
// wraps it. Any other data, empty data or a null full record gives null, which the callers treat
// as no hall.
Ref<AllianceHallInfoCropped> HallOfData(const std::any& data) {
  if (const auto* hall = std::any_cast<Ref<AllianceHallInfoCropped>>(&data)) return *hall;
  if (const auto* essential = std::any_cast<Ref<AllianceHallEssentialInfo>>(&data))
    return *essential ? (*essential)->Info : nullptr;
  return nullptr;
}

// ---- The list.

void AllianceHallListTabItem::Describe(engine::Members<AllianceHallListTabItem>& members) {
  using Self = AllianceHallListTabItem;
  members.Property("BackgroundImage", &Self::BackgroundImage)
      .Property("HallName", &Self::HallName)
      .Property("IsCaptured", &Self::IsCaptured)
      .Property("AllianceBanner", &Self::AllianceBanner)
      .Property("AllianceName", &Self::AllianceName)
      .Action("ShowInfo", &Self::ShowInfo);
}

// A row view can be handed in again for another index, so this replaces the hall and binds
// everything anew. A null hall gives a row with empty texts and no pictures.
void AllianceHallListTabItem::Init(const Ref<AllianceHallInfoCropped>& info) {
  _info = info;
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite AllianceHallListTabItem::BackgroundImage() const {
  return _info ? WidgetServices::Icons().LoadBackground(*_info) : nullptr;
}

std::string AllianceHallListTabItem::HallName() const { return HallNameOf(_info); }
Ref<AllianceBanner> AllianceHallListTabItem::AllianceBanner() const { return HolderBanner(_info); }
std::string AllianceHallListTabItem::AllianceName() const { return HolderName(_info); }

void AllianceHallListTab::Describe(engine::Members<AllianceHallListTab>& members) {
  using Self = AllianceHallListTab;
  members.Base<Tab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("ShowEmpty", &Self::ShowEmpty);
}

bool AllianceHallListTab::ShowLoading() const {
  // Once the manager is inited an empty list no longer counts as loading.
  return _allianceHalls.empty() && !State().AllianceHallManager().IsInited();
}

void AllianceHallListTab::ActivateCore(const std::any&) {
  auto& halls = State().AllianceHallManager();
  halls.SubscribeOnAHCaptured(Activation(), [this](const Ref<AllianceHallId>&) { Refresh(); });
  // The tab may open before the manager has its halls. The Refresh below then shows an empty list,
  // and this notice fills it.
  halls.SubscribeOnManagerInitedAction(Activation(), [this] { Refresh(); });
  Refresh();
}

void AllianceHallListTab::Refresh() { ShowHalls(State().AllianceHallManager().AllianceHalls()); }

void AllianceHallListTab::ShowHalls(std::vector<Ref<AllianceHallEssentialInfo>> halls) {
  // Stored before the rebuild, because the scroll's rows are set up by GetListItem, which reads
  // _allianceHalls.
  _allianceHalls = std::move(halls);
  if (_infiniteScroll) _infiniteScroll->RebuildContent();
  MakeBindReadyAndRebindAll();
}

engine::Handle<engine::SceneObject> AllianceHallListTab::GetListItem(int index, int,
                                                                     const engine::Handle<engine::SceneObject>& view) {
  // An index outside the list returns the view untouched. This can matter when the list has become
  // shorter than the scroll last knew.
  if (index < 0 || index >= GetItemCount()) return view;
  const auto& hall = _allianceHalls[static_cast<std::size_t>(index)];
  return SetUpListRow(_infiniteScroll.Get(), _itemTemplate, view, {TemplateHeight(_itemTemplate), false},
                      [&](AllianceHallListTabItem& item) { item.Init(hall ? hall->Info : nullptr); });
}

// ---- A hall's information.

void AllianceHallInfoTab::Describe(engine::Members<AllianceHallInfoTab>& members) {
  using Self = AllianceHallInfoTab;
  members.Base<Tab>()
      .Field("_boostPanel", &Self::_boostPanel)
      .Field("_allianceBannerWidget", &Self::_allianceBannerWidget)
      .Property("HallBackgroundImage", &Self::HallBackgroundImage)
      .Property("IsCaptured", &Self::IsCaptured)
      .Property("HallName", &Self::HallName)
      .Property("Location", &Self::Location)
      .Property("HallDescription", &Self::HallDescription)
      .Property("HallCommonDescription", &Self::HallCommonDescription)
      .Property("AllianceName", &Self::AllianceName)
      .Property("AllianceBanner", &Self::AllianceBanner)
      .ForCode()
      .Action("GotoCoordinate", &Self::GotoCoordinate)
      .Action("ShowHolder", &Self::ShowHolder);
}

void AllianceHallInfoTab::ShowHolder() {
  // Does the same as a tap on the banner, so it leads to the alliance that ActivateCore set as the
  // banner's target.
  if (_allianceBannerWidget) _allianceBannerWidget->OnBannerClick();
}

void AllianceHallInfoTab::Open(const Ref<AllianceHallInfoCropped>& info) {
  if (!info || !info->HallId) return;
  WidgetServices::OpenTab(WindowId::AllianceHallInfo, 0, info);
}

std::string AllianceHallInfoTab::GetIconKey() const {
  Ref<AllianceHallInfoCropped> hall;
  // The window's own data comes first, because _ahInfoCropped may be unset or still hold the hall
  // of an earlier activation when the icon is asked for. The field serves only when that data
  // names no hall.
  if (GenericWindow* window = ParentWindow(); window && window->HistoryData())
    hall = HallOfData(window->HistoryData()->data);
  if (!hall) hall = _ahInfoCropped;
  return hall && hall->HallId ? IconPreloader::GetTabIconName(hall->HallId->Id) : std::string();
}

void AllianceHallInfoTab::ActivateCore(const std::any& data) {
  // Data without a hall keeps the hall of the previous activation. If there has never been one,
  // the tab returns before subscribing or binding.
  if (auto hall = HallOfData(data)) _ahInfoCropped = hall;
  if (!_ahInfoCropped) return;
  // The manager's record is the one pushes keep up to date.
  if (const auto held = State().AllianceHallManager().FindAllianceHallInfo(_ahInfoCropped->HallId); held && held->Info)
    _ahInfoCropped = held->Info;
  SetWindowTitle(*this, _ahInfoCropped);
  if (_boostPanel && Game::HasData()) {
    const auto boost = AllianceHallEx::GetAllianceHallBoost(Game::Data(), *_ahInfoCropped);
    // A hall without a boost gets a default value, so that the panel does not go on showing the
    // boost of the hall seen before.
    _boostPanel->Initialize(boost ? *boost : SimpleBoostValue{});
  }
  if (_allianceBannerWidget) {
    _allianceBannerWidget->SetBanner(HolderBanner(_ahInfoCropped));
    // Set on every activation, with null for a hall nobody holds, so the target of a hall shown
    // earlier does not linger.
    _allianceBannerWidget->SetBannerClickable(IsCaptured() ? _ahInfoCropped->CapturedBy : nullptr);
  }
  // Comes after the record was exchanged for the manager's, so the id watched is that of the hall
  // on screen.
  ReopenOnCapture(*this, State(), _ahInfoCropped->HallId);
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite AllianceHallInfoTab::HallBackgroundImage() const {
  return _ahInfoCropped ? WidgetServices::Icons().LoadBackground(*_ahInfoCropped) : nullptr;
}

std::string AllianceHallInfoTab::HallName() const { return HallNameOf(_ahInfoCropped); }

std::string AllianceHallInfoTab::Location() const {
  return _ahInfoCropped ? KingdomLocationEx::ToTagString(_ahInfoCropped->Location) : std::string();
}

std::string AllianceHallInfoTab::HallDescription() const {
  return _ahInfoCropped && _ahInfoCropped->HallId ? LocalizationExt::GetLocalizedDescription(_ahInfoCropped)
                                                  : std::string();
}

std::string AllianceHallInfoTab::HallCommonDescription() const {
  return _ahInfoCropped && _ahInfoCropped->HallId ? LocalizationExt::GetLocalizedCommonDescription(_ahInfoCropped)
                                                  : std::string();
}

std::string AllianceHallInfoTab::AllianceName() const { return HolderName(_ahInfoCropped); }
Ref<AllianceBanner> AllianceHallInfoTab::AllianceBanner() const { return HolderBanner(_ahInfoCropped); }

// Asks, then the map looks at the hall.
void AllianceHallInfoTab::GotoCoordinate() {
  if (_ahInfoCropped && _ahInfoCropped->Location) KingdomLocationWidget::Open(_ahInfoCropped->Location);
}

// ---- Resources and tax.

void AllianceHallResourcesTab::Describe(engine::Members<AllianceHallResourcesTab>& members) {
  using Self = AllianceHallResourcesTab;
  // RaisePropertyChanged refers to these properties by the same strings, so a name changed here
  // must be changed in the calls below as well.
  members.Base<AnItemsTab>()
      .Field("_resourcesWidgets", &Self::_resourcesWidgets)
      .Field("_smartSlider", &Self::_smartSlider)
      .Field("_convoyTemplate", &Self::_convoyTemplate)
      .Field("_convoysContainer", &Self::_convoysContainer)
      .Property("_minTax", &Self::_minTax)
      .Property("TaxValue", &Self::TaxValue)
      .Property("TaxMaxValue", &Self::TaxMaxValue)
      .Property("CanMakeResourcesAction", &Self::CanMakeResourcesAction)
      .ForCode()
      .Property("ShowSetTaxButton", &Self::ShowSetTaxButton)
      .Property("ShowTaxCooldown", &Self::ShowTaxCooldown)
      .Property("TaxCooldownTimer", &Self::TaxCooldownTimer)
      .Property("SliderValue", &Self::SliderValue)
      .ForCode()
      .Property("IsSliderInteractable", &Self::IsSliderInteractable)
      .Property("ShowSendResourcesButton", &Self::ShowSendResourcesButton)
      .Property("ShowPunishedAlert", &Self::ShowPunishedAlert)
      .Property("ShowShieldsAlert", &Self::ShowShieldsAlert)
      .Property("NeedTopSpace", &Self::NeedTopSpace)
      .Property("ShowConvoysPanel", &Self::ShowConvoysPanel)
      .Property("HasResources", &Self::HasResources)
      .ForCode()
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("ShowEmpty", &Self::ShowEmpty)
      .Property("ConvoysLoading", &Self::ConvoysLoading)
      .Action("OnSetTaxClick", &Self::OnSetTaxClick)
      .Action("OnSendResourcesClick", &Self::OnSendResourcesClick);
}

// Judges the data passed in and not _info, which belongs to the last activation and may be another
// hall or unset. Without game state the tab is not offered.
bool AllianceHallResourcesTab::AvailableToShow(const std::any& data) const {
  const auto hall = HallOfData(data);
  return hall && Game::HasState() && Game::State().AlliancesManager().IsMyAlliance(hall->CapturedBy);
}

void AllianceHallResourcesTab::ActivateCore(const std::any& data) {
  auto& halls = State().AllianceHallManager();
  const auto shown = HallOfData(data);
  _info = Held(State(), shown);
  // Returning here leaves no subscription behind, so none of the handlers below runs for an
  // activation without a hall.
  if (!_info || !_info->Info) return;
  if (_convoysContainer) AnItemsPanel::PinToTop(_convoysContainer);
  // The handlers capture this id by value, so they keep comparing with the hall this activation
  // started with.
  const auto hallId = _info->Info->HallId;
  SetWindowTitle(*this, _info->Info);
  // Read before OnTaxChanged runs below, which needs the maximum for the slider and the cooldown
  // for the timer.
  if (Game::HasData()) {
    const auto& consts = Game::Data().GetGameConsts();
    _maxTax = consts.MaxAllianceHallTaxPercent;
    _taxChangeCooldown = consts.AllianceHallTaxChangeCooldownInSeconds;
  }
  if (_smartSlider) {
    _smartSlider->OnValueChanged(Activation(),
                                 [this](std::uint64_t value, std::int64_t, const engine::Handle<engine::ui::Slider>&) {
                                   OnSliderValueChanged(value);
                                 });
  }
  // Hides the send button until the reply of RequestConvoys has counted the convoys under way.
  _isConvoyAvailable = false;
  RequestConvoys();

  // A change of rank can change what the player is allowed to do, so the buttons that ask Allowed
  // have to be bound again. Notices of alliances other than the hall's holder are ignored.
  Game::Rpc().Notifications().SubscribeAllianceRankChanged(
      Activation(), [this](const Ref<AllianceMemberStatusNotification>& changed) {
        if (changed && _info && _info->Info && _info->Info->CapturedBy && changed->AllianceId &&
            *changed->AllianceId == *_info->Info->CapturedBy) {
          ReadResources();
          RebindAll();
        }
      });
  ReopenOnCapture(*this, State(), hallId);
  // The pushed percentage is not used. OnTaxChanged reads the tax and its time from _info, so this
  // relies on _info being the record that the manager updates.
  halls.SubscribeOnAHTaxChanged(Activation(), [this, hallId](const Ref<AllianceHallId>& id, std::int32_t) {
    if (SameHall(id, hallId)) OnTaxChanged();
  });
  halls.SubscribeOnAHTaxChangeAvailable(Activation(), [this, hallId](const Ref<AllianceHallId>& id) {
    if (!SameHall(id, hallId)) return;
    // Takes the manager's word that the cooldown is over instead of comparing the clock again.
    _isTaxTimerOver = true;
    RaiseTaxState();
  });
  halls.SubscribeOnAHResourcesChanged(Activation(),
                                      [this, hallId](const Ref<AllianceHallId>& id, const Ref<LootBag>& storage) {
                                        if (!SameHall(id, hallId)) return;
                                        ShowResources(storage);
                                        RebindAll();
                                      });
  // The march in the notice is ignored and the whole list is requested anew, so that the rows, the
  // timers and the count against the limit stay in step.
  halls.SubscribeOnAHConvoyUpdated(Activation(), [this](const Ref<MarchInfo>&) { RequestConvoys(); });
  // The hall's state decides whether its shield is up, on which the tax and send buttons depend.
  halls.SubscribeOnAHStatesChanged(Activation(), [this](AllianceHallState) { MakeBindReadyAndRebindAll(); });
  ReadResources();
  OnTaxChanged();
  MakeBindReadyAndRebindAll();
}

void AllianceHallResourcesTab::ReadResources() {
  if (!_info || !_info->Info) return;
  auto& halls = State().AllianceHallManager();
  const auto& hallId = _info->Info->HallId;
  // Storage the manager already has is shown at once. Otherwise it is asked to load it, and the
  // resources subscription made in ActivateCore shows it once the manager reports it.
  if (const auto storage = halls.GetAllianceHallResources(hallId)) {
    ShowResources(storage);
  } else if (WidgetServices::Rpc()) {
    halls.UpdateAllianceHallResources(hallId);
  }
}

void AllianceHallResourcesTab::ShowResources(const Ref<LootBag>& storage) {
  _storageKnown = true;
  _resourcesList = storage ? storage->Items : std::vector<Ref<InventoryItem>>{};
  // Read once for the whole list. A punished member sees 0 as every count, while _resourcesList
  // keeps the true amounts.
  const bool punished = ShowPunishedAlert();
  for (const auto& item : _resourcesList) {
    if (!item) continue;
    const auto kind = ResourceOf(*item);
    // The widgets must be assigned in the order of the enum's values, starting from 1: a kind with
    // value 3 uses the widget at index 2. UnknownResource is turned away by the next test before
    // the index is used.
    const auto index = static_cast<std::size_t>(kind) - 1;
    if (kind == ResourceType::UnknownResource || index >= _resourcesWidgets.size() || !_resourcesWidgets[index])
      continue;
    auto& widget = *_resourcesWidgets[index];
    widget.SetValue("Icon", WidgetServices::Icons().LoadIcon(*item));
    widget.SetValue("Count", punished ? std::string("0") : DataFormatEx::ToResourceString(item->Count));
    widget.MakeBindReadyAndRebindAll();
  }
  RaisePropertyChanged("HasResources");
}

// Brings the tax, its cooldown and the slider back in line with the hall's record. A percentage
// the player has moved to but not sent is overwritten.
void AllianceHallResourcesTab::OnTaxChanged() {
  if (!_info || !_info->Info) return;
  _lastTimeTax = _info->LastTaxChangeUTCTicks;
  // The end of the cooldown counts as over. With a cooldown of one hour, a change 50 minutes ago
  // gives false, and one exactly 60 minutes ago gives true.
  _isTaxTimerOver = TimeBetween(_lastTimeTax, State().WallClock().UtcNow().Ticks()) >= _taxChangeCooldown;
  _currentTax = _info->Info->CurrentTax;
  if (_smartSlider) {
    // The chooser takes a value only while unlocked.
    const auto floor = static_cast<std::uint64_t>(std::max(0, _minTax));
    _smartSlider->SetInteractable(false);
    // Each value is raised to at least 0 before the cast to unsigned, where -1 would become the
    // largest 64-bit number.
    _smartSlider->Init(static_cast<std::uint64_t>(std::max(0, _maxTax)), floor, floor,
                       static_cast<std::uint64_t>(std::max(0, _currentTax)));
    _smartSlider->SetInteractable(IsSliderInteractable());
  }
  RaiseTaxState();
  RaisePropertyChanged("TaxValue");
  RaisePropertyChanged("TaxCooldownTimer");
  RaisePropertyChanged("SliderValue");
}

// These three are raised together because each of them reads _isTaxTimerOver; raising only some
// could show the button and the cooldown at the same time.
void AllianceHallResourcesTab::RaiseTaxState() {
  RaisePropertyChanged("ShowSetTaxButton");
  RaisePropertyChanged("ShowTaxCooldown");
  RaisePropertyChanged("IsSliderInteractable");
}

// Loads the convoys and rebuilds what depends on them: their timers, their rows and whether one
// more may be sent. Called on activation and again for each convoy notice.
void AllianceHallResourcesTab::RequestConvoys() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  _convoysLoading = true;
  rpc->GetAllAHConvoys(MakeRef<Void>())->Then(Activation(), [this](const Ref<AllianceHallConvoys>& reply) {
    _convoysLoading = false;
    if (reply && reply->Result && !reply->Result->Result) {
      // A refused load says why and keeps what was listed.
      RaisePropertyChanged("ConvoysLoading");
      WidgetServices::ShowError(reply->Result->ErrorMessageId);
      return;
    }
    // A missing reply counts as an empty list, unlike a refusal, which returned above.
    _convoysList = reply ? reply->Marches : std::vector<Ref<MarchInfo>>{};
    const std::int32_t limit = Game::HasData() ? Game::Data().GetGameConsts().MaxAllianceHallConvoys : 0;
    // With a limit of 3, two convoys leave room for another and three do not. Without game data
    // the limit is 0, so the send button stays hidden.
    _isConvoyAvailable = static_cast<std::int32_t>(_convoysList.size()) < limit;
    auto& timers = Game::Timers();
    for (const auto& march : _convoysList) {
      if (!march || !march->TimerInfo || !march->TimerInfo->Id) continue;
      // The same march comes back with every load, so its old timer is removed before the new one
      // is added. Marches without a timer id are skipped here but still get a row below.
      timers.RemoveTimer(*march->TimerInfo->Id);
      timers.AddTimer(march->TimerInfo);
    }
    // The convoys go into their own container where the layout has one, and into the tab's item
    // container otherwise.
    const auto container = _convoysContainer ? _convoysContainer : _itemsContainer;
    if (_convoyTemplate && container) {
      AnItemsPanel::ClearContainer(container);
      for (const auto& march : _convoysList) {
        if (auto row = AnItemsPanel::SpawnWidget(container, _convoyTemplate, true)) row->Init(march);
      }
    }
    RaisePropertyChanged("ShowConvoysPanel");
    RaisePropertyChanged("ShowSendResourcesButton");
    RaisePropertyChanged("ConvoysLoading");
  });
}

bool AllianceHallResourcesTab::Allowed(AllianceManagementActionType action) const {
  return State().AlliancesManager().AllianceActionIsAllowed(action);
}

// The percent sign is added here, after the localized text has been filled in. The number follows
// the slider, so it may differ from the tax in force.
std::string AllianceHallResourcesTab::TaxValue() const {
  return Format(LocalizationTerms::Get("AHCurrentTax"), _currentTax) + "%";
}

std::string AllianceHallResourcesTab::TaxMaxValue() const { return std::to_string(_maxTax) + "%"; }

// Resources and tax can be handled only while the hall's shield is up. The reinforcement tab shows
// its button under the opposite condition, so for one hall the two are not offered together.
bool AllianceHallResourcesTab::CanMakeResourcesAction() const {
  return _info && _info->Info && State().AllianceHallManager().ShieldIsUp(_info->Info->HallId);
}

bool AllianceHallResourcesTab::ShowSetTaxButton() const {
  return CanMakeResourcesAction() && _isTaxTimerOver && Allowed(AllianceManagementActionType::SetAHTaxAction);
}

// Does not ask for the shield: a player allowed to set the tax sees the cooldown even while the
// hall is open to attack.
bool AllianceHallResourcesTab::ShowTaxCooldown() const {
  return !_isTaxTimerOver && Allowed(AllianceManagementActionType::SetAHTaxAction);
}

std::string AllianceHallResourcesTab::TaxCooldownTimer() const {
  const auto passed = TimeSince(_lastTimeTax, State().WallClock().UtcNow().Ticks()).Ticks();
  // The time passed is capped at the cooldown, so the rest never drops below zero. With a cooldown
  // of 3600 seconds, 600 passed leave 3000, and 4000 passed leave 0.
  const auto left = _taxChangeCooldown.Ticks() - std::min(passed, _taxChangeCooldown.Ticks());
  return DataFormatEx::ToTimeString(TimeSpan::FromTicks(left), false);
}

bool AllianceHallResourcesTab::IsSliderInteractable() const {
  if (_isTaxTimerOver && CanMakeResourcesAction()) return !Allowed(AllianceManagementActionType::SetAHTaxAction);
  return true;
}

bool AllianceHallResourcesTab::ShowSendResourcesButton() const {
  // Needs the shield, a free convoy place and the player's permission. The second of these is
  // false until the convoys have been loaded.
  return CanMakeResourcesAction() && _isConvoyAvailable && Allowed(AllianceManagementActionType::SendAHResourcesAction);
}

bool AllianceHallResourcesTab::ShowPunishedAlert() const {
  const auto& me = State().StartUserInfo();
  return me && UserInfoEx::IsPunishedByAlliance(*me);
}

bool AllianceHallResourcesTab::HasResources() const {
  // Looks at the stored amounts and not at the texts, so it can be true for a punished member
  // whose widgets all show 0.
  return std::ranges::any_of(_resourcesList, [](const Ref<InventoryItem>& item) { return item && item->Count != 0; });
}

void AllianceHallResourcesTab::OnSliderValueChanged(std::uint64_t value) {
  // _currentTax doubles as the player's choice: OnSetTaxClick sends whatever it holds. Nothing
  // reaches the hall's record until then.
  _currentTax = static_cast<std::int32_t>(value);
  RaisePropertyChanged("TaxValue");
  RaisePropertyChanged("ShowSetTaxButton");
}

void AllianceHallResourcesTab::OnSetTaxClick() {
  if (!_info || !_info->Info) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<ChangeAHTaxRequest>();
  request->HallId = _info->Info->HallId;
  // Sends the value last chosen on the slider. Nothing is changed locally, so after a refusal the
  // slider still shows that choice and the player can try again.
  request->NewTaxPercent = _currentTax;
  // A change that goes through comes back as the hall's tax push.
  rpc->ChangeTax(request)->Then(Activation(), [](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
  });
}

void AllianceHallResourcesTab::OnSendResourcesClick() {
  if (!_info || !_info->Info) return;
  AllianceHallResourcesAidTab::Open(_info, _info->Info->HallId);
}

// ---- Reinforcements.

void AllianceHallReinforcementTabItem::Describe(engine::Members<AllianceHallReinforcementTabItem>& members) {
  using Self = AllianceHallReinforcementTabItem;
  members.Field("_armyInfoContainer", &Self::_armyInfoContainer)
      .Field("_heroLineTemplate", &Self::_heroLineTemplate)
      .Field("_troopLineTemplate", &Self::_troopLineTemplate)
      .Property("Number", &Self::Number)
      .Property("UserInfo", &Self::UserInfo)
      .ForCode()
      .Property("HasUserInfo", &Self::HasUserInfo)
      .Property("UserName", &Self::UserName)
      .Property("UserAvatar", &Self::UserAvatar)
      .Property("ArmyCount", &Self::ArmyCount)
      .Property("IsDetailedViewOpened", &Self::IsDetailedViewOpened)
      .ForCode()
      .Property("IsRestored", &Self::IsRestored)
      .Action("ShowUserInfo", &Self::ShowUserInfo)
      .ForCode()
      .Action("OnItemClick", &Self::OnItemClick);
}

// Sets the row up for one entry and asks the server for its owner. Name and avatar stay empty
// until the reply, while the army is taken from the entry and can be shown at once.
void AllianceHallReinforcementTabItem::Init(const Ref<AHReinforcementEntry>& entry, std::int32_t number) {
  _entry = entry;
  _army = entry ? entry->ReinforcementArmy : nullptr;
  _heroInfo = entry ? entry->HeroInReinforcement : nullptr;
  _numberInOrder = number;
  // Cleared before the request, so a row used again does not show the previous owner beside the
  // new army.
  _userInfo = nullptr;
  _isDetailedViewOpened = false;
  if (_armyInfoContainer) _armyInfoContainer->SetActive(false);
  auto* rpc = WidgetServices::Rpc();
  if (rpc && entry && entry->ReinforcementId && entry->ReinforcementId->UserId) {
    // Init may run again on the same row, and a late reply for the earlier entry must not fill in
    // the newer one. Each request therefore gets a lifetime of its own, within the row's
    // existence.
    _request.emplace(Lifetimes::Define(Existence()));
    rpc->GetUserInfo(entry->ReinforcementId->UserId)
        ->Then(_request->Lifetime(), [this](const Ref<UserInfoCropped>& user) {
          _userInfo = user;
          // The arrival of the owner folds the row again, even if the player opened it in the
          // meantime.
          _isDetailedViewOpened = false;
          if (_armyInfoContainer) _armyInfoContainer->SetActive(false);
          RebindAll();
        });
  }
  MakeBindReadyAndRebindAll();
}

std::string AllianceHallReinforcementTabItem::UserName() const {
  return _userInfo ? std::string(_userInfo->UserName.Value()) : std::string();
}

IconPreloader::Sprite AllianceHallReinforcementTabItem::UserAvatar() const {
  return _userInfo ? WidgetServices::Icons().LoadAvatar(*_userInfo, true) : nullptr;
}

std::string AllianceHallReinforcementTabItem::ArmyCount() const {
  std::uint64_t total = 0;
  // Null troops count as 0, so an army of 1200, a null entry and 300 gives 1500. Without an army
  // the text is that of 0.
  if (_army)
    for (const auto& troop : _army->Troops) total += troop ? troop->Amount : 0;
  return DataFormatEx::ToCommaString(total);
}

// Despite the name this is a rotation and not a flag: a turn of -90 degrees about the z axis while
// the details are open, and none while they are closed.
engine::Quaternion AllianceHallReinforcementTabItem::IsRestored() const {
  return engine::Quaternion::Euler(_isDetailedViewOpened ? Vector3{0, 0, -90} : Vector3{0, 0, 0});
}

void AllianceHallReinforcementTabItem::OnItemClick() {
  _isDetailedViewOpened = !_isDetailedViewOpened;
  if (_armyInfoContainer) {
    _armyInfoContainer->SetActive(_isDetailedViewOpened);
    // The lines are built only when the row is opened, which spares the work for rows nobody looks
    // into. Closing merely hides them.
    if (_isDetailedViewOpened) FillDetails();
  }
  RaisePropertyChanged("IsDetailedViewOpened");
  RaisePropertyChanged("IsRestored");
}

void AllianceHallReinforcementTabItem::FillDetails() {
  // Each opening fills the container afresh; without clearing it, the lines would double on the
  // second opening.
  AnItemsPanel::ClearContainer(_armyInfoContainer);
  if (_heroInfo && _heroLineTemplate) {
    auto line = AnItemsPanel::SpawnWidget(_armyInfoContainer, _heroLineTemplate, true);
    // The class icon is chosen by the hero's skin number; a hero without skin information uses 0.
    const auto kind = static_cast<HeroKind>(_heroInfo->SkinInfo ? _heroInfo->SkinInfo->Skin : 0);
    line->SetValue("HeroAvatar", WidgetServices::Icons().LoadHeroAvatar(*_heroInfo));
    line->SetValue("HeroName", _heroInfo->NameInfo ? std::string(_heroInfo->NameInfo->Name.Value()) : std::string());
    line->SetValue("HeroLevel", LocalizationTerms::Get("Level") + " " + std::to_string(_heroInfo->Level));
    line->SetValue("IsFirstInList", true);
    line->SetValue("HeroTypeIcon", WidgetServices::Icons().LoadHeroClassIcon(kind));
    line->MakeBindReadyAndRebindAll();
  }
  if (!_army || !_troopLineTemplate) return;
  // Only one line is marked as first. With a hero present that is the hero's line, otherwise the
  // first troop actually listed: the flag drops only after a line was made, so skipped troops do
  // not use it up.
  bool first = !_heroInfo;
  for (const auto& troop : _army->Troops) {
    if (!troop || !troop->CombatUnitType) continue;
    auto line = AnItemsPanel::SpawnWidget(_armyInfoContainer, _troopLineTemplate, true);
    line->SetValue("TroopIcon", WidgetServices::Icons().LoadIcon(*troop->CombatUnitType, false));
    // The text's key is the unit type's name with "_name" appended, so each type needs a term of
    // that form.
    line->SetValue("TroopName", LocalizationTerms::Get(std::string(troop->CombatUnitType->Name.Value()) + "_name"));
    line->SetValue("TroopCount", DataFormatEx::ToCommaString(troop->Amount));
    line->SetValue("IsFirstInList", first);
    line->MakeBindReadyAndRebindAll();
    first = false;
  }
}

void AllianceHallReinforcementTab::Describe(engine::Members<AllianceHallReinforcementTab>& members) {
  using Self = AllianceHallReinforcementTab;
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("AllianceBanner", &Self::AllianceBanner)
      .Property("AllianceName", &Self::AllianceName)
      .Property("ArmyCount", &Self::ArmyCount)
      .Property("HasArmy", &Self::HasArmy)
      .Property("ShowSendReinforcement", &Self::ShowSendReinforcement)
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("ShowEmpty", &Self::ShowEmpty)
      .Action("SendReinforcement", &Self::SendReinforcement);
}

bool AllianceHallReinforcementTab::AvailableToShow(const std::any& data) const {
  const auto hall = HallOfData(data);
  return hall && Game::HasState() && Game::State().AlliancesManager().IsMyAlliance(hall->CapturedBy);
}

void AllianceHallReinforcementTab::ActivateCore(const std::any& data) {
  auto& halls = State().AllianceHallManager();
  _info = Held(State(), HallOfData(data));
  if (!_info || !_info->Info) return;
  const auto hallId = _info->Info->HallId;
  SetWindowTitle(*this, _info->Info);
  ReopenOnCapture(*this, State(), hallId);
  // The manager reports changes for every hall through this one notice, so the id is checked
  // before the list is taken.
  halls.SubscribeOnAHReinforcementsChanged(
      Activation(),
      [this, hallId](const Ref<AllianceHallId>& id, const ClientAllianceHallManager::Reinforcements& list) {
        if (SameHall(id, hallId)) ShowReinforcements(list);
      });
  halls.SubscribeOnAHStatesChanged(Activation(), [this](AllianceHallState) { RebindAll(); });
  // A null pointer means that the manager has no list for this hall yet, while an empty list is a
  // known answer and is shown as such.
  if (const auto* known = halls.GetAllianceHallReinforcements(hallId)) {
    ShowReinforcements(*known);
  } else {
    // Resets what an earlier hall may have left behind. The subscription above calls
    // ShowReinforcements, which sets it to true, once the list comes.
    _known = false;
    if (WidgetServices::Rpc()) halls.UpdateAHReinforcement(hallId);
  }
  AnItemsPanel::PinToTop(_itemsContainer);
  MakeBindReadyAndRebindAll();
}

// Takes over a new list as a whole: the total is counted anew from zero and all rows are rebuilt.
// Entries with troops of 500 and 200 and another with 300 give a total of 1000.
void AllianceHallReinforcementTab::ShowReinforcements(const std::vector<Ref<AHReinforcementEntry>>& list) {
  _known = true;
  _items = list;
  _armyCount = 0;
  for (const auto& entry : _items) {
    if (!entry || !entry->ReinforcementArmy) continue;
    for (const auto& troop : entry->ReinforcementArmy->Troops) _armyCount += troop ? troop->Amount : 0;
  }
  if (_itemTemplate && _itemsContainer) {
    AnItemsPanel::ClearContainer(_itemsContainer);
    std::int32_t number = 0;
    for (const auto& entry : _items) {
      // Numbers start at 1 and follow the order of the list. An entry without an army adds nothing
      // to the total but still takes a row and a number.
      if (auto row = AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true)) row->Init(entry, ++number);
    }
  }
  MakeBindReadyAndRebindAll();
}

Ref<AllianceBanner> AllianceHallReinforcementTab::AllianceBanner() const {
  return HolderBanner(_info ? _info->Info : nullptr);
}

std::string AllianceHallReinforcementTab::AllianceName() const { return HolderName(_info ? _info->Info : nullptr); }

std::string AllianceHallReinforcementTab::ArmyCount() const { return DataFormatEx::ToCommaString(_armyCount); }

bool AllianceHallReinforcementTab::ShowSendReinforcement() const {
  // Reinforcements are offered only while the shield is down, the time when resources and tax
  // cannot be handled.
  return _info && _info->Info && !State().AllianceHallManager().ShieldIsUp(_info->Info->HallId);
}

void AllianceHallReinforcementTab::SendReinforcement() {
  // The march needs a destination, so without the hall's location the army choice does not open.
  if (!_info || !_info->Info || !_info->Info->Location) return;
  ChooseArmy::OpenReinforcementAllianceHall(*_info->Info->Location, _info->Info->HallId, false);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallListTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallListTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallInfoTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallResourcesTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallReinforcementTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallReinforcementTab)
