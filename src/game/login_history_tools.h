// LoginHistoryTools: the list of earlier logins (name, token, host, time) that the debug login offers again.
//
// The list keeps the "LOGIN_HISTORY" key and its format, a line "name;token;host;time\n" per login, latest first,
// at most ten; it lives in the token store with the login token, because each line holds a token. A field that
// holds ";", a line feed or "\" is written with that character escaped ("\s", "\n", "\\"), so a renamed entry keeps
// its line; lines without a backslash read as they always did.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/settings_helper.h"

namespace orbisk {

class IConnection;
class ITokenStore;
class IWallClock;
class ITimeZone;

struct LoginHistoryData {
  std::string Name;
  std::string Token;
  std::string Host;
  // Local time as "yyyy.MM.dd HH:mm:ss", which sorts as text in time order.
  std::string LastLoginTime;

  // The token as logs and debug screens show it.
  std::string MaskedToken() const;
  bool operator==(const LoginHistoryData&) const = default;
};

class LoginHistoryTools {
 public:
  static constexpr std::size_t MaxEntries = 10;
  // The key under which the history is stored.
  static constexpr std::string_view HISTORY_KEY = SettingsHelper::LoginHistoryParamKey;

  // All four must outlive the tools.
  LoginHistoryTools(ITokenStore& store, IConnection& connection, const IWallClock& clock, const ITimeZone& zone);

  // Records the stored login token: an entry that has it gets the time of now, else a new unnamed entry with the
  // current server host is added. Nothing happens while no token is stored.
  void StoreCurrentLoginToken();
  // Lines that do not split into exactly four fields are skipped.
  std::vector<LoginHistoryData> RestoreHistory() const;
  // Writes the first ten entries in the given order.
  void SaveHistory(const std::vector<LoginHistoryData>& list);
  void ResetHistory();
  std::string GetDateNow() const;
  // The order of the history, latest first: negative when `x` is the later login.
  static int Compare(const LoginHistoryData& x, const LoginHistoryData& y);

  // The first stored entry with the token of `item` takes its name; false when none has it.
  bool Rename(const LoginHistoryData& item);
  // Removes the first stored entry with the token of `item`; false when none has it.
  bool Remove(const LoginHistoryData& item);

 private:
  ITokenStore& _store;
  IConnection& _connection;
  const IWallClock& _clock;
  const ITimeZone& _zone;
};

}  // namespace orbisk
