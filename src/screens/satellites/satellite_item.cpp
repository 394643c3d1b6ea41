/*
 * Turns satellite records into the bindable texts, colours, pictures and timers of two kinds of
 * list row: one for a current satellite, one for a lost one. In the first, Init and
 * OnSatelliteChanged go through TakeData, which sets the timer and refills the reward and price
 * cards before the bindings are read again. The second looks for a march heading to its cell and
 * follows it through OnMarchUpdated. A row may be given other data while a request runs, so
 * MakeChoice and Attack keep the id they asked about and compare it when the answer comes.
 */
#include "screens/satellites/satellite_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text_format.h"
#include "core/time_between.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/graphic.h"
#include "game/game.h"
#include "gamedata/game_consts_provider.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/client_boosts_bag.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/satellites_manager.h"
#include "ui/lists/an_items_panel.h"
#include "ui/navigation/march_navigation.h"
#include "ui/ok_content.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/generic_item_hint.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {

namespace {

// A tick is 100 nanoseconds. Stored times are ticks, while the rows count in whole seconds, so
// 25,000,000 ticks read as 2 seconds.
constexpr std::int64_t kTicksInSecond = 10'000'000;

std::string LocationText(const Ref<KingdomLocation>& location) {
  return location ? Format("{0}:{1}", location->X, location->Y) : std::string();
}

// A missing location matches nothing, not even another missing one, so a march without a
// destination is not taken as heading for a satellite without a location.
bool SameCell(const Ref<KingdomLocation>& a, const Ref<KingdomLocation>& b) {
  return a && b && a->X == b->X && a->Y == b->Y;
}

MarchState StateOf(const MarchInfo& march) { return static_cast<MarchState>(march.MarchState); }

}  // namespace

// ---- The rules both rows and the tab read.

namespace SatelliteRules {

// With no user or no game state the answer is no, so such an owner counts as somebody else.
bool IsPlayer(const Ref<UserId>& user) { return user && Game::HasState() && Game::State().IsPlayer(user); }

// Zero stands for the present when there is no time source, so the timers can be read without one.
std::int64_t NowTicks() { return Game::HasTimeSource() ? Game::TimeSource().Now().Ticks() : 0; }

// Gives null for no event, no game data or an unknown event, and callers treat all three alike. A
// result that is not null therefore also means that the game data are there, which FillRewards
// relies on.
Ref<SatelliteEventDescriptor> EventOf(const RpcSatelliteData& satellite) {
  if (!satellite.CurrentEvent || !Game::HasData()) return {};
  try {
    return Game::Data().GetSatelliteEventDescriptor(satellite.CurrentEvent->SatelliteActionId);
  } catch (const std::exception&) {
    // An event the game data does not describe shows as an event without details.
    return {};
  }
}

Ref<SatelliteDescriptor> LevelOf(std::int32_t level) {
  if (!Game::HasData()) return {};
  try {
    return Game::Data().GetSatelliteDescriptor(level);
  } catch (const std::exception&) {
    // A level the game data do not describe counts as no level, and the gold figures built on it
    // become 0.
    return {};
  }
}

// Works from the time of the last claim, the hourly rate and the deposit limit of the satellite's
// level, so nothing is stored between calls and the amount depends on the time passed in.
std::int64_t CollectedGold(const RpcSatelliteData& satellite, std::int64_t nowTicks) {
  const auto level = LevelOf(satellite.Level);
  if (!level) return 0;
  return Analytics::CollectedSatelliteGold(satellite.GoldLastClaimedAt, nowTicks,
                                           static_cast<double>(level->GoldPerHour),
                                           static_cast<float>(level->SatelliteMaxDeposit));
}

}  // namespace SatelliteRules

// ---- One of the player's satellites.

SatelliteItem::SatelliteItem(const SatelliteItem& other)
    : BindableBehaviour(other),
      _capturedStatusColor(other._capturedStatusColor),
      _capturingStatusColor(other._capturingStatusColor),
      _defendingStatusColor(other._defendingStatusColor),
      _eventStatusColor(other._eventStatusColor),
      _rewardContainer(other._rewardContainer),
      _rewardTemplate(other._rewardTemplate),
      _priceContainer(other._priceContainer),
      _priceTemplate(other._priceTemplate),
      _hintTemplate(other._hintTemplate) {}

// The four colours pass through text in both directions, because a template writes them as
// strings. ShowDeleteButton is bound to ownership, and HasEvent also serves as
// CanShowDetailedView, so a row without an event offers nothing to unfold.
void SatelliteItem::Describe(engine::Members<SatelliteItem>& members) {
  members
      .Property(
          "_capturedStatusColor",
          [](const SatelliteItem& self) { return engine::ui::ColorText(self._capturedStatusColor); },
          [](SatelliteItem& self, const std::string& text) {
            self._capturedStatusColor = engine::ui::ParseColor(text);
          })
      .Property(
          "_capturingStatusColor",
          [](const SatelliteItem& self) { return engine::ui::ColorText(self._capturingStatusColor); },
          [](SatelliteItem& self, const std::string& text) {
            self._capturingStatusColor = engine::ui::ParseColor(text);
          })
      .Property(
          "_defendingStatusColor",
          [](const SatelliteItem& self) { return engine::ui::ColorText(self._defendingStatusColor); },
          [](SatelliteItem& self, const std::string& text) {
            self._defendingStatusColor = engine::ui::ParseColor(text);
          })
      .Property(
          "_eventStatusColor", [](const SatelliteItem& self) { return engine::ui::ColorText(self._eventStatusColor); },
          [](SatelliteItem& self, const std::string& text) { self._eventStatusColor = engine::ui::ParseColor(text); })
      .Field("_rewardContainer", &SatelliteItem::_rewardContainer)
      .Field("_rewardTemplate", &SatelliteItem::_rewardTemplate)
      .Field("_priceContainer", &SatelliteItem::_priceContainer)
      .Field("_priceTemplate", &SatelliteItem::_priceTemplate)
      .Field("_hintTemplate", &SatelliteItem::_hintTemplate)
      .Property("Icon", &SatelliteItem::Icon)
      .Property("LevelText", &SatelliteItem::LevelText)
      .Property("CoordText", &SatelliteItem::CoordText)
      .Property("SatelliteId", &SatelliteItem::SatelliteId)
      .ForCode()
      .Property("Status", &SatelliteItem::Status)
      .ForCode()
      .Property("StatusText", &SatelliteItem::StatusText)
      .Property("StatusColor", &SatelliteItem::StatusColor)
      .Property("InfoText", &SatelliteItem::InfoText)
      .Property("TimeLeft", &SatelliteItem::TimeLeft)
      .ForCode()
      .Property("ProgressValue", &SatelliteItem::ProgressValue)
      .Property("ProgressBarText", &SatelliteItem::ProgressBarText)
      .Property("GoldPerHour", &SatelliteItem::GoldPerHour)
      .Property("CollectedGold", &SatelliteItem::CollectedGold)
      .Property("ShowDeleteButton", &SatelliteItem::IsPlayers)
      .Property("BonusText", &SatelliteItem::BonusText)
      .Property("ShowBonus", [](const SatelliteItem& self) { return !self.BonusText().empty(); })
      .Property("HasEvent", &SatelliteItem::HasEvent)
      .Property("CanShowDetailedView", &SatelliteItem::HasEvent)
      .Property("IsDetailedViewOpen", &SatelliteItem::IsDetailedViewOpen)
      .Property("ShowFoldArrow", &SatelliteItem::ShowFoldArrow)
      .Property("ShortActionText", &SatelliteItem::ShortActionText)
      .Property("DetailedEventText", &SatelliteItem::DetailedEventText)
      .Property("EventImage", &SatelliteItem::EventImage)
      .Property("PositiveActionButtonText", &SatelliteItem::PositiveActionButtonText)
      .Property("NegativeActionButtonText",
                [](const SatelliteItem&) { return LocalizationTerms::Get("RejectButton_Text"); })
      .Property("HasPrice", &SatelliteItem::HasPrice)
      .Property("HasReward", &SatelliteItem::HasReward)
      .Action("OpenDetailedView", &SatelliteItem::OpenDetailedView)
      .Action("MakeChoice", &SatelliteItem::MakeChoice)
      .ForCode()
      .Action("MakePositiveChoice", &SatelliteItem::MakePositiveChoice)
      .Action("MakeNegativeChoice", &SatelliteItem::MakeNegativeChoice)
      .Action("GotoCoordinate", &SatelliteItem::GotoCoordinate)
      .Action("DeleteSatellite", &SatelliteItem::DeleteSatellite);
}

SatelliteItem::SatelliteStatus SatelliteItem::GetStatus(const RpcSatelliteData& data) {
  return GetStatus(data, SatelliteRules::IsPlayer);
}

// The player check is passed in, so the rule itself needs no game state. Without a siege, an own
// satellite with an event is Event and the rest are Captured. With a siege, an own one attacked by
// another is Defending and a foreign one attacked by the player is Capturing. The two remaining
// sieges, the player's on an own satellite and a stranger's on a foreign one, fall to Event.
SatelliteItem::SatelliteStatus SatelliteItem::GetStatus(const RpcSatelliteData& data, const IsPlayer& isPlayer) {
  const bool mine = isPlayer(data.Owner);
  const auto& siege = data.SiegeData;
  if (!siege) return mine && data.CurrentEvent ? SatelliteStatus::Event : SatelliteStatus::Captured;
  // A siege without a known starter counts as not the player's, so an own satellite then reads as
  // Defending.
  const bool byPlayer = siege->StartedBy && isPlayer(siege->StartedBy->UserId);
  if (mine) return byPlayer ? SatelliteStatus::Event : SatelliteStatus::Defending;
  return byPlayer ? SatelliteStatus::Capturing : SatelliteStatus::Event;
}

void SatelliteItem::Init(const Ref<RpcSatelliteData>& data, std::function<void(SatelliteItem&)> onClick) {
  _onClickCallback = std::move(onClick);
  // A row given new data starts folded, whatever it showed before.
  _isDetailedViewOpen = false;
  TakeData(data);
  MakeBindReadyAndRebindAll();
}

// Unlike Init, this keeps the click callback and the fold state, so an open row stays open through
// an update.
void SatelliteItem::OnSatelliteChanged(const Ref<RpcSatelliteData>& data) {
  TakeData(data);
  RebindAll();
}

void SatelliteItem::OnSatelliteLosted() { Object().Destroy(); }

void SatelliteItem::TakeData(const Ref<RpcSatelliteData>& data) {
  // Null leaves the former record, timer and cards untouched.
  if (!data) return;
  _data = data;
  if (Game::HasData()) {
    const auto& consts = Game::Data().GetGameConsts();
    // A siege comes before an event, so while one runs the timer counts the siege and not the
    // event or the cooldown.
    if (_data->SiegeData) {
      _startTime = _data->SiegeData->StartedAt;
      _timerDuration = consts.SatelliteSiegeTimeSpan.Ticks() / kTicksInSecond;
    } else if (IsPlayers()) {
      const auto cooldown = consts.SatelliteEventCooldown.Ticks();
      _timerDuration = cooldown / kTicksInSecond;
      // With an event running, the cooldown span is counted from the event's start. Otherwise the
      // start is worked back from the next event so that both cases share one formula: next event
      // at 10:00 with a cooldown of 4 hours gives a start of 06:00, and at 09:00 one hour is left.
      _startTime = _data->CurrentEvent ? _data->CurrentEvent->ActionStartedAt
                                       : TimeSpan::Sub(_data->NextSatelliteEvent, cooldown);
    }
  }
  FillRewards();
  FillPrices();
}

void SatelliteItem::FillRewards() {
  // Cleared before any check, so cards of an event that has ended do not stay behind.
  AnItemsPanel::ClearContainer(_rewardContainer);
  const auto event = _data ? SatelliteRules::EventOf(*_data) : nullptr;
  if (!event || !_rewardTemplate || !_rewardContainer || event->EventLootId.Value().empty()) return;
  const std::string lootId = event->EventLootId.Value();
  // A loot id without a container leaves the row empty instead of asking for a container that is
  // not there.
  if (!Game::Data().HasLootContainer(lootId)) return;
  for (const auto& slot : Game::Data().GetLootContainer(lootId)->Slots) {
    if (!slot) continue;
    auto card = AnItemsPanel::SpawnWidget(_rewardContainer, _rewardTemplate, true);
    card->Init(*slot);
    // The item and the card's handle are copied into the click, so it does not depend on the
    // loop's variables. The click is bound to this row's Existence() because it calls back into
    // the row.
    const ItemId item(slot->InventoryItemId);
    const auto object = engine::HandleOf(card->Object());
    card->AddClick(Existence(), [this, object, item] { ShowHint(object, item); });
    card->MakeBindReadyAndRebindAll();
  }
}

// A price is shown either in resources or in troops: as soon as the resource list has entries, the
// army part is not looked at.
void SatelliteItem::FillPrices() {
  AnItemsPanel::ClearContainer(_priceContainer);
  const auto event = _data ? SatelliteRules::EventOf(*_data) : nullptr;
  if (!event || !_priceTemplate || !_priceContainer) return;
  if (event->EventPriceResources && !event->EventPriceResources->Items.empty()) {
    for (const auto& price : event->EventPriceResources->Items) {
      if (!price) continue;
      auto card = AnItemsPanel::SpawnWidget(_priceContainer, _priceTemplate, true);
      card->Init(*price, false);
      const ItemId item(price->Itemid);
      const auto object = engine::HandleOf(card->Object());
      card->AddClick(Existence(), [this, object, item] { ShowHint(object, item); });
      card->MakeBindReadyAndRebindAll();
    }
    return;
  }
  if (!event->EventPriceArmy) return;
  for (const auto& troop : event->EventPriceArmy->Troops) {
    if (!troop || !troop->CombatUnitType) continue;
    // The card takes inventory items, so a troop is dressed up as one, its unit name serving as
    // the item id and its amount as the count. These cards get no click and so no hint.
    InventoryItem price;
    price.Itemid = troop->CombatUnitType->Name;
    price.Count = troop->Amount;
    auto card = AnItemsPanel::SpawnWidget(_priceContainer, _priceTemplate, true);
    card->Init(price, false);
    card->MakeBindReadyAndRebindAll();
  }
}

void SatelliteItem::ShowHint(const engine::Handle<engine::SceneObject>& card, const ItemId& item) {
  // The handle is tested because the cards are cleared each time new data arrive, and the one
  // clicked may be gone.
  if (!_hintTemplate || !card) return;
  // The hint is cloned under the card it explains, and is filled only if the template carries a
  // GenericItemHint.
  auto hint = engine::SceneCloner::Clone(_hintTemplate->Object(), card);
  if (auto bubble = hint->GetComponent<GenericItemHint>()) bubble->Show(item, card, 1.0f);
}

// Worked out anew at each read against the present time, so a rebind is enough to show the grown
// amount.
std::int64_t SatelliteItem::CollectedGoldValue() const {
  return _data ? SatelliteRules::CollectedGold(*_data, SatelliteRules::NowTicks()) : 0;
}

IconPreloader::Sprite SatelliteItem::Icon() const { return _data ? WidgetServices::Icons().LoadIcon(*_data) : nullptr; }

std::string SatelliteItem::LevelText() const { return _data ? std::to_string(_data->Level) : std::string(); }
std::string SatelliteItem::CoordText() const { return _data ? LocationText(_data->SatelliteLocation) : ""; }

std::string SatelliteItem::StatusText() const {
  switch (Status()) {
    case SatelliteStatus::Capturing: return LocalizationTerms::Get("SatelliteStatus_Capturing");
    case SatelliteStatus::Defending: return LocalizationTerms::Get("SatelliteStatus_Sieged");
    // A satellite with an event still reads as captured here; the event itself shows in the colour
    // and the info text.
    case SatelliteStatus::Captured:
    case SatelliteStatus::Event: break;
  }
  return LocalizationTerms::Get("SatelliteStatus_Captured");
}

engine::Color SatelliteItem::StatusColor() const {
  switch (Status()) {
    case SatelliteStatus::Captured: return _capturedStatusColor;
    case SatelliteStatus::Capturing: return _capturingStatusColor;
    case SatelliteStatus::Defending: return _defendingStatusColor;
    case SatelliteStatus::Event: break;
  }
  return _eventStatusColor;
}

// Names what the timer counts. A satellite without an event waits for the next one, an event has a
// deadline, and any siege left after that, by the player or against him, reads as capturing. A
// captured satellite of somebody else that has an event gets no text.
std::string SatelliteItem::InfoText() const {
  if (!_data) return {};
  const auto status = Status();
  if (!_data->CurrentEvent && status == SatelliteStatus::Captured)
    return LocalizationTerms::Get("SatelliteNextEvent_Text");
  if (status == SatelliteStatus::Event) return LocalizationTerms::Get("SatelliteDeadline_Text");
  if (_data->SiegeData) return LocalizationTerms::Get("SatelliteStatus_Capturing");
  return {};
}

// Not held at zero: with a length of 3600 and a start 900 seconds ago it gives 2700, and after
// 3700 seconds it gives -100.
std::int64_t SatelliteItem::TimeLeft() const {
  const std::int64_t elapsed = TimeBetween(_startTime, SatelliteRules::NowTicks()).Ticks() / kTicksInSecond;
  return _timerDuration - elapsed;
}

float SatelliteItem::ProgressValue() const {
  // Without a length the bar is full, which also keeps the division below from dividing by zero.
  if (_timerDuration <= 0) return 1.0f;
  // The bar shows the part already passed: 2700 seconds left of 3600 give 0.25. The clamp covers a
  // timer that has run out and a start that still lies ahead.
  const float value = 1.0f - static_cast<float>(TimeLeft()) / static_cast<float>(_timerDuration);
  return std::clamp(value, 0.0f, 1.0f);
}

std::string SatelliteItem::ProgressBarText() const {
  auto text = DataFormatEx::ToTimeString(TimeLeft(), false);
  // Leading blanks are cut so that the text sits properly in the bar. A text of blanks alone
  // becomes empty, since the search then returns npos and everything is erased.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string SatelliteItem::GoldPerHour() const {
  const auto level = _data ? SatelliteRules::LevelOf(_data->Level) : nullptr;
  return std::to_string(level ? level->GoldPerHour : 0);
}

// Shows the amount against the limit, as in "120 / 500"; both parts are 0 when the level is
// unknown.
std::string SatelliteItem::CollectedGold() const {
  const auto level = _data ? SatelliteRules::LevelOf(_data->Level) : nullptr;
  return std::to_string(CollectedGoldValue()) + " / " + std::to_string(level ? level->SatelliteMaxDeposit : 0);
}

// Finds the boost provided by this very satellite and shows the first match. A boost without a
// provider or from another source is passed over, and an empty result hides the bonus through
// ShowBonus.
std::string SatelliteItem::BonusText() const {
  if (!_data || !Game::HasState()) return {};
  const auto snapshot = Game::State().BoostsBag().GetExtendedCurrentBoostSnapshot(true);
  if (!snapshot) return {};
  for (const auto& boost : snapshot->Boosts) {
    if (!boost || !boost->BoostWithProvider) continue;
    const auto& provider = boost->BoostWithProvider->ProviderId;
    if (!provider || !provider->SatelliteId || provider->SatelliteId->Id != _data->SatelliteId) continue;
    const std::string term = "SatelliteBonus_" + std::string(EnumName(boost->BoostWithProvider->BoostKind));
    // Boost values are kept in tenths, so 125 is shown as 12.5; the cast before the division keeps
    // the fraction.
    return Format(LocalizationTerms::Get(term), static_cast<float>(boost->Value) / 10.0f);
  }
  return {};
}

// The enum name becomes the tail of the text keys below: Tribute leads to SatelliteShort_Tribute
// and SatelliteAction_Tribute. A new event type therefore needs both texts. Empty means there is
// no event to describe.
std::string SatelliteItem::EventTypeName() const {
  const auto event = _data ? SatelliteRules::EventOf(*_data) : nullptr;
  if (!event) return {};
  return std::string(EnumName(static_cast<SatelliteEventType>(event->SatelliteEventType)));
}

std::string SatelliteItem::ShortActionText() const {
  const auto name = EventTypeName();
  return name.empty() ? std::string() : LocalizationTerms::Get("SatelliteShort_" + name);
}

std::string SatelliteItem::DetailedEventText() const {
  const auto name = EventTypeName();
  return name.empty() ? std::string() : LocalizationTerms::Get("SatelliteAction_" + name);
}

IconPreloader::Sprite SatelliteItem::EventImage() const {
  const auto event = _data ? SatelliteRules::EventOf(*_data) : nullptr;
  if (!event) return nullptr;
  switch (static_cast<SatelliteEventType>(event->SatelliteEventType)) {
    case SatelliteEventType::Tribute: return WidgetServices::Icons().LoadExternalSprite("act_11");
    case SatelliteEventType::Trade: return WidgetServices::Icons().LoadExternalSprite("act_7");
    // Event types other than tribute and trade share one picture, so a new type shows something
    // without a change here.
    default: return WidgetServices::Icons().LoadExternalSprite("act_1");
  }
}

std::string SatelliteItem::PositiveActionButtonText() const {
  const auto event = _data ? SatelliteRules::EventOf(*_data) : nullptr;
  const bool tribute =
      event && static_cast<SatelliteEventType>(event->SatelliteEventType) == SatelliteEventType::Tribute;
  // A tribute is taken, while every other event asks the player to send something. With no event
  // the text is that of sending.
  return LocalizationTerms::Get(tribute ? "Claim" : "Send_Hint");
}

bool SatelliteItem::HasPrice() const {
  const auto event = _data ? SatelliteRules::EventOf(*_data) : nullptr;
  if (!event) return false;
  return (event->EventPriceResources && !event->EventPriceResources->Items.empty()) ||
         (event->EventPriceArmy && !event->EventPriceArmy->Troops.empty());
}

// Looks at the loot id alone, not at whether the game data have a container for it.
bool SatelliteItem::HasReward() const {
  const auto event = _data ? SatelliteRules::EventOf(*_data) : nullptr;
  return event && !event->EventLootId.Value().empty();
}

// The flag is turned before the callback runs, so the callback already sees this row as open.
// Folding does not call it, and rebinding is left to the caller.
void SatelliteItem::ToggleDetails() {
  _isDetailedViewOpen = !_isDetailedViewOpen;
  if (_isDetailedViewOpen && _onClickCallback) _onClickCallback(*this);
}

void SatelliteItem::OpenDetailedView() {
  // Folding always works; unfolding needs an event to show.
  if (!_isDetailedViewOpen && !HasEvent()) return;
  ToggleDetails();
  RebindAll();
}

// Folds without running the click callback, so the owner may call it from inside that callback
// without starting a loop. An already folded row is not rebound.
void SatelliteItem::CloseDetailedView() {
  if (!_isDetailedViewOpen) return;
  _isDetailedViewOpen = false;
  RebindAll();
}

// Sends the player's answer to the event. The row folds only when the server accepts; a refusal,
// an empty answer or a failed call shows the message about missing resources or army and leaves
// the details open.
void SatelliteItem::MakeChoice(bool isPositive) {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc || !_data) return;
  auto answer = MakeRef<SatelliteCheckResponse>();
  answer->SatelliteId = _data->SatelliteId;
  answer->Code =
      isPositive ? SatelliteCheckResponseCode::PositiveResponse : SatelliteCheckResponseCode::NegativeResponse;
  // Kept apart from the record, which an update may replace before the answer arrives.
  const auto asked = _data->SatelliteId;
  rpc->ResolveSatelliteCheck(answer)->Then(
      Existence(),
      [this, asked](const Ref<BoolAck>& ack) {
        // The row may show another satellite by now; the answer belongs to the one asked about.
        if (SatelliteId() != asked) return;
        if (ack && ack->Result) {
          // Tested first because the player may have folded the row while waiting, and a toggle
          // would open it again.
          if (_isDetailedViewOpen) ToggleDetails();
        } else {
          WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                                    OkContent::Data{.content = LocalizationTerms::Get("SatelliteNoResArmy_Error")});
        }
        RebindAll();
      },
      [this](const std::exception_ptr&) {
        WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                                  OkContent::Data{.content = LocalizationTerms::Get("SatelliteNoResArmy_Error")});
        RebindAll();
      });
}

void SatelliteItem::GotoCoordinate() {
  if (_data) KingdomLocationWidget::Open(_data->SatelliteLocation);
}

void SatelliteItem::DeleteSatellite() {
  if (!_data) return;
  // The dialog holds just the id and not the row, so accepting works even if the row has been
  // destroyed or reused meanwhile.
  const auto id = _data->SatelliteId;
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp,
                            YesNoContent::Data{.content = LocalizationTerms::Get("SatelliteRemoveWarning"),
                                               .title = LocalizationTerms::Get("warning"),
                                               .acceptEvent = [id] {
                                                 // Fetched on acceptance and not when the dialog
                                                 // opens, as the dialog may stand open for a while.
                                                 auto* rpc = WidgetServices::Rpc();
                                                 if (!rpc) return;
                                                 auto request = MakeRef<orbisk::SatelliteId>();
                                                 request->Id = id;
                                                 // The loss arrives by push; a refusal leaves the satellite held.
                                                 rpc->RemoveSatellite(request);
                                               }});
}

// ---- One lost satellite.

void SatelliteLostedItem::Describe(engine::Members<SatelliteLostedItem>& members) {
  members.Field("_objectMarchTimer", &SatelliteLostedItem::_objectMarchTimer)
      .Property("Icon", &SatelliteLostedItem::Icon)
      .Property("LevelText", &SatelliteLostedItem::LevelText)
      .Property("CoordText", &SatelliteLostedItem::CoordText)
      .Property("TimeRebelledText", &SatelliteLostedItem::TimeRebelledText)
      .Property("LostCauseText", &SatelliteLostedItem::LostCauseText)
      .Property("HasUserInfo", &SatelliteLostedItem::HasUserInfo)
      .Property("UserAvatar", &SatelliteLostedItem::UserAvatar)
      .ForCode()
      .Property("UserName", &SatelliteLostedItem::UserName)
      .Property("UserKingdom", &SatelliteLostedItem::UserKingdom)
      .Property("UserAlliance", &SatelliteLostedItem::UserAlliance)
      .Property("HasAlliance", &SatelliteLostedItem::HasAlliance)
      .Property("SatelliteId", &SatelliteLostedItem::SatelliteId)
      .ForCode()
      .Property("HasMarch", &SatelliteLostedItem::HasMarch)
      .ForCode()
      .Property("MarchTimerText", &SatelliteLostedItem::MarchTimerText)
      .Action("GotoCoordinate", &SatelliteLostedItem::GotoCoordinate)
      .Action("Attack", &SatelliteLostedItem::Attack)
      .Action("OpenUserinfo", &SatelliteLostedItem::OpenUserinfo);
}

// A march is matched by its destination cell, since this check uses no satellite id.
bool SatelliteLostedItem::HeadsHere(const MarchInfo& march) const {
  return _satelliteData && SameCell(march.DestinationLocation, _satelliteData->Location);
}

void SatelliteLostedItem::Init(const Ref<LostSatelliteLogData>& data) {
  // Hidden here because SetMarchState leaves the timer object alone when it is given no march, and
  // a reused row could still show the old one.
  if (_objectMarchTimer) _objectMarchTimer->SetActive(false);
  _satelliteData = data;
  _marchInfo = nullptr;
  Ref<MarchInfo> last;
  if (data && Game::HasState()) {
    for (const auto& march : Game::State().MapManager().Context().UserMarches().GetList()) {
      // Only marches on their way out count, not returning ones. If several head for the cell, the
      // last in the list is shown.
      if (march && HeadsHere(*march) && StateOf(*march) == MarchState::MovingForward) last = march;
    }
  }
  SetMarchState(last);
  MakeBindReadyAndRebindAll();
}

// Keeps the march if it heads for this cell and forgets the former one otherwise. The satellite
// must be set before, since the check reads its location.
void SatelliteLostedItem::SetMarchState(const Ref<MarchInfo>& march) {
  if (!march || !HeadsHere(*march)) {
    _marchInfo = nullptr;
    return;
  }
  _marchInfo = march;
  // A march that has arrived or turned back is still kept, but its countdown is hidden.
  if (_objectMarchTimer) _objectMarchTimer->SetActive(StateOf(*march) == MarchState::MovingForward);
  RebindAll();
}

void SatelliteLostedItem::OnMarchUpdated(const Ref<MarchInfo>& march) {
  // Marches to other places are dropped here, as SetMarchState would take them as a reason to
  // forget the row's own march.
  if (march && HeadsHere(*march)) SetMarchState(march);
}

// The user fields below all read the captor through this, so a satellite lost without one, or
// without a recorded cause, shows them empty.
Ref<UserInfoCropped> SatelliteLostedItem::Captor() const {
  return _satelliteData && _satelliteData->LostCause ? _satelliteData->LostCause->CapturedBy : nullptr;
}

IconPreloader::Sprite SatelliteLostedItem::Icon() const {
  return _satelliteData ? WidgetServices::Icons().LoadIcon(*_satelliteData) : nullptr;
}

std::string SatelliteLostedItem::LevelText() const {
  return _satelliteData ? std::to_string(_satelliteData->Level) : std::string();
}

std::string SatelliteLostedItem::CoordText() const {
  return _satelliteData ? LocationText(_satelliteData->Location) : std::string();
}

// Gives the whole seconds since the loss as a bare number: a loss 90 seconds ago gives "90".
std::string SatelliteLostedItem::TimeRebelledText() const {
  if (!_satelliteData) return {};
  return std::to_string(TimeBetween(_satelliteData->LostAtUTC, SatelliteRules::NowTicks()).Ticks() / kTicksInSecond);
}

std::string SatelliteLostedItem::LostCauseText() const {
  // An entry without a cause is treated as abandoned, which ends in the default text below.
  const auto cause = _satelliteData && _satelliteData->LostCause ? _satelliteData->LostCause->Cause
                                                                 : SatelliteLostCause::AbandonedCause;
  switch (cause) {
    case SatelliteLostCause::UprisedCause: return LocalizationTerms::Get("SatelliteBrokeFreeReportKind_Desc");
    case SatelliteLostCause::CapturedCause: return LocalizationTerms::Get("SatelliteCapturedByEnemyReportKind_Desc");
    default: return LocalizationTerms::Get("SatelliteShort_Uprising");
  }
}

std::string SatelliteLostedItem::UserName() const {
  const auto captor = Captor();
  // The blanks in a name are made non-breaking so that it is not split over two lines.
  return captor ? DataFormatEx::ToNoBreakSpaces(captor->UserName.Value()) : std::string();
}

std::string SatelliteLostedItem::UserKingdom() const {
  const auto captor = Captor();
  return captor ? UserInfoEx::GetKingdomName(*captor) : std::string();
}

// Also guards UserAlliance, which reads the alliance through the captor without checking again.
bool SatelliteLostedItem::HasAlliance() const {
  const auto captor = Captor();
  return captor && captor->AllianceInfo;
}

std::string SatelliteLostedItem::UserAlliance() const {
  return HasAlliance() ? Captor()->AllianceInfo->AllianceName.Value() : std::string();
}

// The time left is turned from ticks to seconds before formatting, so a finish 65 seconds ahead is
// formatted from 65. Without a march or its timer the text is "0".
std::string SatelliteLostedItem::MarchTimerText() const {
  if (!_marchInfo || !_marchInfo->TimerInfo) return "0";
  return DataFormatEx::ToTimerStr(TimeLeftUntil(_marchInfo->TimerInfo->FinishTime, SatelliteRules::NowTicks()).Ticks() /
                                  kTicksInSecond);
}

void SatelliteLostedItem::GotoCoordinate() {
  if (_satelliteData) KingdomLocationWidget::Open(_satelliteData->Location);
}

// The log entry describes the past, so the present owner and siege are asked for before an attack
// is offered.
void SatelliteLostedItem::Attack() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc || !_satelliteData) return;
  auto request = MakeRef<orbisk::SatelliteId>();
  request->Id = _satelliteData->SatelliteId;
  const auto asked = _satelliteData->SatelliteId;
  // Copied now, because the row may hold another satellite when the answer comes.
  const auto location = _satelliteData->Location;
  rpc->GetSatelliteById(request)->Then(Existence(), [this, asked, location](const Ref<RpcSatelliteData>& satellite) {
    // An answer for a satellite the row no longer shows is dropped, so no army screen opens for a
    // row that has moved on.
    if (!satellite || SatelliteId() != asked || !location || !Game::HasState()) return;
    // The friend check takes the compressed form, so the owner, alliance, siege and id are carried
    // over from the fresh answer. A satellite that now belongs to a friend gets a message in place
    // of the attack.
    CompressedSatelliteData compressed;
    compressed.Owner = satellite->Owner;
    compressed.SatelliteId = satellite->SatelliteId;
    compressed.SiegeData = satellite->SiegeData;
    compressed.OwnerAllianceId = satellite->OwnerAllianceId;
    if (Game::State().SatelliteManager().IsFrendlySatellite(compressed)) {
      WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                                OkContent::Data{.content = LocalizationTerms::Get("SameAlliance")});
      return;
    }
    ChooseArmy::OpenAttack(*location, false);
  });
}

void SatelliteLostedItem::OpenUserinfo() {
  const auto captor = Captor();
  // A captor without an id has no profile to open, so the tap does nothing.
  if (captor && captor->UserId) WidgetServices::OpenTab(WindowId::PlayerInfo, 0, captor->UserId);
}

}  // namespace orbisk

// Both row types must be registered for templates to create them by name.
ORBISK_REGISTER_COMPONENT(orbisk::SatelliteItem)
ORBISK_REGISTER_COMPONENT(orbisk::SatelliteLostedItem)
