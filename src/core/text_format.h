// Composite formatting: "{0} of {1}", "{0:n0}", "{0:0.##}", "{1,-8}" (a width; negative aligns left), with {{ and
// }} for braces. Numbers go through FormatNumber with the current number symbols; other arguments are written as
// they are, and a format given to them is ignored. An index without an argument, or an item that does not parse,
// stays as written.
//
// Only formats written in the code or in our own texts are formats: text from a player or a server is always an
// argument.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/enum_names.h"
#include "core/number_format_info.h"

namespace orbisk {

// One argument of a composite format. It refers to the caller's text, so it lives only for the call.
class FormatArg {
 public:
  struct Signed {
    int64_t value;
    int bits;
  };
  struct Unsigned {
    uint64_t value;
    int bits;
  };
  using Value = std::variant<std::string_view, Signed, Unsigned, double, float, bool>;

  FormatArg(std::string_view text) : _value(text) {}                           // NOLINT(google-explicit-constructor)
  FormatArg(const std::string& text) : _value(std::string_view(text)) {}       // NOLINT(google-explicit-constructor)
  FormatArg(const char* text) : _value(std::string_view(text ? text : "")) {}  // NOLINT(google-explicit-constructor)
  FormatArg(bool value) : _value(value) {}                                     // NOLINT(google-explicit-constructor)
  FormatArg(double value) : _value(value) {}                                   // NOLINT(google-explicit-constructor)
  FormatArg(float value) : _value(value) {}                                    // NOLINT(google-explicit-constructor)
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
  FormatArg(I value) {  // NOLINT(google-explicit-constructor)
    constexpr int kBits = static_cast<int>(sizeof(I) * 8);
    if constexpr (std::signed_integral<I>)
      _value = Signed{value, kBits};
    else
      _value = Unsigned{value, kBits};
  }
  // Other pointers would silently read as a bool.
  template <class P>
    requires(!std::same_as<std::remove_cv_t<P>, char>)
  FormatArg(P*) = delete;
  // An enum with a name table reads as its member's name, or its number when it declares none.
  template <NamedEnum E>
  FormatArg(E value) {  // NOLINT(google-explicit-constructor)
    if (auto name = TryEnumName(value))
      _value = *name;
    else
      *this = FormatArg(ToUnderlying(value));
  }

  const Value& Get() const { return _value; }
  // The argument written with `format` (empty for the default).
  std::string ToString(std::string_view format, const NumberFormatInfo& info) const;

 private:
  Value _value;
};

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args, const NumberFormatInfo& info);
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(std::string_view())};
  return FormatComposite(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// The same with given symbols, e.g. the invariant ones for texts that must not follow the client's setting.
template <class... Args>
std::string FormatWith(const NumberFormatInfo& info, std::string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(std::string_view())};
  return FormatComposite(format, std::span<const FormatArg>(list, sizeof...(Args)), info);
}

}  // namespace orbisk
