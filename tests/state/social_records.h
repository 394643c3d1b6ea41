// Small records that the social managers' tests build again and again.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::testing {

inline Ref<UserId> Id(std::int64_t id) {
  auto userId = MakeRef<UserId>();
  userId->Id = id;
  return userId;
}

inline Ref<BoolAck> Ack(bool result, ErrorMessageId error = ErrorMessageId::Empty) {
  auto ack = MakeRef<BoolAck>();
  ack->Result = result;
  ack->ErrorMessageId = error;
  return ack;
}

}  // namespace orbisk::testing
