// RateAppContent: the prompt to rate the game after a moment of success: five stars to choose, then the rating (five
// stars go to the store page, fewer to a help-desk ticket), later, or never again. The answers reach the program's
// rate service, which keeps them.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "services/support/rate_app_service.h"
#include "ui/popup_content.h"

namespace orbisk {

class RateAppContent : public PopupContent {
 public:
  static void Describe(engine::Members<RateAppContent>& members);

  std::string Message() const;
  bool Star(std::size_t index) const noexcept { return index < stars.size() && stars[index]; }
  bool isActiveRateButton() const noexcept { return amountStar > 0; }
  RateMessageType MessageType() const noexcept { return currentMessageType; }
  std::int32_t Stars() const noexcept { return amountStar; }

  void ClickOnStar(std::int32_t index);
  // The tap of star `index` (0 to 4), for the star's button.
  std::function<void()> StarClick(const std::string& index);
  void Rate();
  void Late();
  void CloseForever();

 protected:
  void Show(const std::any& data) override;

 private:
  void Answer(RateAppService::Answer answer);

  std::array<bool, 5> stars{};
  std::int32_t amountStar = 0;
  RateMessageType currentMessageType = RateMessageType::Building;
};

}  // namespace orbisk
