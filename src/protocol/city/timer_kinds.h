// Which kinds of server timers the player may speed up: with items or the free speed-up request (Boostable), and
// which of those the free speed-up offer considers (FreeBoostable).
#pragma once

#include <array>

#include "protocol/messages.h"

namespace orbisk::TimerKinds {

inline constexpr std::array<TimerKind, 9> BoostableTimers = {
    TimerKind::BuildTimer, TimerKind::TrainTimer,      TimerKind::ResearchTimer,
    TimerKind::MarchTimer, TimerKind::CraftTimer,      TimerKind::HealTimer,
    TimerKind::FuseTimer,  TimerKind::DailyQuestTimer, TimerKind::BeastsTrainTimer,
};
inline constexpr std::array<TimerKind, 5> FreeBoostableTimers = {
    TimerKind::BuildTimer, TimerKind::ResearchTimer, TimerKind::CraftTimer, TimerKind::HealTimer, TimerKind::FuseTimer,
};

constexpr bool IsBoostable(TimerKind kind) noexcept {
  for (const auto boostable : BoostableTimers) {
    if (boostable == kind) return true;
  }
  return false;
}

constexpr bool IsFreeBoostable(TimerKind kind) noexcept {
  for (const auto boostable : FreeBoostableTimers) {
    if (boostable == kind) return true;
  }
  return false;
}

}  // namespace orbisk::TimerKinds
