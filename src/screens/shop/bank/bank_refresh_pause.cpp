/*
 * Works out from the clock whether a refresh may be asked for, and keeps the last answer so that
 * only a change of it calls back.
 */
#include "screens/shop/bank/bank_refresh_pause.h"

#include "core/time_between.h"
#include "core/time_span.h"
#include "model/format/data_format_ex.h"

namespace orbisk {

bool BankRefreshPause::IsEnabled(LocalTicks now, const std::function<void()>& changed) {
  if (!_isRefreshEnabled && now > _nextRefreshEnabledTime) {
    // Set before the callback, so that a read made from inside it finds the new state and raises
    // nothing more.
    _isRefreshEnabled = true;
    if (changed) changed();
  }
  if (!_isRefreshEnabled) return false;
  // Start lowers the flag itself, so this is met only when the clock steps back to before the
  // pause's end.
  if (now < _nextRefreshEnabledTime) {
    _isRefreshEnabled = false;
    if (changed) changed();
  }
  return _isRefreshEnabled;
}

RichText BankRefreshPause::Hint(LocalTicks now, const std::function<void()>& changed) {
  if (IsEnabled(now, changed)) return RichText::Term("OffersRefresh_Hint");
  return RichText::Term("OffersRefreshDisabled_Hint") +
         RichText::Format(" <color=#f1e2b4ff>{0}</color>", TimeLeft(_nextRefreshEnabledTime, now));
}

std::string BankRefreshPause::TimeLeft(LocalTicks end, LocalTicks now) {
  if (end.Ticks() <= now.Ticks()) return DataFormatEx::ToTimeString(std::int64_t{0}, false);
  const std::int64_t left = TimeLeftUntil(end.Ticks(), now.Ticks()).Ticks();
  // A started second counts whole: 9.2 s left gives 9 + 1 = 10, exactly 9 s gives 9.
  return DataFormatEx::ToTimeString(left / kTicksPerSecond + (left % kTicksPerSecond != 0 ? 1 : 0), false);
}

}  // namespace orbisk
