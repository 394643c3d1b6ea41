// BankOfferEx and CalendarItemDataEx: the title of a bank offer by its bundle kind, and when a calendar item ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/time_span.h"
#include "protocol/messages.h"

namespace orbisk {

namespace BankOfferEx {

// None for an undefined bundle kind; ArgumentOutOfRangeError for an undeclared one.
std::optional<std::string> GetLocalizedTitle(const BankOffer& offer);

}  // namespace BankOfferEx

namespace CalendarItemDataEx {

// Saturating at the range's ends: the server's start and length may be anything.
inline std::int64_t FinishTime(const CalendarItemData& item) {
  return TimeSpan::Add(item.StartTimeUtcTicks, item.DurationTicks);
}

}  // namespace CalendarItemDataEx
}  // namespace orbisk
