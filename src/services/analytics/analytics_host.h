// What the analytics front reads from the game above it: the player's state, the connection, the clock and the
// preferences. The application supplies one; services lie below the state and cannot reach it otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"

namespace orbisk {
namespace engine {
class PreferenceStore;
}

// The player as analytics sees it. Each value is absent while the state that holds it has not arrived.
class IAnalyticsPlayer {
 public:
  struct Vip {
    bool Active = false;
    uint64_t Points = 0;
  };

  virtual ~IAnalyticsPlayer() = default;
  // The id of the start user info, when it and its id exist.
  virtual std::optional<int64_t> UserId() const = 0;
  // Citadel level and kingdom of the start user info, when it exists.
  virtual std::optional<int32_t> CitadelLevel() const = 0;
  virtual std::optional<int32_t> KingdomId() const = 0;
  // The player's alliance, or nothing outside one.
  virtual std::optional<int32_t> AllianceId() const = 0;
  // Only when the VIP manager, its status and the inventory's VIP points all exist.
  virtual std::optional<Vip> VipState() const = 0;
};

class IAnalyticsHost {
 public:
  virtual ~IAnalyticsHost() = default;
  // The player's state, or null before it exists.
  virtual const IAnalyticsPlayer* Player() const = 0;
  // The game-server host in use, as the connection knows it (may carry a port).
  virtual std::string ServerHostname() const = 0;
  // A debug build talking to a server that grants debugging: only development backends report then.
  virtual bool AnalyticsDisabled() const = 0;
  // The game clock: the device's UTC time corrected to the server's.
  virtual DateTime GameNow() const = 0;
  virtual engine::PreferenceStore& Preferences() = 0;
  // Starts the frame-rate and ping meters; each exists once per process, so later calls do nothing.
  virtual void StartMeters(const std::string& serverHostname) = 0;
};

}  // namespace orbisk
