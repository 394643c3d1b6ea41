// The parameters of an analytics event: keys in the order they were first set, each with a value that keeps its
// kind (signed and unsigned integers of 32 and 64 bits, floats, doubles, bools, texts, enumeration values) until a
// backend renders it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "protocol/enum_info.h"

namespace orbisk {

// An enumeration value handed over as such: its type's name, its value's name and its number.
struct AnalyticsEnum {
  std::string Type;
  std::string Name;
  int64_t Number = 0;
  friend bool operator==(const AnalyticsEnum&, const AnalyticsEnum&) = default;

  template <ProtocolEnum E>
  static AnalyticsEnum Of(E value) {
    return {std::string(EnumTypeName<E>()), std::string(EnumName(value)), static_cast<int64_t>(value)};
  }
};

using AnalyticsValue =
    std::variant<int32_t, uint32_t, int64_t, uint64_t, float, double, bool, std::string, AnalyticsEnum>;

// The value as text, for backends that write text: numbers in invariant form, bools as true/false, enums by name.
std::string RenderAnalyticsValue(const AnalyticsValue& value);

class AnalyticsParams {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParams() = default;
  AnalyticsParams(std::initializer_list<Entry> entries);

  // Replaces the value of a key that is there (keeping its place), else appends it.
  AnalyticsParams& Set(std::string_view key, AnalyticsValue value);
  const AnalyticsValue* Find(std::string_view key) const;
  // The value of that kind; KeyNotFoundError without the key, InvalidCastError for another kind.
  template <class T>
  const T& Get(std::string_view key) const;

  size_t size() const noexcept { return _entries.size(); }
  bool empty() const noexcept { return _entries.empty(); }
  auto begin() const noexcept { return _entries.begin(); }
  auto end() const noexcept { return _entries.end(); }
  friend bool operator==(const AnalyticsParams&, const AnalyticsParams&) = default;

 private:
  [[noreturn]] static void Missing(std::string_view key);
  [[noreturn]] static void WrongKind(std::string_view key);

  std::vector<Entry> _entries;
};

template <class T>
const T& AnalyticsParams::Get(std::string_view key) const {
  const auto* value = Find(key);
  if (!value) Missing(key);
  const auto* typed = std::get_if<T>(value);
  if (!typed) WrongKind(key);
  return *typed;
}

}  // namespace orbisk
