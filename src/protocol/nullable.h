// Nullable<T>: a string or byte field that can be absent.
//
// It reads as an empty value when absent, so code that only looks at the text never tests for absence, and it
// remembers the difference for the wire: an absent field is left out on write, a present empty one is written with
// length 0. Assigning a value makes it present; Reset() or assigning nullptr makes it absent again.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "protocol/bytes.h"

namespace orbisk {

template <class T>
class Nullable {
 public:
  Nullable() = default;
  Nullable(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): absence reads naturally as nullptr
  template <class U>
    requires std::constructible_from<T, U&&> && (!std::same_as<std::remove_cvref_t<U>, Nullable>) &&
                 (!std::same_as<std::remove_cvref_t<U>, std::nullptr_t>)
  // The constraint leaves a Nullable itself to the copy and move constructors, which the check does not see.
  // NOLINTNEXTLINE(google-explicit-constructor,bugprone-forwarding-reference-overload)
  Nullable(U&& value) : _value(std::forward<U>(value)), _present(true) {}

  Nullable& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }

  bool HasValue() const noexcept { return _present; }
  // The value, or an empty one when absent.
  const T& Value() const noexcept { return _value; }
  operator const T&() const noexcept { return _value; }  // NOLINT(google-explicit-constructor)
  // The value to change in place; makes the field present.
  T& Set() noexcept {
    _present = true;
    return _value;
  }
  void Reset() noexcept {
    _value = T{};
    _present = false;
  }

  bool empty() const noexcept { return _value.empty(); }
  std::size_t size() const noexcept { return _value.size(); }
  auto begin() const noexcept { return _value.begin(); }
  auto end() const noexcept { return _value.end(); }

  // Two fields are equal when both are absent, or both present with equal values.
  friend bool operator==(const Nullable& a, const Nullable& b) {
    return a._present == b._present && a._value == b._value;
  }
  // Against a plain value an absent field counts as empty.
  template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, Nullable>) && requires(const T& t, const U& u) { t == u; }
  friend bool operator==(const Nullable& a, const U& b) {
    return a._value == b;
  }

 private:
  T _value{};
  bool _present = false;
};

using NullableString = Nullable<std::string>;
using NullableBytes = Nullable<Bytes>;

}  // namespace orbisk
