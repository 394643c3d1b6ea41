// FaultSwitches: what a test makes the sandbox do wrong. They hold for every connection until cleared, except the
// one-shot switches (reorder, corrupt), which count down as frames leave.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/time_span.h"
#include "protocol/forward.h"
#include "sandbox/hostile_bodies.h"

namespace orbisk::sandbox {

struct FaultSwitches {
  // A call of the method is handled only once the clock has moved on by the span, or, without a span, once the
  // test releases it. Other calls go on meanwhile.
  std::map<std::string, std::optional<TimeSpan>, std::less<>> Delays;
  // A call of the method is answered with its refusal and not handled.
  std::map<std::string, ErrorMessageId, std::less<>> Refusals;
  // A call of the method ends its connection, unanswered.
  std::set<std::string, std::less<>> HangUps;
  // The next frame to leave waits for the one after it, which then leaves first.
  bool SwapNextTwo = false;
  // The body of the next frame to leave is damaged so that it cannot be read.
  bool CorruptNext = false;
  // Rewrites the bodies of replies and pushes, on every connection, until cleared.
  std::shared_ptr<HostileBodies> Hostile;
};

}  // namespace orbisk::sandbox
