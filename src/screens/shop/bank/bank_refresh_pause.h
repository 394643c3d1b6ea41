// BankRefreshPause: the bank tabs' 10-second pause after a refresh of the offers (and after the tab is made). The
// availability is worked out as it is read; each change of it calls `changed`, so that the tab raises it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gamedata/local_ticks.h"
#include "model/text/rich_text.h"

namespace orbisk {

class BankRefreshPause {
 public:
  static constexpr std::int64_t kSeconds = 10;

  void Start(LocalTicks now) {
    _nextRefreshEnabledTime = now.AddSeconds(kSeconds);
    _isRefreshEnabled = false;
  }
  // A tab made before the game's clock was set starts its pause at its first showing.
  void StartOnce(LocalTicks now) {
    if (_nextRefreshEnabledTime == LocalTicks{0}) Start(now);
  }
  LocalTicks Next() const noexcept { return _nextRefreshEnabledTime; }

  bool IsEnabled(LocalTicks now, const std::function<void()>& changed);
  // "OffersRefresh_Hint" while a refresh may be asked for, else "OffersRefreshDisabled_Hint" and the time left.
  RichText Hint(LocalTicks now, const std::function<void()>& changed);
  // The time left until `end` in whole seconds rounded up, so that the pause's last second reads "1s" and not an
  // empty time; the hint and the paused button both show it.
  static std::string TimeLeft(LocalTicks end, LocalTicks now);

 private:
  LocalTicks _nextRefreshEnabledTime{0};
  bool _isRefreshEnabled = false;
};

}  // namespace orbisk
