/*
 * Stores event parameters in a vector that is searched linearly, so keys keep the order in which
 * they were first set, and turns typed values into text. The constructor also goes through Set,
 * which keeps keys unique.
 */
#include "services/analytics/analytics_params.h"

#include <fmt/format.h>
#include <charconv>

#include "core/errors.h"

namespace orbisk {

namespace {

template <class F>
std::string ShortestFloat(F value) {
  // to_chars writes the shortest text that reads back as the same value, 0.1f as "0.1", whatever
  // the locale. It adds no terminator, so result.ptr marks the end.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string RenderAnalyticsValue(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, AnalyticsEnum>) {
          // A value without a name falls back to its number.
          return v.Name.empty() ? std::to_string(v.Number) : v.Name;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_floating_point_v<T>) {
          return ShortestFloat(v);
        } else {
          return std::to_string(v);
        }
      },
      value);
}

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) Set(key, value);
}

AnalyticsParams& AnalyticsParams::Set(std::string_view key, AnalyticsValue value) {
  for (auto& entry : _entries) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return *this;
    }
  }
  _entries.emplace_back(std::string(key), std::move(value));
  return *this;
}

// The pointer leads into the vector, so a later Set that appends may invalidate it.
const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const {
  for (const auto& entry : _entries) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

void AnalyticsParams::Missing(std::string_view key) {
  throw KeyNotFoundError(fmt::format("No analytics parameter {}", key));
}

void AnalyticsParams::WrongKind(std::string_view key) {
  throw InvalidCastError(fmt::format("Analytics parameter {} is of another kind", key));
}

}  // namespace orbisk
