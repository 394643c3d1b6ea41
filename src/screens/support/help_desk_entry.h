// One entry of the help-desk screens: a ticket of the list, or a message of a conversation, and the help desk's
// time text read into the device's local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace orbisk {

class ITimeZone;
class GenericBindableWidget;

struct HelpDeskEntry {
  // The ticket that a tap on the entry opens; -1 for a message.
  int64_t ticketId = -1;
  // The place in its list, so that two messages of the same text and minute stay two rows.
  size_t order = 0;
  std::string text;
  // Local time; none when the help desk gave none that reads.
  std::optional<DateTime> time;

  // The help desk's time ("2026-12-28T17:00:00Z", with an optional fraction of a second, and "Z" or an offset
  // such as "+03:00") in the zone. None for text of another shape.
  static std::optional<DateTime> LocalTime(std::string_view text, const ITimeZone& zone);

  // Fills a row: "Text", and "Time" (empty without a time).
  void Show(GenericBindableWidget& row) const;

  friend bool operator==(const HelpDeskEntry&, const HelpDeskEntry&) = default;
};

}  // namespace orbisk
