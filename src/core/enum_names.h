// Every enum has a table of names: names build terms, paths and log lines, and parse back from game data.
//
// An enum gets its table through a function found by argument-dependent lookup, which hand-written and
// generated code alike can provide beside the enum:
//
//   enum class BuildingType { Farm = 1, Mine = 2 };
//   ORBISK_ENUM_NAMES(BuildingType, Farm, Mine)
//
// or, where the names differ from the members (generated code):
//
//   inline constexpr orbisk::EnumEntry<BuildingType> kBuildingTypeNames[] = {{BuildingType::Farm, "Farm"}, ...};
//   constexpr orbisk::EnumTable<BuildingType> OrbiskEnumTable(BuildingType) { return {"BuildingType",
//   kBuildingTypeNames}; }
//
// The macro must be used in the enum's own namespace, after the enum.
#pragma once

#include <algorithm>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orbisk {

template <class E>
  requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> ToUnderlying(E value) noexcept {
  return static_cast<std::underlying_type_t<E>>(value);
}

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <class E>
struct EnumTable {
  std::string_view typeName;
  std::span<const EnumEntry<E>> entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { OrbiskEnumTable(e) } -> std::same_as<EnumTable<E>>;
};

namespace detail {

// Sorted copies of a table, built once per enum on first use, for lookups by value and by name.
template <NamedEnum E>
struct EnumIndex {
  std::string_view typeName;
  std::vector<EnumEntry<E>> byValue, byName;

  static const EnumIndex& Get() {
    static const EnumIndex index = Build();
    return index;
  }

 private:
  static EnumIndex Build() {
    EnumTable<E> table = OrbiskEnumTable(E{});
    EnumIndex index{table.typeName, {table.entries.begin(), table.entries.end()}, {}};
    index.byName = index.byValue;
    // Stable, so that of two names for one value the first declared is the one shown.
    std::ranges::stable_sort(index.byValue, {}, [](const EnumEntry<E>& e) { return ToUnderlying(e.value); });
    std::ranges::stable_sort(index.byName, {}, &EnumEntry<E>::name);
    return index;
  }
};

}  // namespace detail

// The name of the enum's type as written in its table.
template <NamedEnum E>
std::string_view EnumTypeName() {
  return detail::EnumIndex<E>::Get().typeName;
}

// The declared name of `value`, or nullopt for a value the enum does not declare.
template <NamedEnum E>
std::optional<std::string_view> TryEnumName(E value) {
  const auto& entries = detail::EnumIndex<E>::Get().byValue;
  auto it = std::ranges::lower_bound(entries, ToUnderlying(value), {},
                                     [](const EnumEntry<E>& e) { return ToUnderlying(e.value); });
  if (it == entries.end() || it->value != value) return std::nullopt;
  return it->name;
}

// The declared name of `value`; an undeclared value reads as its number, as in the wire's text forms.
template <NamedEnum E>
std::string EnumName(E value) {
  if (auto name = TryEnumName(value)) return std::string(*name);
  return std::to_string(ToUnderlying(value));
}

template <NamedEnum E>
bool IsDefinedEnum(E value) {
  return TryEnumName(value).has_value();
}

// The member named exactly `name` (case counts), or nullopt.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
  const auto& entries = detail::EnumIndex<E>::Get().byName;
  auto it = std::ranges::lower_bound(entries, name, {}, &EnumEntry<E>::name);
  if (it == entries.end() || it->name != name) return std::nullopt;
  return it->value;
}

// Every declared member, in declaration order.
template <NamedEnum E>
std::span<const EnumEntry<E>> EnumEntries() {
  return OrbiskEnumTable(E{}).entries;
}

}  // namespace orbisk

#define ORBISK_ENUM_DETAIL_ENTRY(Type, Member) ::orbisk::EnumEntry<Type>{Type::Member, #Member},
#define ORBISK_ENUM_DETAIL_PARENS ()
// Each level rescans four times the one below: 256 rescans, one per member.
#define ORBISK_ENUM_DETAIL_EXPAND(...) \
  ORBISK_ENUM_DETAIL_EXPAND4(          \
      ORBISK_ENUM_DETAIL_EXPAND4(ORBISK_ENUM_DETAIL_EXPAND4(ORBISK_ENUM_DETAIL_EXPAND4(__VA_ARGS__))))
#define ORBISK_ENUM_DETAIL_EXPAND4(...) \
  ORBISK_ENUM_DETAIL_EXPAND3(           \
      ORBISK_ENUM_DETAIL_EXPAND3(ORBISK_ENUM_DETAIL_EXPAND3(ORBISK_ENUM_DETAIL_EXPAND3(__VA_ARGS__))))
#define ORBISK_ENUM_DETAIL_EXPAND3(...) \
  ORBISK_ENUM_DETAIL_EXPAND2(           \
      ORBISK_ENUM_DETAIL_EXPAND2(ORBISK_ENUM_DETAIL_EXPAND2(ORBISK_ENUM_DETAIL_EXPAND2(__VA_ARGS__))))
#define ORBISK_ENUM_DETAIL_EXPAND2(...) \
  ORBISK_ENUM_DETAIL_EXPAND1(           \
      ORBISK_ENUM_DETAIL_EXPAND1(ORBISK_ENUM_DETAIL_EXPAND1(ORBISK_ENUM_DETAIL_EXPAND1(__VA_ARGS__))))
#define ORBISK_ENUM_DETAIL_EXPAND1(...) __VA_ARGS__
#define ORBISK_ENUM_DETAIL_FOR_EACH(Type, ...) \
  __VA_OPT__(ORBISK_ENUM_DETAIL_EXPAND(ORBISK_ENUM_DETAIL_FOR_EACH_STEP(Type, __VA_ARGS__)))
#define ORBISK_ENUM_DETAIL_FOR_EACH_STEP(Type, Member, ...) \
  ORBISK_ENUM_DETAIL_ENTRY(Type, Member)                    \
  __VA_OPT__(ORBISK_ENUM_DETAIL_FOR_EACH_AGAIN ORBISK_ENUM_DETAIL_PARENS(Type, __VA_ARGS__))
#define ORBISK_ENUM_DETAIL_FOR_EACH_AGAIN() ORBISK_ENUM_DETAIL_FOR_EACH_STEP

// The name table of an enum whose names are its members' names. Up to 256 members.
#define ORBISK_ENUM_NAMES(Type, ...)                                      \
  inline constexpr ::orbisk::EnumEntry<Type> OrbiskEnumNames_##Type[] = { \
      ORBISK_ENUM_DETAIL_FOR_EACH(Type, __VA_ARGS__)};                    \
  [[maybe_unused]] constexpr ::orbisk::EnumTable<Type> OrbiskEnumTable(Type) { return {#Type, OrbiskEnumNames_##Type}; }
