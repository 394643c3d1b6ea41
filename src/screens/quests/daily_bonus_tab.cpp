/*
 * Draws the check-in calendar and takes the day's check-in. The tab fetches the calendar from the
 * chest manager, hands it to the day tiles, marks the tile of the current day and chooses it,
 * which fills the list of rewards. A tap on a tile goes up to the tab, which moves the frame and
 * lists that day's rewards instead, and a tap on a reward card opens a hint. When the manager
 * reports a change, the whole calendar is shown again from the start. Tiles and tab read the same
 * calendar object, so it has to be handed to the tiles before anything is marked.
 */
#include "screens/quests/daily_bonus_tab.h"

#include <cstddef>
#include <string>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_terms.h"
#include "state/client_chest_manager.h"
#include "state/daily_bonus_loot.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_hint.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

constexpr std::int32_t kDaysInWeek = 7;

// Days count from 1, so 0 and 8 are both outside. The callers rely on this check before they turn
// a day into an index or choose it.
bool InWeek(std::int32_t day) { return day >= 1 && day <= kDaysInWeek; }

// Does nothing when either object is missing, so callers need not check their handles first. The
// position is set after the parent because it is local to that parent.
void Place(const engine::Handle<engine::SceneObject>& object, const engine::Handle<engine::SceneObject>& parent,
           float y) {
  if (!object || !parent) return;
  object->SetParent(parent);
  object->Transform().SetLocalPosition({0, y, 0});
}

}  // namespace

// ---- A day's tile.

void DailyBonusItem::Describe(engine::Members<DailyBonusItem>& members) {
  members.Property("_dayIndex", &DailyBonusItem::_dayIndex)
      .Property("_initialLightingEuler", &DailyBonusItem::_initialLightingEuler)
      .ForCode()
      .Property("DayIndex", &DailyBonusItem::DayIndex)
      .ForCode()
      .Property("DayText", &DailyBonusItem::DayText)
      .Property("IsDayClaimed", &DailyBonusItem::IsDayClaimed)
      .Property("DailyIcon", &DailyBonusItem::DailyIcon)
      .Property("IconColor", &DailyBonusItem::IconColor)
      .ForCode()
      .Property("LightingRotation", &DailyBonusItem::LightingRotation)
      .ForCode()
      .Action("Choose", &DailyBonusItem::Choose);
}

// The tile does not hold its tab but looks for it among its parents, so a tile placed outside a
// DailyBonusTab ignores the tap.
void DailyBonusItem::Choose() {
  if (auto tab = GetComponentInParent<DailyBonusTab>()) tab->ChooseAnotherDay(engine::HandleOf(*this));
}

void DailyBonusItem::Init(const Ref<DailyBonusesData>& data) {
  _dailyBonusesData = data;
  MakeBindReadyAndRebindAll();
}

std::string DailyBonusItem::DayText() const { return Format(LocalizationTerms::Get("DailyBonus_Day"), _dayIndex); }

IconPreloader::Sprite DailyBonusItem::DailyIcon() const {
  if (!Game::HasData()) return nullptr;
  const auto loot =
      _dailyBonusesData ? DailyBonusLoot(Game::Data(), _dayIndex, _dailyBonusesData->CurrentWeek) : nullptr;
  // The first slot alone gives the tile its picture. If that slot is null there is no picture,
  // even when later slots are filled.
  if (!loot || loot->Slots.empty() || !loot->Slots.front()) return nullptr;
  return WidgetServices::Icons().LoadIcon(ItemId(loot->Slots.front()->InventoryItemId));
}

engine::Color DailyBonusItem::IconColor() const {
  // Days still to come are dimmed. With CurrentDay 3, tiles 4 to 7 are drawn at 0.75 and tiles 1
  // to 3 in full colour; without a calendar no tile is dimmed.
  if (_dailyBonusesData && _dailyBonusesData->CurrentDay < _dayIndex) return {0.75f, 0.75f, 0.75f, 1};
  return {1, 1, 1, 1};
}

engine::Quaternion DailyBonusItem::LightingRotation() const {
  Vector3 euler = _initialLightingEuler;
  // The light is turned by 60 degrees on the last day of the week, on whichever tile asks. The
  // turn is made on a copy, so repeated binding does not add up.
  if (_dailyBonusesData && _dailyBonusesData->CurrentDay == kDaysInWeek) euler.z -= 60;
  return engine::Quaternion::Euler(euler);
}

// ---- The tab.

void DailyBonusTab::Describe(engine::Members<DailyBonusTab>& members) {
  members.Base<Tab>()
      .Field("_rewardTemplate", &DailyBonusTab::_rewardTemplate)
      .Field("_hintTemplate", &DailyBonusTab::_hintTemplate)
      .Field("_rewardsContainer", &DailyBonusTab::_rewardsContainer)
      .Field("_currentDayActive", &DailyBonusTab::_currentDayActive)
      .Field("_chosenDayFrame", &DailyBonusTab::_chosenDayFrame)
      .Field("_claimButton", &DailyBonusTab::_claimButton)
      .Property("_dailyButtonPositionYShift", &DailyBonusTab::_dailyButtonPositionYShift)
      .Field("_dayObjects", &DailyBonusTab::_dayObjects)
      .Property("RewardTitle", &DailyBonusTab::RewardTitle)
      .Property("SelectedDayInWeek",
                [](const DailyBonusTab& self) { return static_cast<std::int32_t>(self.SelectedDayInWeek()); })
      .ForCode()
      .Property("SelectedDay", &DailyBonusTab::SelectedDay)
      .ForCode()
      .Action("CheckInAndClaim", &DailyBonusTab::CheckInAndClaim);
}

void DailyBonusTab::Open() { WidgetServices::OpenTab(WindowId::DailyBonus, 0, {}); }

std::string DailyBonusTab::RewardTitle() const {
  return Format(LocalizationTerms::Get("DailyBonusRewardTitle"), _selectedDay);
}

// With CurrentDay 3, day 2 is Past and day 4 is Future. Day 3 is Present while the check-in is
// open and PresentAndClaimed once it is not. A missing calendar counts as day 0.
DailyBonusTab::DailyBonusSelectedDayInWeek DailyBonusTab::SelectedDayInWeek() const {
  const std::int32_t current = _dailyBonusData ? _dailyBonusData->CurrentDay : 0;
  if (_selectedDay < current) return DailyBonusSelectedDayInWeek::Past;
  if (_selectedDay > current) return DailyBonusSelectedDayInWeek::Future;
  return _dailyBonusData && _dailyBonusData->CanCheckInToday ? DailyBonusSelectedDayInWeek::Present
                                                             : DailyBonusSelectedDayInWeek::PresentAndClaimed;
}

engine::Handle<DailyBonusItem> DailyBonusTab::CurrentDayTile() const {
  if (!_dailyBonusData || !InWeek(_dailyBonusData->CurrentDay)) return {};
  // Day 3 is found at index 2, so _dayObjects must list the tiles in the order of their days.
  // ChooseAnotherDay reads the day from the tile itself, and the two have to agree.
  const auto index = static_cast<std::size_t>(_dailyBonusData->CurrentDay - 1);
  return index < _dayObjects.size() ? _dayObjects[index] : engine::Handle<DailyBonusItem>{};
}

void DailyBonusTab::ActivateCore(const std::any&) {
  // The listener is set before the calendar is asked for, so that its arrival is not missed.
  State().ChestManager().ListenDailyBonusChange(Activation(), [this] { ShowCalendar(); });
  ShowCalendar();
  // A calendar the start-up has not fetched yet is asked for; its arrival shows it.
  if (!State().ChestManager().DailyBonusesData()) State().ChestManager().UpdateDailyBonusData(false);
}

void DailyBonusTab::ShowCalendar() {
  _dailyBonusData = State().ChestManager().DailyBonusesData();
  for (const auto& tile : _dayObjects)
    if (tile) tile->Init(_dailyBonusData);
  if (const auto current = CurrentDayTile()) {
    SetCurrentDayUI(engine::HandleOf(current->Object()));
    // Each showing goes back to the current day, so a calendar change drops the day the player had
    // chosen.
    ChooseAnotherDay(current);
  } else {
    // Nothing to mark: the markers and the button stay hidden and no reward is listed.
    for (const auto& marker : {_currentDayActive, _chosenDayFrame, _claimButton})
      if (marker) marker->SetActive(false);
    AnItemsPanel::ClearContainer(_rewardsContainer);
    _selectedDay = 0;
  }
  MakeBindReadyAndRebindAll();
}

void DailyBonusTab::SetCurrentDayUI(const engine::Handle<engine::SceneObject>& dailyBonusItem) {
  Place(_currentDayActive, dailyBonusItem, 0);
  Place(_claimButton, dailyBonusItem, _dailyButtonPositionYShift);
  if (_currentDayActive) _currentDayActive->SetActive(true);
  // The marker stays on the current day after the check-in, but the button shows only while one
  // can be made.
  if (_claimButton) _claimButton->SetActive(_dailyBonusData && _dailyBonusData->CanCheckInToday);
}

void DailyBonusTab::ChooseAnotherDay(const engine::Handle<DailyBonusItem>& dayObject) {
  if (!dayObject || !InWeek(dayObject->DayIndex())) return;
  _selectedDay = dayObject->DayIndex();
  Place(_chosenDayFrame, engine::HandleOf(dayObject->Object()), 0);
  // Under the tile's name and picture, over its face.
  if (_chosenDayFrame) _chosenDayFrame->SetAsFirstSibling();
  if (_chosenDayFrame) _chosenDayFrame->SetActive(true);
  AnItemsPanel::ClearContainer(_rewardsContainer);
  if (_rewardTemplate) _rewardTemplate->Object().SetActive(false);
  const auto loot = Game::HasData() && _dailyBonusData
                        ? DailyBonusLoot(Game::Data(), _selectedDay, _dailyBonusData->CurrentWeek)
                        : nullptr;
  if (loot && _rewardTemplate)
    for (const auto& slot : loot->Slots) {
      // Empty slots are passed over, so one gap does not stop the cards after it.
      if (!slot) continue;
      auto card = AnItemsPanel::SpawnWidget(_rewardsContainer, _rewardTemplate, false);
      if (!card) continue;
      card->Init(*slot);
      const std::string item = slot->InventoryItemId.Value();
      const auto object = engine::HandleOf(card->Object());
      // The click keeps its own copy of the item id, so the hint does not depend on the slot or
      // the calendar still being there.
      card->AddClick(card->Existence(), [this, item, object] { ShowHint(item, object); });
      card->MakeBindReadyAndRebindAll();
      card->Object().SetActive(true);
    }
  RebindAll();
}

void DailyBonusTab::ShowHint(const std::string& itemId, const engine::Handle<engine::SceneObject>& card) {
  if (!_hintTemplate || !card) return;
  auto hint = engine::SceneCloner::Clone(_hintTemplate->Object(), card);
  if (auto bubble = hint->GetComponent<GenericItemHint>()) bubble->Show(ItemId(itemId), card, 1.0f);
}

void DailyBonusTab::CheckInAndClaim() {
  // Keeps a press from sending a request when there is no calendar or today's check-in is not
  // open.
  if (!_dailyBonusData || !_dailyBonusData->CanCheckInToday) return;
  // The manager shows a refusal; the window does not wait for the reply.
  State().ChestManager().CheckIn();
  AnItemsPanel::ClearContainer(_rewardsContainer);
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager()) manager->Back();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DailyBonusItem)
ORBISK_REGISTER_COMPONENT(orbisk::DailyBonusTab)
