// The PC launcher hands the player's id, a one-time token and the game-server host to the client on its command
// line, each as one word "name=value". These read them and build the launcher's login request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/forward.h"

namespace orbisk {
namespace engine {
class PreferenceStore;
}

class PalvCTools {
 public:
  static constexpr std::string_view kUserId = "--tq_pers_id";
  static constexpr std::string_view kToken = "--tq_token";
  static constexpr std::string_view kHost = "--host";
  // The preference that names the game-server host to connect to.
  static constexpr std::string_view kServerHostKey = "ServerHostname";

  // `address`: the fixed private-network address reported in place of the client's own (a setting).
  PalvCTools(std::vector<std::string> arguments, std::string address);

  // The value of the first word whose name, before its first "=", is exactly `name`; the value is everything after
  // that "=", so it may hold "=" itself. Nothing when no word qualifies.
  std::optional<std::string> Argument(std::string_view name) const;

  // The launcher login. A non-empty host is stored as the host to connect to. The token is never logged.
  CnLoginRequest GetLoginRequest(const ClientVersionRequest& version, const std::string& systemLanguage,
                                 engine::PreferenceStore& prefs) const;
  SideClientLoginData GetSideClientLoginData() const;

 private:
  std::vector<std::string> _arguments;
  std::string _address;
};

}  // namespace orbisk
