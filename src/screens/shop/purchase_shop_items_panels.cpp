// The panels above the cards: the hero's experience and energy, the VIP status, and the timer that the cards speed
// up.
#include "screens/shop/purchase_shop_items_tab.h"

#include <algorithm>
#include <string>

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

LocalTicks Now() { return Game::HasTimeSource() ? Game::TimeSource().Now() : LocalTicks(0); }

std::string Grouped(uint64_t number) { return DataFormatEx::ToCommaString(number); }

}  // namespace

std::string Self::XpCurrentLevel() const {
  return Game::HasState() && Game::State().Hero().HeroInfo() ? std::to_string(Game::State().Hero().HeroInfo()->Level)
                                                             : "";
}

std::string Self::XpNextLevel() const {
  return Game::HasState() && Game::State().Hero().HeroInfo()
             ? std::to_string(Game::State().Hero().HeroInfo()->Level + 1)
             : "";
}

std::string Self::XpPoints() const {
  if (!Game::HasState()) return {};
  const auto& inventory = Game::State().Inventory();
  const auto needed = static_cast<int64_t>(inventory.XpToNextLevel());
  return Grouped(inventory.XpOnLevel()) + "/" + (needed == -1 ? "-" : Grouped(static_cast<uint64_t>(needed)));
}

float Self::XpProgress() const {
  if (!Game::HasState()) return 0;
  const auto& inventory = Game::State().Inventory();
  const auto needed = inventory.XpToNextLevel();
  return needed == 0 || static_cast<int64_t>(needed) == -1
             ? 1.0f
             : static_cast<float>(inventory.XpOnLevel()) / static_cast<float>(needed);
}

std::string Self::EnergyPoints() const {
  if (!Game::HasState()) return {};
  const auto& state = Game::State();
  return Grouped(state.Inventory().Get("Energy")) + "/" +
         Grouped(state.BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue));
}

float Self::EnergyProgress() const {
  if (!Game::HasState()) return 0;
  const auto max = Game::State().BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue);
  return max == 0 ? 0 : static_cast<float>(Game::State().Inventory().Get("Energy")) / static_cast<float>(max);
}

bool Self::IsInVipStatus() const { return Game::HasState() && Game::State().VipStatusManager().VipStatusIsActive(); }

namespace {

uint32_t VipLevel() {
  const auto& status = Game::State().VipStatusManager().GetState();
  return status ? status->VipLevel : 0;
}

uint32_t NextVipLevel() { return std::min(VipLevel() + 1, Game::Data().GetMaxVipLevel()); }

uint64_t NextVipPoints() {
  const auto next = NextVipLevel();
  return next == 0 ? 0 : Game::Data().GetVipDescriptorByLevel(next)->Points;
}

}  // namespace

std::string Self::VipCurrentLevel() const { return Game::HasState() ? std::to_string(VipLevel()) : ""; }

std::string Self::VipNextLevel() const {
  return Game::HasState() && Game::HasData() ? std::to_string(NextVipLevel()) : "";
}

std::string Self::VipPoints() const {
  if (!Game::HasState() || !Game::HasData()) return {};
  return Grouped(Game::State().VipStatusManager().VipPoints()) + "/" + Grouped(NextVipPoints());
}

float Self::VipPointsProgress() const {
  if (!Game::HasState() || !Game::HasData()) return 0;
  const auto next = NextVipPoints();
  return next == 0 ? 1.0f : static_cast<float>(Game::State().VipStatusManager().VipPoints()) / static_cast<float>(next);
}

std::string Self::VipStatusTimer() const {
  if (!Game::HasState()) return {};
  const auto& status = Game::State().VipStatusManager().GetState();
  const auto timer = status && status->VipTimer ? Game::Timers().GetTimerInfo(*status->VipTimer) : nullptr;
  if (!timer) return {};
  return LocalizationTerms::Get("PurchaseShop_VipTime") + ": " +
         DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Now()));
}

std::string Self::VipPointsLeft() const {
  if (!Game::HasState() || !Game::HasData()) return {};
  const auto points = Game::State().VipStatusManager().VipPoints();
  const auto next = NextVipPoints();
  const std::string left[] = {Grouped(next > points ? next - points : 0)};
  return FormatComposite(LocalizationTerms::Get("PurchaseShop_VipPointsLeft"), left);
}

const Ref<TimerInfo> Self::ServedTimer() const {
  return _timer && Game::HasState() ? Game::Timers().GetTimerInfo(*_timer) : nullptr;
}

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

}  // namespace orbisk
