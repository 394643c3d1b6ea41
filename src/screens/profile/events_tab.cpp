/*
 * Turns the events calendar into the cards of the events tab, the ladder cards beside them, and
 * the popup that explains one event. Events_Tab rebuilds its list from the calendar in the player
 * state, on activation and at each calendar change, handing every spawned card its
 * CalendarItemData through Init. The cards and the popup keep that item and work out their texts
 * when a binding asks for them, except for the popup's picture and texts, which Open prepares. A
 * click on an event card passes the item on to the popup, while a click on a ladder card first
 * fetches the player's league from the server.
 */
#include "screens/profile/events_tab.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/text_format.h"
#include "core/time_between.h"
#include "core/time_span.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/bank_offer_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/profile/event_info_tabs.h"
#include "state/events_calendar_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Both moments are UTC ticks read against the player state's clock, so the player's time zone
// plays no part in a countdown.
std::string Timer(std::int64_t toTicks, const PlayerState& state) {
  const std::int64_t now = state.WallClock().UtcNow().Ticks();
  return DataFormatEx::ToTimerStr(TimeLeftUntil(toTicks, now), true);
}

// The enum's name becomes part of term keys and of the icon name, so renaming an AllianceHallState
// value changes which texts and pictures are looked up.
std::string HallState(const CalendarItemData& item) {
  return std::string(EnumName(static_cast<AllianceHallState>(item.CurrentAllianceHallState)));
}

// Empty without a descriptor or a boost, which lets callers join it to a prefix or suffix without
// checking for null themselves.
std::string BoostKindName(const CalendarItemData& item) {
  const auto& descriptor = item.KingdomEventDerscriptor;
  return descriptor && descriptor->Boost ? std::string(EnumName(descriptor->Boost->Kind)) : std::string();
}

std::string Term(const std::string& key) { return LocalizationTerms::Get(key); }

}  // namespace

// An underscore goes in only where a capital follows a lowercase letter or a digit, so a run of
// capitals stays together: "Level2Boss" gives "level2_boss", but "AHEvent" gives "ahevent".
std::string EventsText::UnderscoreForm(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The character functions are undefined for negative values other than EOF, which a plain char
    // can hold, hence the unsigned type here and for the character before.
    const auto c = static_cast<unsigned char>(name[i]);
    if (std::isupper(c) && i > 0) {
      const auto before = static_cast<unsigned char>(name[i - 1]);
      if (std::islower(before) || std::isdigit(before)) out += '_';
    }
    // A hyphen becomes the underscore itself. The capital after it adds no second one, as a hyphen
    // is neither lowercase nor a digit: "A-B" gives "a_b".
    out += c == '-' ? '_' : static_cast<char>(std::tolower(c));
  }
  return out;
}

IconPreloader::Sprite EventsText::EventSprite(const CalendarItemData& item) {
  const auto icons = WidgetServices::Icons();
  switch (item.Kind) {
    case CalendarEventKind::KingdomEvent: return icons.LoadPreview("Events/Boosts/" + BoostKindName(item) + "_Event");
    case CalendarEventKind::Monsters: {
      // The monster kind's name comes from the game data, so without that data there is no picture
      // rather than a lookup in it.
      if (!Game::HasData()) return nullptr;
      return icons.LoadPreview("Events/Monsters/" + Game::Data().GetMonsterKindStr(item.MonsterKindId) + "_Event");
    }
    case CalendarEventKind::AllianceHallCycle:
      // The capital that starts the state's name follows an underscore here, so UnderscoreForm
      // doesn't double it: "ah_Open_event" would become "ah_open_event".
      return icons.LoadExternalSprite(UnderscoreForm(Format("ah_{0}_event", HallState(item))));
    default: return nullptr;
  }
}

std::string EventsText::TimeToFinish(const CalendarItemData& item, const PlayerState& state) {
  return Timer(CalendarItemDataEx::FinishTime(item), state);
}

// ---- Events_TabBoostItem

void Events_TabBoostItem::Describe(engine::Members<Events_TabBoostItem>& members) {
  members.Property("EventIcon", &Events_TabBoostItem::EventIcon)
      .Property("EventName", &Events_TabBoostItem::EventName)
      .Property("EventDescription", &Events_TabBoostItem::EventDescription)
      .Property("EventPercent", &Events_TabBoostItem::EventPercent)
      .Property("EventTimer", &Events_TabBoostItem::EventTimer)
      .Property("EventKind", &Events_TabBoostItem::EventKind)
      .Action("OnItemClick_ShowEventInfo", &Events_TabBoostItem::OnItemClick_ShowEventInfo);
}

// Stores the item before rebinding, because the bound getters read it. A null item is allowed: the
// getters then give empty texts and no picture.
void Events_TabBoostItem::Init(const Ref<CalendarItemData>& item) {
  _item = item;
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite Events_TabBoostItem::EventIcon() const {
  return _item ? EventsText::EventSprite(*_item) : nullptr;
}

std::string Events_TabBoostItem::EventName() const {
  if (!_item) return {};
  switch (_item->Kind) {
    // The heading is the same for every kingdom event; the particular boost is named in
    // EventDescription.
    case CalendarEventKind::KingdomEvent: return Term("BoostEventDescShort");
    case CalendarEventKind::Monsters: return Term("MonsterEventDescShort");
    case CalendarEventKind::AllianceHallCycle: return Term(Format("AH{0}Event_Name", HallState(*_item)));
    default: return {};
  }
}

std::string Events_TabBoostItem::EventDescription() const {
  if (!_item) return {};
  switch (_item->Kind) {
    case CalendarEventKind::KingdomEvent: return Term(BoostKindName(*_item) + "_Name");
    case CalendarEventKind::Monsters: return Term("MonsterEventDesc");
    case CalendarEventKind::AllianceHallCycle: return Term(Format("AH{0}Event_Desc", HallState(*_item)));
    default: return {};
  }
}

// Filled only for a kingdom event with a boost; the other kinds get an empty string.
std::string Events_TabBoostItem::EventPercent() const {
  if (!_item || _item->Kind != CalendarEventKind::KingdomEvent || !_item->KingdomEventDerscriptor ||
      !_item->KingdomEventDerscriptor->Boost) {
    return {};
  }
  return BoostValueEx::GetSignStringValue(*_item->KingdomEventDerscriptor->Boost);
}

std::string Events_TabBoostItem::EventTimer() const {
  return _item ? EventsText::TimeToFinish(*_item, State()) : std::string();
}

void Events_TabBoostItem::OnItemClick_ShowEventInfo() {
  if (_item) WidgetServices::OpenPopup(PopupId::EventInfoPopup, _item);
}

// ---- Events_TabItem

void Events_TabItem::Describe(engine::Members<Events_TabItem>& members) {
  members.Property("EventName", &Events_TabItem::EventName)
      .Property("EventType", &Events_TabItem::EventType)
      .Property("EventIcon", &Events_TabItem::EventIcon)
      .Property("Timer", &Events_TabItem::Timer)
      .Property("CompetitionText", &Events_TabItem::CompetitionText)
      .Property("ProgressText", &Events_TabItem::ProgressText)
      .Property("ShowTimer", &Events_TabItem::ShowTimer)
      .Property("TaskType", &Events_TabItem::TaskType)
      .ForCode()
      .Property("TaskProgressKind", &Events_TabItem::TaskProgressKind)
      .ForCode()
      .Action("ShowDetailClick", &Events_TabItem::ShowDetailClick);
}

// The time kind comes from the calendar list that the ladder was found in, not from the item. It
// alone decides which moment Timer shows and which competition and progress texts are used.
void Events_TabItem::Init(const Ref<CalendarItemData>& item, LadderTimeKind timeKind) {
  _item = item;
  _ladderId = item ? item->LadderId : nullptr;
  _timeKind = timeKind;
  MakeBindReadyAndRebindAll();
}

std::string Events_TabItem::EventName() const {
  return _ladderId && _ladderId->DescriptorId ? Term(std::string(EnumName(_ladderId->DescriptorId->GoalKind)) + "_Name")
                                              : std::string();
}

std::string Events_TabItem::EventType() const {
  return _ladderId && _ladderId->DescriptorId
             ? Term(std::string(EnumName(_ladderId->DescriptorId->ParticipantKind)) + "_Name")
             : std::string();
}

IconPreloader::Sprite Events_TabItem::EventIcon() const {
  if (!_ladderId || !_ladderId->DescriptorId) return nullptr;
  return WidgetServices::Icons().LoadExternalSprite(
      EventsText::UnderscoreForm(EnumName(_ladderId->DescriptorId->GoalKind)));
}

std::string Events_TabItem::Timer() const {
  if (!_item) return {};
  switch (_timeKind) {
    // An upcoming ladder counts down to its start and an active one to its finish. An ended one
    // has nothing left to count, so it shows the clock time of its finish in the player's time
    // zone. The qualified name is needed because the member Timer hides the helper.
    case LadderTimeKind::UpcomingLadder: return orbisk::Timer(_item->StartTimeUtcTicks, State());
    case LadderTimeKind::ActiveLadder: return EventsText::TimeToFinish(*_item, State());
    default: return DataFormatEx::ToHourMinutString(CalendarItemDataEx::FinishTime(*_item), State().TimeZone());
  }
}

// The key is the time kind's enum name with a suffix, such as "ActiveLadder_Desc"; the list's
// category headers build theirs the same way with "_Category".
std::string Events_TabItem::CompetitionText() const { return Term(std::string(EnumName(_timeKind)) + "_Desc"); }
std::string Events_TabItem::ProgressText() const { return Term(std::string(EnumName(_timeKind)) + "_Name"); }

std::int32_t Events_TabItem::TaskType() const {
  return _ladderId && _ladderId->DescriptorId ? static_cast<std::int32_t>(_ladderId->DescriptorId->ParticipantKind) : 0;
}

void Events_TabItem::ShowDetailClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_ladderId) return;
  // The window opens only from the reply, so a click shows nothing until the server answers, and
  // nothing at all when the reply has no ladder info. The callback captures nothing from the card.
  rpc->GetMyLadderLeague(_ladderId)->Then(Existence(), [](const Ref<MyLadderLeagueInfo>& reply) {
    if (reply && reply->LadderInfo) Events_TaskInfoTab::Open(reply);
  });
}

// ---- Events_Tab

void Events_Tab::Describe(engine::Members<Events_Tab>& members) {
  members.Base<AnItemsTab>()
      .Field("_boostItemTemplate", &Events_Tab::_boostItemTemplate)
      .Field("_ladderItemTemplate", &Events_Tab::_ladderItemTemplate)
      .Field("_categoryTemplate", &Events_Tab::_categoryTemplate)
      .Field("_shieldItem", &Events_Tab::_shieldItem)
      .Field("_shieldPlaceholder", &Events_Tab::_shieldPlaceholder)
      .Property("ShadowColor", &Events_Tab::ShadowColor)
      .Property("IsEmpty", &Events_Tab::IsEmpty);
}

// The alpha is 1 - p^(h/100), with p the scroll position and h the container's height. At p = 1 it
// is 0; at p = 0.5 with a height of 200 it is 1 - 0.25 = 0.75. A taller list therefore darkens
// sooner for the same p. Without a scroll view or a container the shadow stays clear.
engine::Color Events_Tab::ShadowColor() const {
  float p = 1;
  float h = 0;
  // The clamp keeps the alpha between 0 and 1 if the position overshoots. A negative base with a
  // fractional exponent would make pow return NaN.
  if (_scrollView) p = std::clamp(_scrollView->VerticalNormalizedPosition(), 0.0f, 1.0f);
  if (_itemsContainer) h = _itemsContainer->Transform().LocalRect().height;
  return engine::Color{1, 1, 1, 1 - std::pow(p, h * 0.01f)};
}

bool Events_Tab::ShowsShield() const { return _shieldItem && _shieldItem->Object().ActiveSelf(); }

void Events_Tab::ActivateCore(const std::any&) {
  // A calendar change replaces the cards but leaves the scroll position unreset, unlike a forward
  // opening of the tab.
  State().EventsCalendar().ListenEventsCalendarChanged(Activation(), [this] {
    Rebuild();
    MakeBindReadyAndRebindAll();
  });
  if (_scrollView) {
    // The colour is computed on demand, so each scroll must announce it. The string has to match
    // the property name given in Describe.
    _scrollView->onValueChanged.AddListener(Activation(),
                                            [this](const Vector2&) { RaisePropertyChanged("ShadowColor"); });
  }
  Rebuild();
  // Comes after Rebuild so that the reset applies to the new list. When the history isn't moving
  // forward, no reset is made.
  if (HistoryMovingForward()) ResetScrollPosition(true);
  MakeBindReadyAndRebindAll();
}

// Safe to repeat, since it first undoes the previous result: the shield is hidden, the container
// cleared and the count set to zero. The order on screen is events, then active, upcoming and
// ended ladders.
void Events_Tab::Rebuild() {
  // The shield is one lasting object that is switched on and off, not a spawned card, so clearing
  // the container doesn't deal with it.
  if (_shieldItem) _shieldItem->Object().SetActive(false);
  if (_shieldPlaceholder) _shieldPlaceholder->SetActive(false);
  if (_itemsContainer) {
    AnItemsPanel::ClearContainer(_itemsContainer);
    AnItemsPanel::PinToTop(_itemsContainer);
  }
  // Counts event and ladder cards that were really spawned. Category headers and the shield are
  // left out; ShowsShield answers for the latter.
  _cards = 0;
  const auto& calendar = State().EventsCalendar();
  if (const auto shield = calendar.GetShieldEvent(); shield && _shieldItem) {
    _shieldItem->Object().SetActive(true);
    if (_shieldPlaceholder) _shieldPlaceholder->SetActive(true);
    _shieldItem->Init(shield);
  }
  // The shield is handled above this check, so it still shows when there is no container for the
  // cards.
  if (!_itemsContainer) return;
  if (const auto events = calendar.GetEvents(); events && _boostItemTemplate) {
    for (const auto& event : *events) {
      if (auto card = AnItemsPanel::SpawnWidget(_itemsContainer, _boostItemTemplate, true)) {
        card->Init(event);
        ++_cards;
      }
    }
  }
  for (const auto kind : {LadderTimeKind::ActiveLadder, LadderTimeKind::UpcomingLadder, LadderTimeKind::EndedLadder}) {
    const auto ladders = calendar.GetLadders(kind);
    // Skipping an empty kind here, before the header is spawned, keeps a category title from
    // standing over no ladders.
    if (!ladders || ladders->empty()) continue;
    if (_categoryTemplate) {
      if (auto header = AnItemsPanel::SpawnWidget(_itemsContainer, _categoryTemplate, true)) {
        header->SetValue("Name", Term(std::string(EnumName(kind)) + "_Category"));
        header->MakeBindReadyAndRebindAll();
      }
    }
    if (!_ladderItemTemplate) continue;
    for (const auto& ladder : *ladders) {
      if (auto card = AnItemsPanel::SpawnWidget(_itemsContainer, _ladderItemTemplate, true)) {
        card->Init(ladder, kind);
        ++_cards;
      }
    }
  }
}

// ---- EventInfoPopupContent

void EventInfoPopupContent::Describe(engine::Members<EventInfoPopupContent>& members) {
  members.Base<PopupContent>()
      .Property("EventInfoSprite", &EventInfoPopupContent::EventInfoSprite)
      .Property("EventInfoTitle", &EventInfoPopupContent::EventInfoTitle)
      .Property("EventInfoDescription", &EventInfoPopupContent::EventInfoDescription)
      .Property("EventInfoDescriptionShort", &EventInfoPopupContent::EventInfoDescriptionShort)
      .Property("EventInfoTimer", &EventInfoPopupContent::EventInfoTimer);
}

void EventInfoPopupContent::Open(const std::any& data) {
  // The pointer form of any_cast gives null on a mismatch instead of throwing. The data must hold
  // exactly a Ref<CalendarItemData>; anything else, or a null one, returns before the popup's
  // state is touched.
  const auto* item = std::any_cast<Ref<CalendarItemData>>(&data);
  if (!item || !*item) return;
  _item = *item;
  _sprite = EventsText::EventSprite(*_item);
  // The default case sets none of these, so without clearing them a second opening could show the
  // previous event's texts.
  _title.clear();
  _description.clear();
  _descriptionShort.clear();
  switch (_item->Kind) {
    case CalendarEventKind::AllianceHallCycle: {
      const std::string state = HallState(*_item);
      // titleText receives a term key, whereas the underscored fields receive the text already
      // looked up.
      titleText = "AHEvent_Name";
      _title = Term(Format("AH{0}Event_Name", state));
      _description = Term(Format("AH{0}Event_DescFull", state));
      _descriptionShort = Term(Format("AH{0}Event_Desc", state));
      break;
    }
    case CalendarEventKind::Monsters:
      titleText = "Invaders_Name";
      _title = Term("MonsterEventDesc");
      _description = Term("MonsterEventDescFull");
      _descriptionShort = Term("MonsterEventDescShort");
      break;
    case CalendarEventKind::KingdomEvent: {
      const std::string kind = BoostKindName(*_item);
      // Integer division drops the last digit: a Value of 250 gives 25, and so does 255. Without a
      // boost the texts show 0.
      const std::uint64_t percent = _item->KingdomEventDerscriptor && _item->KingdomEventDerscriptor->Boost
                                        ? _item->KingdomEventDerscriptor->Boost->Value / 10
                                        : 0;
      titleText = "bonus_info";
      _title = Format(Term(kind + "Event_Desc"), std::to_string(percent));
      _description = Format(Term(kind + "_Desc1"), std::to_string(percent));
      _descriptionShort = Term("BoostEventDescShort");
      break;
    }
    default: titleText = "News_Title"; break;
  }
  // Runs once all the fields are set, so the bindings read the new event's texts before the base
  // class opens the popup.
  MakeBindReadyAndRebindAll();
  PopupContent::Open(data);
}

std::string EventInfoPopupContent::EventInfoTimer() const {
  return _item ? EventsText::TimeToFinish(*_item, State()) : std::string();
}

}  // namespace orbisk

// These stand outside the namespace, so the names are qualified. A component added to this code
// needs its own line here.
ORBISK_REGISTER_COMPONENT(orbisk::Events_TabBoostItem)
ORBISK_REGISTER_COMPONENT(orbisk::Events_TabItem)
ORBISK_REGISTER_COMPONENT(orbisk::Events_Tab)
ORBISK_REGISTER_COMPONENT(orbisk::EventInfoPopupContent)
