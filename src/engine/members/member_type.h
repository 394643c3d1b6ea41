// The declared type of a member, known without a value: what the template reader needs to turn attribute text into
// a value, what a binder checks before it keeps a typed getter, what the preference fields store.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/enum_names.h"

namespace orbisk::engine {

// The kinds that text converts to. Anything else is Other: it can be read and set as a value, never from text.
enum class ValueKind { Bool, Int32, Int64, Float, Double, String, Enum, Other };

struct MemberType {
  const std::type_info* type = &typeid(void);
  ValueKind kind = ValueKind::Other;
  // The type as a template author would call it: "int32", "string", or the class name without namespace.
  std::string name;
  // Enums only: the name of a value (its number when the enum has no names), and a value from a name or a number.
  std::string (*enumText)(const std::any& value) = nullptr;
  std::optional<std::any> (*enumParse)(std::string_view text) = nullptr;
  // The empty value of the type (zero, empty text, an empty handle); null when it cannot be made.
  std::any (*makeEmpty)() = nullptr;

  template <class V>
  bool Is() const noexcept {
    return *type == typeid(V);
  }
};

// The name of a C++ type without namespaces or template arguments ("std::vector<int>" gives "vector").
std::string ShortTypeName(const std::type_info& type);
// The full name with dots between namespaces, as preference keys spell it ("orbisk.engine.Foo").
std::string FullTypeName(const std::type_info& type);

// A value of the kind from text, or nothing when the text does not read as one. Bool takes true/false in any case,
// numbers are plain decimal with blanks around allowed. Never throws.
std::optional<std::any> ParseValue(const MemberType& type, std::string_view text);
// The plain text of a scalar value: True/False, shortest round-trip numbers, enum names. Other values give their
// type's name.
std::string ValueText(const MemberType& type, const std::any& value);

namespace detail {

// An enum takes part by name when a free function EnumName(E) -> string_view is found beside it, and parses by name
// when TryParseEnum(string_view, E&) -> bool is, or a name table (core/enum_names.h); otherwise its values are
// numbers.
template <class E>
std::string EnumTextOf(const std::any& value) {
  E e = std::any_cast<E>(value);
  if constexpr (requires { EnumName(e); }) {
    return std::string(EnumName(e));
  } else {
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(e)));
  }
}

std::optional<long long> ParseInteger(std::string_view text);

template <class E>
std::optional<std::any> EnumParseOf(std::string_view text) {
  if constexpr (requires(E e) { TryParseEnum(text, e); }) {
    E e{};
    if (TryParseEnum(text, e)) return std::any(e);
  } else if constexpr (NamedEnum<E>) {
    // A name table (ORBISK_ENUM_NAMES) beside the enum reads its members' names.
    if (auto named = ParseEnum<E>(text)) return std::any(*named);
  }
  if (auto number = ParseInteger(text)) return std::any(static_cast<E>(*number));
  return std::nullopt;
}

template <class V>
constexpr ValueKind KindOf() {
  if constexpr (std::is_same_v<V, bool>)
    return ValueKind::Bool;
  else if constexpr (std::is_same_v<V, int32_t>)
    return ValueKind::Int32;
  else if constexpr (std::is_same_v<V, int64_t>)
    return ValueKind::Int64;
  else if constexpr (std::is_same_v<V, float>)
    return ValueKind::Float;
  else if constexpr (std::is_same_v<V, double>)
    return ValueKind::Double;
  else if constexpr (std::is_same_v<V, std::string>)
    return ValueKind::String;
  else if constexpr (std::is_enum_v<V>)
    return ValueKind::Enum;
  else
    return ValueKind::Other;
}

std::string ScalarTypeName(ValueKind kind);

}  // namespace detail

// One description per type, made on first use.
template <class V>
const MemberType& TypeOf() {
  static const MemberType type = [] {
    MemberType t;
    t.type = &typeid(V);
    t.kind = detail::KindOf<V>();
    t.name = t.kind == ValueKind::Other || t.kind == ValueKind::Enum ? ShortTypeName(typeid(V))
                                                                     : detail::ScalarTypeName(t.kind);
    if constexpr (std::is_enum_v<V>) {
      t.enumText = &detail::EnumTextOf<V>;
      t.enumParse = &detail::EnumParseOf<V>;
    }
    if constexpr (std::is_default_constructible_v<V> && std::is_copy_constructible_v<V>) {
      t.makeEmpty = [] { return std::any(V{}); };
    }
    return t;
  }();
  return type;
}

}  // namespace orbisk::engine
