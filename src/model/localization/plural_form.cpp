/*
 * Picks the form from the last two digits of the count for the East Slavic languages, and by a
 * test for 1 for the others.
 */
#include "model/localization/plural_form.h"

#include <algorithm>
#include <array>

namespace orbisk {
namespace {

constexpr std::array<std::string_view, 3> kEastSlavic{"ru", "uk", "be"};

}  // namespace

PluralForm SelectPluralForm(std::string_view languageCode, int64_t count) {
  // Unsigned, so that the lowest count has a magnitude too.
  uint64_t n = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  if (std::ranges::find(kEastSlavic, languageCode) == kEastSlavic.end())
    return n == 1 ? PluralForm::One : PluralForm::Many;
  uint64_t last = n % 10, tens = n / 10 % 10;
  // 112 has last 2 but tens 1, so Many; 22 has tens 2, so Few.
  if (last == 0 || last > 4 || tens == 1) return PluralForm::Many;
  return last == 1 ? PluralForm::One : PluralForm::Few;
}

}  // namespace orbisk
