// BankOfferEx and CalendarItemDataEx: the title of a bank offer by its bundle kind, and when a calendar item ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/messages.h"

namespace orbisk {

namespace BankOfferEx {

// None for an undefined bundle kind; ArgumentOutOfRangeError for an undeclared one.
std::optional<std::string> GetLocalizedTitle(const BankOffer& offer);

}  // namespace BankOfferEx

namespace CalendarItemDataEx {

inline std::int64_t FinishTime(const CalendarItemData& item) { return item.StartTimeUtcTicks + item.DurationTicks; }

}  // namespace CalendarItemDataEx
}  // namespace orbisk
