// Outbox: the pushes that one piece of work (a call, a finished timer, a test's push) sends to one player. Timer
// pushes leave before the others, whatever the order they were added in, since the client resolves the timers that
// other pushes refer to; within each group the order of adding stays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/our_serializer.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {

struct OutgoingPush {
  std::string Name;
  Bytes Data;
};

class Outbox {
 public:
  template <class Method>
  void Push(const typename Method::PayloadType& payload) {
    Add(Method::WireName, OurSerializer::Serialize(payload));
  }
  template <class Method>
  void Push(const Ref<typename Method::PayloadType>& payload) {
    Push<Method>(*payload);
  }
  void Add(std::string_view name, Bytes data);
  // Everything added so far, timer pushes first; the outbox is empty afterwards.
  std::vector<OutgoingPush> Take();
  bool Empty() const noexcept { return _timers.empty() && _others.empty(); }

 private:
  std::vector<OutgoingPush> _timers;
  std::vector<OutgoingPush> _others;
};

}  // namespace orbisk::sandbox
