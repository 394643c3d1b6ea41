/*
 * Keeps one set of services for the whole program and reads it anew at each call, so screens see a
 * later Install or Reset at once. A service that is not set gives a default instead of an error.
 */
#include "screens/support/support_host.h"

#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "ui/links.h"

namespace orbisk {
namespace {

SupportHost::Services& Current() {
  static SupportHost::Services services;
  return services;
}

}  // namespace

void SupportHost::Install(Services services) { Current() = std::move(services); }

void SupportHost::Reset() { Current() = {}; }

SupportPlayer SupportHost::Player() {
  const auto& player = Current().player;
  // A missing function and a function that returns nothing both give the default ids.
  return player ? player().value_or(SupportPlayer{}) : SupportPlayer{};
}

HelpDeskClient* SupportHost::HelpDesk() { return Current().helpDesk; }

bool SupportHost::ChatBanned() { return Current().chatBanned && Current().chatBanned(); }

const IWallClock& SupportHost::Clock() {
  // The clock is only pointed to, not owned, so an installed one must outlive its use; the same
  // holds for the time zone.
  return Current().clock ? *Current().clock : static_cast<const IWallClock&>(SystemWallClock::Instance());
}

const ITimeZone& SupportHost::TimeZone() {
  return Current().timeZone ? *Current().timeZone : static_cast<const ITimeZone&>(SystemTimeZone::Instance());
}

}  // namespace orbisk
