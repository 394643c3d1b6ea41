#include "screens/shop/bank/bank_refresh_pause.h"

#include "model/format/data_format_ex.h"

namespace orbisk {

bool BankRefreshPause::IsEnabled(LocalTicks now, const std::function<void()>& changed) {
  if (!_isRefreshEnabled && now > _nextRefreshEnabledTime) {
    _isRefreshEnabled = true;
    if (changed) changed();
  }
  if (!_isRefreshEnabled) return false;
  if (now < _nextRefreshEnabledTime) {
    _isRefreshEnabled = false;
    if (changed) changed();
  }
  return _isRefreshEnabled;
}

RichText BankRefreshPause::Hint(LocalTicks now, const std::function<void()>& changed) {
  if (IsEnabled(now, changed)) return RichText::Term("OffersRefresh_Hint");
  return RichText::Term("OffersRefreshDisabled_Hint") +
         RichText::Format(" <color=#f1e2b4ff>{0}</color>",
                          DataFormatEx::ToLocalTimeString(_nextRefreshEnabledTime, now));
}

}  // namespace orbisk
