// The one number formatter, independent of the platform's locale.
//
// Standard formats are a letter and an optional precision of up to two digits, in either case:
//   D  integers, at least `precision` digits          N  grouped thousands, `precision` decimals (2)
//   F  fixed, `precision` decimals (2)                P  times 100, grouped, " %" (2 decimals)
//   E  d.ddd…E+ddd, `precision` decimals (6)          X  integers in hexadecimal, at least `precision` digits
//   G  general: the shortest text that reads back (or `precision` significant digits); R the same
// Custom formats are patterns: 0 (a digit, or a zero), # (a digit if any), . (the decimal separator),
// , (grouping between digits, division by 1000 before the point), % (times 100), ‰ (times 1000), E0 / E+0 / E-0
// (exponent), 'quoted' and "quoted" literals, \ escapes, and up to three sections (positive;negative;zero).
//
// Rounding: standard formats round the exact binary value to the nearest, halves to even. Custom formats first
// take 15 significant digits of a double (7 of a float), then round that decimal text halves away from zero. A
// number whose shown digits are all zero is never written with a minus sign.
//
// An unknown standard format, or D or X on a float, is a FormatError.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_format_info.h"

namespace orbisk {

namespace detail {
std::string FormatSigned(int64_t value, int bits, std::string_view format, const NumberFormatInfo& info);
std::string FormatUnsigned(uint64_t value, int bits, std::string_view format, const NumberFormatInfo& info);
}  // namespace detail

std::string FormatNumber(double value, std::string_view format = {},
                         const NumberFormatInfo& info = NumberFormatInfo::Invariant());
std::string FormatNumber(float value, std::string_view format = {},
                         const NumberFormatInfo& info = NumberFormatInfo::Invariant());

template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string FormatNumber(I value, std::string_view format = {},
                         const NumberFormatInfo& info = NumberFormatInfo::Invariant()) {
  constexpr int kBits = static_cast<int>(sizeof(I) * 8);
  if constexpr (std::signed_integral<I>)
    return detail::FormatSigned(value, kBits, format, info);
  else
    return detail::FormatUnsigned(value, kBits, format, info);
}

}  // namespace orbisk
