// GelfMessage: one record for the log collector, a flat map of keys in insertion order, written as compact JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orbisk {

class GelfMessage {
 public:
  using Value = std::variant<std::string, std::int64_t>;

  // Holds "_facility" = "GELF" and "version" = "1.1".
  GelfMessage();

  // Replaces the value of a key in its place, or appends the key.
  void Set(std::string_view key, Value value);
  // "_" and the name.
  void AddField(std::string_view name, Value value) { Set("_" + std::string(name), std::move(value)); }
  // The text of a key; empty when missing or not text.
  std::string Text(std::string_view key) const;
  const std::vector<std::pair<std::string, Value>>& Entries() const noexcept { return _entries; }

  // Compact JSON: integers bare, texts escaped and quoted ("/" too, control characters as \uXXXX).
  std::string ToJson() const;
  static std::string Escape(std::string_view text);

 private:
  std::vector<std::pair<std::string, Value>> _entries;
};

}  // namespace orbisk
