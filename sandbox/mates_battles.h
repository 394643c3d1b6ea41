// MatesBattles: the battles of the members an alliance's sandbox plays, for the list of the alliance members'
// battles. They are made afresh at each question, the same every time within a day: sieges the members led against
// the chiefs of other alliances and sieges those chiefs led against them, won and lost, and sieges against a lord of
// no alliance. Each side fought with troops of the game data's first units and lost its share of them: the loser as
// a march that loses, the winner as one that wins.
#pragma once

#include <vector>

#include "core/date_time.h"
#include "protocol/messages.h"
#include "sandbox/alliance_book.h"

namespace orbisk::sandbox::MatesBattles {

// The reports' ids lie above the players' own, so that they never meet them.
constexpr std::uint64_t kFirstId = 900'000'001;

// Oldest first; none for an alliance whose members the sandbox does not play.
std::vector<Ref<ReportWrapperWithId>> Of(const AllianceBook::Alliance& alliance,
                                         const std::vector<AllianceBook::Alliance*>& others, DateTime now,
                                         const GDBundle& data);

}  // namespace orbisk::sandbox::MatesBattles
