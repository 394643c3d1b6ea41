/*
 * Keeps the chosen stars and the reason for the prompt until the player answers. Show resets the
 * stars, ClickOnStar sets them and tells the bindings, and the three answers meet in Answer, which
 * closes the popup and passes the reason, the star count and the choice to the rate service.
 */
#include "screens/support/rate_app_content.h"

#include <charconv>

#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

void RateAppContent::Describe(engine::Members<RateAppContent>& members) {
  members.Base<PopupContent>()
      .Property("Message", &RateAppContent::Message)
      .Property("isOneStar", [](const RateAppContent& self) { return self.Star(0); })
      .Property("isSecondStar", [](const RateAppContent& self) { return self.Star(1); })
      .Property("isThirdStar", [](const RateAppContent& self) { return self.Star(2); })
      .Property("isFourthStar", [](const RateAppContent& self) { return self.Star(3); })
      .Property("isFifthStar", [](const RateAppContent& self) { return self.Star(4); })
      .Property("isActiveRateButton", &RateAppContent::isActiveRateButton)
      .Action("ClickOnStar", &RateAppContent::ClickOnStar)
      .ForCode()
      .Action("StarClick", &RateAppContent::StarClick)
      .Action("Rate", &RateAppContent::Rate)
      .Action("Late", &RateAppContent::Late)
      .Action("CloseForever", &RateAppContent::CloseForever);
}

std::string RateAppContent::Message() const {
  return LocalizationTerms::Get("RateAppTrigger_" + std::string(RateMessageTypeName(currentMessageType)));
}

void RateAppContent::Show(const std::any& data) {
  stars.fill(false);
  amountStar = 0;
  // Data of another type leaves the reason as it was, at first Building. It must be set before the
  // rebinding below, since Message builds its term from it.
  if (const auto* type = std::any_cast<RateMessageType>(&data)) currentMessageType = *type;
  PopupContent::Show(data);
  MakeBindReadyAndRebindAll();
}

// Lights every star up to the tapped one: index 2 gives amountStar 3 and sets the flags 0, 1 and
// 2. A lower star tapped later takes the rating down again; an index outside 0 to 4 changes
// nothing.
void RateAppContent::ClickOnStar(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(stars.size())) return;
  amountStar = index + 1;
  for (std::size_t i = 0; i < stars.size(); ++i) stars[i] = static_cast<std::int32_t>(i) < amountStar;
  for (const char* name : {"isOneStar", "isSecondStar", "isThirdStar", "isFourthStar", "isFifthStar"})
    RaisePropertyChanged(name);
  RaisePropertyChanged("isActiveRateButton");
}

std::function<void()> RateAppContent::StarClick(const std::string& index) {
  // Text that is not a number leaves -1, which ClickOnStar ignores.
  std::int32_t value = -1;
  std::from_chars(index.data(), index.data() + index.size(), value);
  // The callback can outlive the popup, so it holds a handle and checks it at the tap instead of
  // keeping a bare pointer.
  return [self = engine::HandleOf(*this), value] {
    if (self && self->AcceptsInput()) self->ClickOnStar(value);
  };
}

void RateAppContent::Answer(RateAppService::Answer answer) {
  if (!AcceptsInput()) return;
  // Copied before CloseSelf, so the service gets the values of this showing whatever closing does
  // to the popup.
  const RateMessageType type = currentMessageType;
  const std::int32_t given = amountStar;
  // Closed first: a rating below five opens the ticket's window over where the prompt was.
  CloseSelf();
  // Without a service the popup still closes and the answer goes nowhere.
  if (RateAppService* service = RateAppService::Current()) service->Answered(type, given, answer);
}

void RateAppContent::Rate() {
  // With no star chosen the popup stays open. The other two answers need no star and may pass a
  // count of 0.
  if (amountStar > 0) Answer(RateAppService::Answer::Rate);
}

void RateAppContent::Late() { Answer(RateAppService::Answer::Late); }

void RateAppContent::CloseForever() { Answer(RateAppService::Answer::Close); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::RateAppContent)
