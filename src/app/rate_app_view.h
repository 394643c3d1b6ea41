// The rate prompt's way to the screens: the prompt itself, the store page through the desktop's opener, and the
// help desk's ticket tab for a rating below five stars.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "services/support/rate_app_service.h"

namespace orbisk {

class RateAppView final : public IRateAppView {
 public:
  void OpenRatePrompt(RateMessageType type) override;
  void OpenStorePage(const std::string& url) override;
  void OpenRateTicket(int32_t stars) override;
};

}  // namespace orbisk
