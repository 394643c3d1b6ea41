// The answers that client code gives its own tasks of acknowledgements: a success, or a refusal with its reason.
#pragma once

#include "core/log.h"
#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::BoolAcks {

// A success. Each call makes a record of its own: a shared one could be patched in place by whoever holds it.
inline Ref<BoolAck> True() { return MakeRef<BoolAck>(BoolAck{.Result = true}); }

// A refusal for `reason`.
inline Ref<BoolAck> False(ErrorMessageId reason) {
  return MakeRef<BoolAck>(BoolAck{.Result = false, .ErrorMessageId = reason});
}

// A success, or a refusal for `reason`. A success with a reason is a caller's slip: it is logged as a failed
// assertion and both values are kept as given.
inline Ref<BoolAck> Of(bool result, ErrorMessageId reason = ErrorMessageId::Empty) {
  if (result && reason != ErrorMessageId::Empty) {
    Log::Format(LogType::Assert, "Result should be false if message id is set");
  }
  return MakeRef<BoolAck>(BoolAck{.Result = result, .ErrorMessageId = reason});
}

}  // namespace orbisk::BoolAcks
