/*
 * Follows the running build timer once a second and derives from its time left whether a paid or a
 * free speed-up is offered. Open picks up the timer; Show then starts a listener and the refresh
 * routine, both bound to the current showing. The popup closes when the timer is gone or finished,
 * or when the server accepts the free finish. The research popup has no timer of its own and only
 * leads on to the active research.
 */
#include "screens/city/upgrading_in_process_content.h"

#include "core/text_format.h"
#include "engine/scene/routine.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/city/general_info_tab.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void UpgradingInProcessContent::Describe(engine::Members<UpgradingInProcessContent>& members) {
  members.Base<PopupContent>()
      .Property("CurrentState", &UpgradingInProcessContent::CurrentState)
      .Property("TimerValue", &UpgradingInProcessContent::TimerValue)
      .Action("TitleText", &UpgradingInProcessContent::TitleText)
      .Action("OnBoostClick_ShowTimeBoostShop", &UpgradingInProcessContent::OnBoostClick_ShowTimeBoostShop)
      .Action("OnBoostFreeClick", &UpgradingInProcessContent::OnBoostFreeClick);
}

Ref<TimerInfo> UpgradingInProcessContent::FindBuildTimer() const {
  return Game::Timers().GetTimerInfo(TimerKind::BuildTimer);
}

void UpgradingInProcessContent::Open(const std::any& data) {
  // Looked up before the base class opens, so the timer and the state are in place once it takes
  // over.
  _currentTimer = FindBuildTimer();
  if (_currentTimer) _processState = ProcessState::Boost;
  PopupContent::Open(data);
}

void UpgradingInProcessContent::Show(const std::any& data) {
  MakeBindReadyAndRebindAll();
  Game::Timers().ListenTimerChange(Showing(), [this](const TimerId& id, TimerManager::TimerAction action) {
    // The listener is called with the id of whichever timer changed, so the ids are compared by
    // value and only the end of the build shown here closes the popup.
    if (action == TimerManager::TimerAction::Finished && _currentTimer && _currentTimer->Id &&
        _currentTimer->Id->Id.Value() == id.Id.Value())
      CloseSelf();
  });
  PopupContent::Show(data);
  StartRoutine(Refresh(), Showing());
}

// The time left is read again every second, which moves the state on as well.
engine::Routine UpgradingInProcessContent::Refresh() {
  while (true) {
    // Comes before the notification, so that TimerValue is read from the timer just fetched.
    Tick();
    RaisePropertyChanged("TimerValue");
    co_await engine::WaitRealSeconds{1.0};
  }
}

void UpgradingInProcessContent::SetState(ProcessState state) {
  // Tick calls this each second; without the early return the whole popup would rebind every time
  // instead of only when the offer changes.
  if (state == _processState) return;
  _processState = state;
  RebindAll();
}

// Fetches the timer anew each time, so a changed finish time, as after a boost, is picked up at
// the next tick.
void UpgradingInProcessContent::Tick() {
  _currentTimer = FindBuildTimer();
  if (!_currentTimer) {
    // Written directly and not through SetState, as a popup about to close needs no rebind.
    _processState = ProcessState::Finished;
    CloseSelf();
    return;
  }
  const auto left = TimerInfoEx::SecondsToFinish(*_currentTimer, Game::TimeSource().Now());
  const auto window = Game::State().BoostsBag().GetCurrentValue(BoostKind::FreeTimerValue);
  // The window is compared in seconds and its edge is excluded: with a window of 300, a build with
  // 300 left still offers the shop, and one with 299 left can be finished for free.
  if (left < window) {
    SetState(ProcessState::BoostForFree);
    if (left == 0) CloseSelf();
  } else {
    SetState(ProcessState::Boost);
  }
}

std::string UpgradingInProcessContent::TimerValue() const {
  if (!_currentTimer) return {};
  return DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*_currentTimer, Game::TimeSource().Now()));
}

// Keeps the last text it built, so the header does not go blank when the timer or its cell is
// already gone. A building at level 4 is announced with level 5, while a demolition shows no name
// or level.
std::string UpgradingInProcessContent::TitleText(const std::string& localeId) {
  if (!_currentTimer || !_currentTimer->Id) return _headerText;
  const auto cell = Game::State().City().GetCellWithTimer(_currentTimer->Id);
  if (!cell || !cell->Building) return _headerText;
  if (cell->State == BuildingCellState::Deconstructing) {
    _headerText = LocalizationTerms::Get("BuildingDeconstruction");
  } else {
    _headerText = Format(LocalizationTerms::Get(localeId),
                         LocalizationExt::GetLocalizedName(cell->Building->BuildingType), cell->Building->Level + 1);
  }
  return _headerText;
}

void UpgradingInProcessContent::OnBoostClick_ShowTimeBoostShop() {
  if (!AcceptsInput() || !_currentTimer || !_currentTimer->Id) return;
  OpenItemShop(*_currentTimer->Id);
  Analytics::LogOpenShop("PurchaseShopItems", "UpgradingInProcessContent");
}

void UpgradingInProcessContent::OnBoostFreeClick() {
  if (!AcceptsInput() || !_currentTimer || !_currentTimer->Id) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // The popup closes only on a positive answer; after a refusal it stays open and the ticks go on.
  rpc->FreeBoostTimer(_currentTimer->Id)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) CloseSelf();
  });
}

void ResearchInProcessContent::Describe(engine::Members<ResearchInProcessContent>& members) {
  members.Base<PopupContent>().Action("OnGoToProcessClick", &ResearchInProcessContent::OnGoToProcessClick);
}

void ResearchInProcessContent::Show(const std::any& data) {
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void ResearchInProcessContent::OnGoToProcessClick() {
  if (!AcceptsInput()) return;
  CloseSelf();
  const auto& active = Game::State().ResearchLab().ActiveResearch();
  // The research may have ended while the popup was open; the click then only closes it.
  if (active && active->Research) GeneralInfoTab::Open(active->Research->ResearchId.Value(), -1);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UpgradingInProcessContent)
ORBISK_REGISTER_COMPONENT(orbisk::ResearchInProcessContent)
