// The tutorial's progress: the client sends its whole record at each step, and one done mark of a small tour at a
// time; the player's snapshot keeps both, so the next sign-in starts where the last one left off.
#include <algorithm>

#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {
namespace {

BoolAck Ok() {
  BoolAck ack;
  ack.Result = true;
  return ack;
}

Ref<TutorialProgress>& ProgressOf(CallContext& call) {
  auto& progress = call.CurrentPlayer().State->TutorialProgress;
  if (!progress) progress = MakeRef<TutorialProgress>();
  return progress;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Tutorial) {
  table.On<rpc::SetTutorialProgress>([](CallContext& call, const TutorialProgress& record) {
    auto& progress = ProgressOf(call);
    progress->Progress = record.Progress;
    progress->TutorialProgressEx = record.TutorialProgressEx;
    return Ok();
  });
  table.On<rpc::SetTutorialProgressEx>([](CallContext& call, const TutorialProgressPair& pair) {
    auto& marks = ProgressOf(call)->TutorialProgressEx;
    const bool known =
        std::any_of(marks.begin(), marks.end(), [&](const auto& mark) { return mark && mark->Key == pair.Key; });
    if (!known) marks.push_back(MakeRef<TutorialProgressPair>(pair));
    return Ok();
  });
}

}  // namespace orbisk::sandbox
