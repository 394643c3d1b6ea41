// The name table of every protocol enum: EnumName(value), ParseEnum<E>(name), IsDeclared(value), EnumValues<E>().
//
// The schema compiler specialises EnumInfo for each enum, with the values sorted by number. Names are the schema's
// value names without the enum's prefix: EnumName(ErrorMessageId::NotEnoughGold) is "NotEnoughGold".
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace orbisk {

template <class E>
struct EnumValue {
  E Value;
  std::string_view Name;
};

template <class E>
struct EnumInfo;  // specialised for each enum of the schema

template <class E>
concept ProtocolEnum = std::is_enum_v<E> && requires {
  EnumInfo<E>::Name;
  EnumInfo<E>::Values;
};

template <ProtocolEnum E>
constexpr std::span<const EnumValue<E>> EnumValues() noexcept {
  return EnumInfo<E>::Values;
}

namespace detail {
template <ProtocolEnum E>
constexpr const EnumValue<E>* FindEnumValue(E value) noexcept {
  const auto& values = EnumInfo<E>::Values;
  const auto* found = std::lower_bound(values.begin(), values.end(), value,
                                       [](const EnumValue<E>& entry, E v) { return entry.Value < v; });
  return found != values.end() && found->Value == value ? found : nullptr;
}
}  // namespace detail

// Whether the enum declares this number.
template <ProtocolEnum E>
constexpr bool IsDeclared(E value) noexcept {
  return detail::FindEnumValue(value) != nullptr;
}

// The value's name; empty for a number that the enum does not declare.
template <ProtocolEnum E>
constexpr std::string_view EnumName(E value) noexcept {
  const auto* found = detail::FindEnumValue(value);
  return found ? found->Name : std::string_view{};
}

// The enum's own name, e.g. "ErrorMessageId".
template <ProtocolEnum E>
constexpr std::string_view EnumTypeName() noexcept {
  return EnumInfo<E>::Name;
}

// The value of that name, matched with exact case.
template <ProtocolEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) noexcept {
  for (const auto& entry : EnumInfo<E>::Values) {
    if (entry.Name == name) return entry.Value;
  }
  return std::nullopt;
}

}  // namespace orbisk
