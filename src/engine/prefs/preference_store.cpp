/*
 * Keeps typed values in a sorted map and mirrors them in a text file: a header line, then one line
 * per entry with a type letter, the key and the value, separated by tabs. The constructor loads
 * the file; the getters and setters touch only the map, and changes reach the disk when Save runs.
 * Loading is all or nothing, and a file that fails goes through SetAside, which either frees the
 * name for the next Save or blocks saving. Escape and Unescape, like the type letters in Load and
 * Save, must remain exact opposites.
 */
#include "engine/prefs/preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/durable_file.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/members/member_type.h"

namespace orbisk::engine {
namespace {

// The first line of every file we write; a file without it is not ours, or damaged.
constexpr std::string_view kHeader = "orbisk-preferences 1";

// Not owned: an installed store must outlive its use through Main, or be removed with
// SetMain(nullptr) before it is destroyed.
PreferenceStore* g_main = nullptr;

// Keys and strings may hold any byte; the four that would break a line are escaped.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // The backslash has to be doubled too, or a text holding a backslash followed by the letter
      // t would come back as a tab.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  static constexpr std::array<std::pair<char, char>, 5> kEscapes = {
      {{'\\', '\\'}, {'t', '\t'}, {'n', '\n'}, {'r', '\r'}, {'0', '\0'}}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps on to the character after the backslash. A backslash that ends the text, like an
    // unknown letter below, makes the whole text unreadable instead of being guessed at.
    if (++i == text.size()) return std::nullopt;
    auto it = std::ranges::find(kEscapes, text[i], &std::pair<char, char>::first);
    if (it == kEscapes.end()) return std::nullopt;
    out += it->second;
  }
  return out;
}

// A number as the file writes it.
template <class N>
std::optional<N> Number(std::string_view text) {
  auto value = ParseValue(TypeOf<N>(), text);
  return value ? std::optional<N>(std::any_cast<N>(*value)) : std::nullopt;
}

template <class N>
std::string NumberText(N value) {
  std::array<char, 64> buffer{};
  // Without a format, to_chars writes the shortest text that reads back as the same value,
  // whatever the locale: 0.1f becomes "0.1". The buffer has ample room for any int32_t or float,
  // so the error needs no check.
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), end);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path dataFolder)
    : _folder(std::move(dataFolder)), _file(_folder / kFileName) {
  // _folder is declared before _file and so is initialised first, which building _file relies on.
  // Load runs in the body, once the map and the flag have their initial values.
  Load();
}

void PreferenceStore::Load() {
  std::error_code error;
  if (!std::filesystem::exists(_file, error)) return;
  std::ifstream in(_file, std::ios::binary);
  if (!in) {
    SetAside("it cannot be read");
    return;
  }
  std::string line;
  // An empty file fails at getline and is set aside like one with a wrong header.
  if (!std::getline(in, line) || line != kHeader) {
    SetAside("its first line is not \"" + std::string(kHeader) + "\"");
    return;
  }
  // Filled aside and moved into _entries only after the last line has been read, so one bad line
  // leaves the store empty and not half loaded.
  std::map<std::string, Value, std::less<>> entries;
  for (int number = 2; std::getline(in, line); ++number) {
    // Tabs inside keys are escaped, so the first two raw tabs are the separators. In "i", tab,
    // "A:b", tab, "5" they stand at 1 and 5, and the key is the 5 - 1 - 1 = 3 characters from
    // position 2.
    auto firstTab = line.find('\t');
    auto secondTab = firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
    std::optional<std::string> key, text;
    if (secondTab != std::string::npos) {
      key = Unescape(std::string_view(line).substr(firstTab + 1, secondTab - firstTab - 1));
      text = Unescape(std::string_view(line).substr(secondTab + 1));
    }
    std::string_view type = std::string_view(line).substr(0, firstTab);
    std::optional<Value> value;
    if (key && text) {
      if (type == "i") {
        if (auto n = Number<int32_t>(*text)) value = *n;
      } else if (type == "f") {
        if (auto n = Number<float>(*text)) value = *n;
      } else if (type == "s") {
        value = *text;
      }
    }
    // Catches a missing tab, a bad escape, an unknown type letter and a number that does not
    // parse; a blank line fails here as well.
    if (!key || !value) {
      SetAside("line " + std::to_string(number) + " does not read");
      return;
    }
    entries[*key] = std::move(*value);
  }
  // The loop ends in the same way at the end of the file and on a read error; only bad() tells
  // them apart.
  if (in.bad()) {
    SetAside("it cannot be read to the end");
    return;
  }
  _entries = std::move(entries);
}

void PreferenceStore::SetAside(const std::string& why) {
  std::error_code error;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    auto aside = _file;
    aside += attempt == 0 ? ".damaged" : ".damaged-" + std::to_string(attempt);
    // A rename may replace an existing file, so names already taken are skipped to keep earlier
    // damaged copies: first ".damaged", then ".damaged-1" up to ".damaged-999".
    if (std::filesystem::exists(aside, error)) continue;
    std::filesystem::rename(_file, aside, error);
    if (!error) {
      Log::Warning("The preferences file " + _file.string() + " is damaged (" + why + "); it was moved to " +
                   aside.string() + " and the preferences start empty");
      return;
    }
    // A failed rename is not tried under another name. This exit and running out of names both
    // lead to the block on saving below.
    break;
  }
  _mustNotWrite = true;
  Log::Error("The preferences file " + _file.string() + " is damaged (" + why +
             ") and could not be moved aside; the preferences start empty and will not be saved over it");
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
  auto it = _entries.find(key);
  // get_if matches the stored type exactly, so a float 2.0 under the key yields the fallback, not
  // 2.
  const auto* value = it == _entries.end() ? nullptr : std::get_if<int32_t>(&it->second);
  return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  auto it = _entries.find(key);
  const auto* value = it == _entries.end() ? nullptr : std::get_if<float>(&it->second);
  return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = _entries.find(key);
  const auto* value = it == _entries.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  _entries.insert_or_assign(std::string(key), value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  _entries.insert_or_assign(std::string(key), value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  _entries.insert_or_assign(std::string(key), std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return _entries.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  if (auto it = _entries.find(key); it != _entries.end()) _entries.erase(it);
}

// Clears memory only; the file keeps its old entries until the next Save.
void PreferenceStore::DeleteAll() { _entries.clear(); }

void PreferenceStore::Save() {
  // Nothing resets this flag, so every Save of this store throws, even after DeleteAll.
  if (_mustNotWrite) {
    throw IoError("The damaged preferences file " + _file.string() + " could not be moved aside; not writing over it");
  }
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : _entries) {
    static constexpr std::array<std::string_view, 3> kTypes = {"i", "f", "s"};
    // The letters are indexed by the variant's alternative, so their order must follow that of
    // Value, and Load must know the same letters.
    text += kTypes[value.index()];
    text += '\t';
    text += Escape(key);
    text += '\t';
    text += std::visit(
        [](const auto& v) -> std::string {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            return Escape(v);
          else
            return NumberText(v);
        },
        value);
    text += '\n';
  }
  DurableFile::Replace(_file, text, DurableFile::Private);
}

PreferenceStore& PreferenceStore::Main() {
  if (!g_main) throw InvalidOperationError("No preference store is installed");
  return *g_main;
}

void PreferenceStore::SetMain(PreferenceStore* store) { g_main = store; }

}  // namespace orbisk::engine
