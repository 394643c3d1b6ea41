/*
 * Finds a timer by its id and passes its remaining seconds to the DataFormatEx overloads for plain
 * counts. SecondsLeft serves the three public functions, and its nullopt (no clock or no such
 * timer) is kept apart from 0 seconds.
 */
#include "model/format/timer_format.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/messages/timer_info_ex.h"
#include "model/format/data_format_ex.h"

namespace orbisk::DataFormatEx {
namespace {

std::optional<uint64_t> SecondsLeft(const TimerId& timerId) {
  if (!Game::HasTimeSource()) return std::nullopt;
  const Ref<TimerInfo> timer = Game::Timers().GetTimerInfo(timerId);
  if (!timer) return std::nullopt;
  return TimerInfoEx::SecondsToFinish(*timer, Game::TimeSource().Now());
}

}  // namespace

std::string ToTimerStr(const TimerId& timerId) {
  const auto seconds = SecondsLeft(timerId);
  // A known timer with 0 seconds left still reads as one second here.
  return seconds ? ToTimerStr(*seconds) : std::string();
}

std::string ToTimeString(const TimerId& timerId) {
  const auto seconds = SecondsLeft(timerId);
  return seconds ? ToTimeString(*seconds, false) : std::string();
}

TimeSpan ToTimeSpan(const TimerId& timerId) {
  const auto seconds = SecondsLeft(timerId);
  if (!seconds) return {};
  // Keeps the conversion to ticks within int64_t.
  constexpr uint64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / kTicksPerSecond;
  return TimeSpan::FromSeconds(static_cast<int64_t>(std::min(*seconds, kMaxSeconds)));
}

}  // namespace orbisk::DataFormatEx
