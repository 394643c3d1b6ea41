/*
 * Keeps the login history as one text in the token store. Nothing is cached: each change reads the
 * whole list with RestoreHistory, edits it and writes it back with SaveHistory, and the token
 * identifies an entry. Only StoreCurrentLoginToken sorts; Rename and Remove keep the stored order,
 * on which the cut to ten entries depends.
 */
#include "game/login_history_tools.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <string_view>

#include "core/net_logs.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "game/i_connection.h"
#include "game/i_token_store.h"
#include "game/settings_helper.h"

namespace orbisk {
namespace {

constexpr char Separator = ';';
constexpr char LineEnd = '\n';
constexpr char Escape = '\\';

// What each character that cannot stand in a field is written as, after the escape.
struct Escaped {
  char plain;
  char code;
};
constexpr std::array<Escaped, 3> EscapeTable{{{Escape, Escape}, {Separator, 's'}, {LineEnd, 'n'}}};

std::string EscapeField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    auto it = std::ranges::find(EscapeTable, c, &Escaped::plain);
    if (it == EscapeTable.end()) {
      out += c;
    } else {
      out += Escape;
      out += it->code;
    }
  }
  return out;
}

// An escape of an unknown code, and a lone one at the end, stay as they stand.
std::string UnescapeField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == Escape && i + 1 < field.size()) {
      auto it = std::ranges::find(EscapeTable, field[i + 1], &Escaped::code);
      if (it != EscapeTable.end()) {
        out += it->plain;
        // Steps over the code as well, so that an escaped backslash is not read as the start of
        // another escape: \\s gives \s, not a backslash and a separator.
        ++i;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// Returns one part more than there are separators, empty ones included: "a;;b" gives "a", "" and
// "b", and an empty text gives one empty part. The parts are views into `text`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    auto end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<LoginHistoryData>::iterator FindByToken(std::vector<LoginHistoryData>& list, const std::string& token) {
  return std::ranges::find(list, token, &LoginHistoryData::Token);
}

}  // namespace

std::string LoginHistoryData::MaskedToken() const { return NetLogs::Mask(Token); }

LoginHistoryTools::LoginHistoryTools(ITokenStore& store, IConnection& connection, const IWallClock& clock,
                                     const ITimeZone& zone)
    : _store(store), _connection(connection), _clock(clock), _zone(zone) {}

void LoginHistoryTools::StoreCurrentLoginToken() {
  auto token = _connection.LoginToken();
  // The connection may hold an empty token as well as none; neither makes an entry.
  if (!token || token->empty()) return;
  auto list = RestoreHistory();
  if (auto it = FindByToken(list, *token); it != list.end()) {
    // A known token keeps its name and its host; only the time moves.
    it->LastLoginTime = GetDateNow();
  } else {
    list.push_back({.Name = {}, .Token = *token, .Host = _connection.ServerHostname(), .LastLoginTime = GetDateNow()});
  }
  // Must come before the save, which keeps the first ten: with an eleventh login it is the oldest
  // that drops out. Entries of the same second keep their order.
  std::ranges::stable_sort(list, [](const auto& x, const auto& y) { return Compare(x, y) < 0; });
  SaveHistory(list);
}

std::vector<LoginHistoryData> LoginHistoryTools::RestoreHistory() const {
  std::vector<LoginHistoryData> list;
  auto text = _store.Read(HISTORY_KEY);
  if (!text) return list;
  for (auto line : Split(*text, LineEnd)) {
    auto fields = Split(line, Separator);
    // Also drops the empty piece after the last line feed, which splits into one field.
    if (fields.size() != 4) continue;
    list.push_back({.Name = UnescapeField(fields[0]),
                    .Token = UnescapeField(fields[1]),
                    .Host = UnescapeField(fields[2]),
                    .LastLoginTime = UnescapeField(fields[3])});
  }
  return list;
}

void LoginHistoryTools::SaveHistory(const std::vector<LoginHistoryData>& list) {
  std::string text;
  for (const auto& entry : list | std::views::take(MaxEntries)) {
    for (const auto* field : {&entry.Name, &entry.Token, &entry.Host}) text += EscapeField(*field) + Separator;
    text += EscapeField(entry.LastLoginTime) + LineEnd;
  }
  // An empty list is stored as an empty text, not as a missing entry; both read back as an empty
  // list.
  _store.Write(HISTORY_KEY, text);
}

void LoginHistoryTools::ResetHistory() { _store.Write(HISTORY_KEY, std::nullopt); }

std::string LoginHistoryTools::GetDateNow() const {
  return _zone.ToLocal(_clock.UtcNow()).ToString("yyyy.MM.dd HH:mm:ss");
}

int LoginHistoryTools::Compare(const LoginHistoryData& x, const LoginHistoryData& y) {
  // The operands are swapped to put the latest first: for x "2024.05.02 …" and y "2024.05.01 …"
  // the result is negative, so x comes before y.
  return y.LastLoginTime.compare(x.LastLoginTime);
}

bool LoginHistoryTools::Rename(const LoginHistoryData& item) {
  auto list = RestoreHistory();
  auto it = FindByToken(list, item.Token);
  if (it == list.end()) return false;
  // Only the name is taken from `item`; the stored host and time stay, and so does the entry's
  // place.
  it->Name = item.Name;
  SaveHistory(list);
  return true;
}

bool LoginHistoryTools::Remove(const LoginHistoryData& item) {
  auto list = RestoreHistory();
  auto it = FindByToken(list, item.Token);
  // Returns before the save, so the store is not written when nothing matches.
  if (it == list.end()) return false;
  list.erase(it);
  SaveHistory(list);
  return true;
}

}  // namespace orbisk
