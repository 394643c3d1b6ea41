// The panels above the cards: the hero's experience and energy, the VIP status, and the timer that the cards speed
// up.
#include "screens/shop/purchase_shop_items_tab.h"

#include <algorithm>
#include <string>

#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "state/client_boosts_bag.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/client_vip_status_manager.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

using Self = PurchaseShopItemsTab;

// Without a time source the clock reads tick zero, so the countdown getters below still return a
// value instead of failing.
LocalTicks Now() { return Game::HasTimeSource() ? Game::TimeSource().Now() : LocalTicks(0); }

std::string Grouped(uint64_t number) { return DataFormatEx::ToCommaString(number); }

}  // namespace

std::string Self::XpCurrentLevel() const {
  return State().Hero().HeroInfo() ? std::to_string(State().Hero().HeroInfo()->Level) : "";
}

std::string Self::XpNextLevel() const {
  return State().Hero().HeroInfo() ? std::to_string(State().Hero().HeroInfo()->Level + 1) : "";
}

// The needed amount is cast to signed so that the all-ones unsigned value reads as -1, which means
// there is no next level. With 900 points of 4000 the text joins both numbers; with -1 the right
// side is a dash.
std::string Self::XpPoints() const {
  const auto& inventory = State().Inventory();
  const auto needed = static_cast<int64_t>(inventory.XpToNextLevel());
  return Grouped(inventory.XpOnLevel()) + "/" + (needed == -1 ? "-" : Grouped(static_cast<uint64_t>(needed)));
}

// Both zero and the -1 marker give a full bar, and testing for zero first also keeps the division
// valid. 250 points of 1000 give 0.25.
float Self::XpProgress() const {
  const auto& inventory = State().Inventory();
  const auto needed = inventory.XpToNextLevel();
  return needed == 0 || static_cast<int64_t>(needed) == -1
             ? 1.0f
             : static_cast<float>(inventory.XpOnLevel()) / static_cast<float>(needed);
}

std::string Self::EnergyPoints() const {
  const auto& state = State();
  return Grouped(state.Inventory().Get("Energy")) + "/" +
         Grouped(state.BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue));
}

// A maximum of zero gives an empty bar, where the experience bar would be full. The maximum is a
// boost value, so the same energy can fill a different share once boosts change: 30 of 120 is
// 0.25, 30 of 150 is 0.2.
float Self::EnergyProgress() const {
  const auto max = State().BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue);
  return max == 0 ? 0 : static_cast<float>(State().Inventory().Get("Energy")) / static_cast<float>(max);
}

bool Self::IsInVipStatus() const { return State().VipStatusManager().VipStatusIsActive(); }

namespace {

// A missing status counts as level 0, so the panel can be read before any status exists.
uint32_t VipLevel(PlayerState& state) {
  const auto& status = state.VipStatusManager().GetState();
  return status ? status->VipLevel : 0;
}

// The level stops at the highest one in the game data: with a maximum of 10, level 3 leads to 4
// and level 10 stays at 10. It reads the data unchecked, so callers test HasData first.
uint32_t NextVipLevel(PlayerState& state) { return std::min(VipLevel(state) + 1, Game::Data().GetMaxVipLevel()); }

// Next can be 0 only when the data has no VIP levels, and then no descriptor is looked up.
uint64_t NextVipPoints(PlayerState& state) {
  const auto next = NextVipLevel(state);
  return next == 0 ? 0 : Game::Data().GetVipDescriptorByLevel(next)->Points;
}

}  // namespace

std::string Self::VipCurrentLevel() const { return std::to_string(VipLevel(State())); }

std::string Self::VipNextLevel() const { return Game::HasData() ? std::to_string(NextVipLevel(State())) : ""; }

std::string Self::VipPoints() const {
  if (!Game::HasData()) return {};
  return Grouped(State().VipStatusManager().VipPoints()) + "/" + Grouped(NextVipPoints(State()));
}

float Self::VipPointsProgress() const {
  if (!Game::HasData()) return 0;
  const auto next = NextVipPoints(State());
  return next == 0 ? 1.0f : static_cast<float>(State().VipStatusManager().VipPoints()) / static_cast<float>(next);
}

// Gives an empty text when the status, its timer id or the timer itself is absent, so the label
// disappears together with the countdown.
std::string Self::VipStatusTimer(const std::string& term) const {
  const auto& status = State().VipStatusManager().GetState();
  const auto timer = status && status->VipTimer ? Game::Timers().GetTimerInfo(*status->VipTimer) : nullptr;
  if (!timer) return {};
  return LocalizationTerms::Get(term) + ": " + DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Now()));
}

// The amounts are unsigned, so the comparison comes before the subtraction: 120 points against a
// goal of 100 give 0 and not a huge wrapped number.
std::string Self::GetFormattedVipPointsLeft(const std::string& formatKey) const {
  if (!Game::HasData()) return {};
  const auto points = State().VipStatusManager().VipPoints();
  const auto next = NextVipPoints(State());
  const std::string left[] = {Grouped(next > points ? next - points : 0)};
  return FormatComposite(LocalizationTerms::Get(formatKey), left);
}

// The timer is looked up by its id on each call and not kept, so every caller has to handle null.
const Ref<TimerInfo> Self::ServedTimer() const { return _timer ? Game::Timers().GetTimerInfo(*_timer) : nullptr; }

// The key is built from the enum name, so TrainTimer reads "PurchaseShop_Timer_TrainTimer"; a
// renamed or new kind needs a term to match.
std::string Self::TimerTitle() const {
  const auto timer = ServedTimer();
  return timer ? LocalizationTerms::Get("PurchaseShop_Timer_" + std::string(EnumName(timer->TimerKind))) : "";
}

std::string Self::TimerLeft() const {
  const auto timer = ServedTimer();
  return timer ? DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Now())) : "";
}

float Self::TimerProgress() const {
  const auto timer = ServedTimer();
  return timer ? static_cast<float>(TimerInfoEx::Progress(*timer, Now())) : 0.0f;
}

// The time left and its bar are told again whenever the whole seconds left change, and the stage wakes for the next.
void Self::OnUpdate() {
  const auto timer = ServedTimer();
  if (!timer) return;
  const auto now = Now();
  const std::uint64_t seconds = TimerInfoEx::SecondsToFinish(*timer, now);
  // The shown second is stored only when the change is announced. If binding is held, the
  // difference remains and a later update announces it.
  if (seconds != _shownSeconds && !BindingHeld()) {
    RaisePropertyChanged("TimerLeft");
    RaisePropertyChanged("TimerProgress");
    _shownSeconds = seconds;
  }
  // Asked for even when nothing was announced, since otherwise the countdown would have no wake-up
  // for its next second.
  if (const auto next = TimerInfoEx::SecondsToNextTick(*timer, now)) Stage().WakeIn(*next);
}

}  // namespace orbisk
