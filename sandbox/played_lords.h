// PlayedLords: three lords that the sandbox plays in the first kingdom, with cities and armies of their own (players
// without an account, kept like any other). On a seeded schedule one of them now and then turns to a player's city:
// it marches on it (the incoming-attack screens and the watchtower see the march), reinforces it (the troops stand
// there for the schedule's mean wait, then go home), sends it resources, or gathers at the field beside it. The n-th
// turn's moment, lord, player and kind follow from the seed and n alone, and the world keeps n and the moment of the
// next turn, so a stop does not replay or skip turns.
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/time_span.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox::PlayedLords {

struct Schedule {
  std::uint64_t Seed = 1;
  // The mean time between two turns; each wait is drawn between half of it and one and a half times it.
  TimeSpan Every = TimeSpan::FromMinutes(20);
};

enum class Turn { Attack, Reinforce, SendResources, Gather };

// The lords' ids; their cities stand near the first players' rows.
constexpr std::int64_t kFirstLord = 9'100'001;
constexpr int kLords = 3;

// Makes the lords on first use and plays the turn that is due, if any (one a call).
void Play(SandboxWorld& world, const Schedule& schedule);

// The kind of the n-th turn for the seed.
Turn TurnOf(const Schedule& schedule, std::int64_t n);

}  // namespace orbisk::sandbox::PlayedLords
