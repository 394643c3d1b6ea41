// ReportStore: the reports the sandbox keeps for a player. A report given to a player gets the next id, is stored
// unread and announced with ReportAcquired (and the unread counts); the report requests read the store.
#pragma once

#include <cstdint>

#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox::ReportStore {

// Stores the report and pushes its arrival; returns its id.
std::uint64_t Add(Player& player, const ReportWrapper& report, Outbox& pushes);
// Battle reports (kinds up to 22) and system reports (kinds above 999) unread.
ReportStats UnreadCounts(const Player& player);
// Kinds above 999 are system reports.
bool IsSystem(std::int32_t kind);

}  // namespace orbisk::sandbox::ReportStore
