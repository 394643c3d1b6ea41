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

  static constexpr std::string_view DefaultFacility = "GELF";
  static constexpr std::string_view DefaultVersion = "1.1";
  static constexpr std::string_view FacilityKey = "_facility";
  static constexpr std::string_view FileKey = "file";
  static constexpr std::string_view FullMessageKey = "full_message";
  static constexpr std::string_view ShortMessageKey = "short_message";
  static constexpr std::string_view HostKey = "host";
  static constexpr std::string_view LevelKey = "level";
  static constexpr std::string_view LineKey = "line";
  static constexpr std::string_view VersionKey = "version";
  static constexpr std::string_view TimeStampKey = "timestamp";

  // Holds "_facility" = "GELF" and "version" = "1.1".
  GelfMessage();

  std::string Facility() const { return Text(FacilityKey); }
  void SetFacility(std::string value) { Set(FacilityKey, std::move(value)); }
  std::string File() const { return Text(FileKey); }
  void SetFile(std::string value) { Set(FileKey, std::move(value)); }
  std::string FullMessage() const { return Text(FullMessageKey); }
  void SetFullMessage(std::string value) { Set(FullMessageKey, std::move(value)); }
  std::string Host() const { return Text(HostKey); }
  void SetHost(std::string value) { Set(HostKey, std::move(value)); }
  // 0 when unset.
  std::int64_t Level() const;
  void SetLevel(std::int64_t value) { Set(LevelKey, value); }
  std::string Line() const { return Text(LineKey); }
  void SetLine(std::string value) { Set(LineKey, std::move(value)); }
  std::string ShortMessage() const { return Text(ShortMessageKey); }
  void SetShortMessage(std::string value) { Set(ShortMessageKey, std::move(value)); }
  // Whole seconds since 1970-01-01 UTC.
  void SetTimeStamp(std::int64_t seconds) { Set(TimeStampKey, seconds); }
  std::string Version() const { return Text(VersionKey); }
  void SetVersion(std::string value) { Set(VersionKey, std::move(value)); }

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
