/*
 * Collects the fields of a log record in a vector of pairs and writes them out as one JSON object.
 * Setters go through Set, which keeps each key unique by a linear search, and the output follows
 * the order in which keys were first set.
 */
#include "game/gelf_message.h"

#include <algorithm>
#include <cstdio>

namespace orbisk {

GelfMessage::GelfMessage() {
  SetFacility(std::string(DefaultFacility));
  SetVersion(std::string(DefaultVersion));
}

std::int64_t GelfMessage::Level() const {
  auto found = std::ranges::find_if(_entries, [](const auto& entry) { return entry.first == LevelKey; });
  if (found == _entries.end()) return 0;
  // A level stored as text reads as 0 instead of throwing.
  const auto* level = std::get_if<std::int64_t>(&found->second);
  return level ? *level : 0;
}

void GelfMessage::Set(std::string_view key, Value value) {
  auto found = std::ranges::find_if(_entries, [&](const auto& entry) { return entry.first == key; });
  if (found != _entries.end()) {
    found->second = std::move(value);
  } else {
    _entries.emplace_back(std::string(key), std::move(value));
  }
}

std::string GelfMessage::Text(std::string_view key) const {
  auto found = std::ranges::find_if(_entries, [&](const auto& entry) { return entry.first == key; });
  if (found == _entries.end()) return {};
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : std::string();
}

std::string GelfMessage::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without the cast; with it they are copied unchanged.
        if (static_cast<unsigned char>(c) < 32) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
          out += code;
        } else {
          out += c;
        }
    }
  }
  return out;
}

// A new message gives {"_facility":"GELF","version":"1.1"}. The variant has two alternatives, so
// what is not an integer is read as text.
std::string GelfMessage::ToJson() const {
  std::string json = "{";
  bool first = true;
  for (const auto& [key, value] : _entries) {
    if (!first) json += ',';
    first = false;
    json += '"' + key + "\":";
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      json += std::to_string(*number);
    } else {
      json += '"' + Escape(std::get<std::string>(value)) + '"';
    }
  }
  return json + "}";
}

}  // namespace orbisk
