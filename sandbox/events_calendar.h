// The kingdom's events calendar: what the world's clock does to it.
#pragma once

namespace orbisk::sandbox {

class SandboxWorld;

// Pushes CalendarStateUpdated to every account once an item of the calendar has started, ended or left the archive
// since the last call; nothing before the calendar was first asked for.
void PushCalendarChanges(SandboxWorld& world);

}  // namespace orbisk::sandbox
