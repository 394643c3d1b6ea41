// The symbols with which numbers are written. Formatting never reads the platform's locale: the invariant
// symbols apply unless the client sets others (a grouping separator, say) at start-up.
#pragma once

#include <string>

namespace orbisk {

struct NumberFormatInfo {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  std::string negativeSign = "-";
  std::string percentSymbol = "%";
  std::string perMilleSymbol = "\u2030";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";

  static const NumberFormatInfo& Invariant();
  // The symbols in use. Set them once, before other threads format; a copy is returned so that a change
  // cannot tear a number being written.
  static NumberFormatInfo Current();
  static void SetCurrent(NumberFormatInfo info);
};

}  // namespace orbisk
