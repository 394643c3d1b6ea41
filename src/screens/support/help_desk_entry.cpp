/*
 * Reads the time text from left to right with one position, `at`, which Digits and Skip move
 * forward only when they succeed. The first part that does not fit ends the reading with none.
 * What was read becomes UTC first and local time after that, and Show formats it for the row.
 */
#include "screens/support/help_desk_entry.h"

#include <charconv>

#include "core/time_zone.h"
#include "model/format/data_format_ex.h"
#include "ui/binding/generic_bindable_widget.h"

namespace orbisk {
namespace {

// Reads `width` digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, size_t& at, size_t width) {
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, begin + width, value);
  // The number must fill the whole width: "7:" with width 2 stops after one character and is
  // refused.
  if (error != std::errc() || end != begin + width) return std::nullopt;
  at += width;
  return value;
}

bool Skip(std::string_view text, size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<DateTime> HelpDeskEntry::LocalTime(std::string_view text, const ITimeZone& zone) {
  size_t at = 0;
  const auto year = Digits(text, at, 4);
  if (!year || !Skip(text, at, '-')) return std::nullopt;
  const auto month = Digits(text, at, 2);
  if (!month || !Skip(text, at, '-')) return std::nullopt;
  const auto day = Digits(text, at, 2);
  if (!day || !Skip(text, at, 'T')) return std::nullopt;
  const auto hour = Digits(text, at, 2);
  if (!hour || !Skip(text, at, ':')) return std::nullopt;
  const auto minute = Digits(text, at, 2);
  if (!minute || !Skip(text, at, ':')) return std::nullopt;
  const auto second = Digits(text, at, 2);
  if (!second) return std::nullopt;
  // The fraction is passed over, not rounded: 17:00:00.999 reads as 17:00:00.
  if (Skip(text, at, '.')) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  }
  int64_t offsetMinutes = 0;
  if (!Skip(text, at, 'Z')) {
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const int sign = text[at++] == '-' ? -1 : 1;
    const auto hours = Digits(text, at, 2);
    if (!hours || !Skip(text, at, ':')) return std::nullopt;
    const auto minutes = Digits(text, at, 2);
    if (!minutes) return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
    offsetMinutes = static_cast<int64_t>(sign) * (*hours * 60 + *minutes);
  }
  // Text left over after the zone is refused. Year and month are checked before DaysInMonth is
  // asked, so it gets only a real month; it then refuses a date such as 2026-02-29.
  if (at != text.size() || *month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 59 ||
      *year < 1 || *day > DateTime::DaysInMonth(*year, *month)) {
    return std::nullopt;
  }
  // The offset is how far the written time is ahead of UTC, so it is subtracted: 17:00 at "+03:00"
  // is 14:00 UTC.
  const DateTime utc(DateTime(*year, *month, *day, *hour, *minute, *second).Ticks() - offsetMinutes * kTicksPerMinute);
  return zone.ToLocal(utc);
}

void HelpDeskEntry::Show(GenericBindableWidget& row) const {
  row.SetValue("Text", text);
  row.SetValue("Time", time ? DataFormatEx::ToDateTimeString(*time) : std::string());
}

}  // namespace orbisk
