// EnumerableEx::Sum: sums unsigned 64-bit values picked from a sequence, wrapping around at 2 to the 64th, as counters
// of resources and bytes are added.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <ranges>

namespace orbisk::EnumerableEx {

template <std::ranges::input_range Range, class Selector>
  requires std::convertible_to<std::invoke_result_t<Selector&, std::ranges::range_reference_t<Range>>, uint64_t>
uint64_t Sum(Range&& range, Selector selector) {
  uint64_t sum = 0;
  for (auto&& element : range) sum += static_cast<uint64_t>(std::invoke(selector, element));
  return sum;
}

}  // namespace orbisk::EnumerableEx
