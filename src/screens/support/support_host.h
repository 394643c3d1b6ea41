// What the support screens need of the running program: the player's ids, the help-desk client and the chat's rules
// for what a player writes. The application installs it once; until then the player reads as user 0 in kingdom 0,
// nobody is banned, messages go as typed and times show in the device's zone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orbisk {

class HelpDeskClient;
class ITimeZone;
class IWallClock;

struct SupportPlayer {
  int64_t userId = 0;
  int32_t kingdomId = 0;
};

class SupportHost {
 public:
  struct Services {
    // Nothing before the player is signed in.
    std::function<std::optional<SupportPlayer>()> player;
    // Outlives every screen that uses it; null while the program has none.
    HelpDeskClient* helpDesk = nullptr;
    // Whether the player is banned from chat, which also bars writing to support.
    std::function<bool()> chatBanned;
    const IWallClock* clock = nullptr;
    const ITimeZone* timeZone = nullptr;
  };

  SupportHost() = delete;

  static void Install(Services services);
  static void Reset();

  static SupportPlayer Player();
  static HelpDeskClient* HelpDesk();
  static bool ChatBanned();
  static const IWallClock& Clock();
  static const ITimeZone& TimeZone();
};

}  // namespace orbisk
