#include "sandbox/handler_table.h"

#include <exception>

#include "core/errors.h"

namespace orbisk::sandbox {

namespace {

Ref<BoolAck> Refused(ErrorMessageId error) {
  auto ack = MakeRef<BoolAck>();
  ack->Result = false;
  ack->ErrorMessageId = error;
  return ack;
}

// The refusal of one reply type. A reply that can carry no refusal, or cannot be written with its other fields at
// their defaults (a required enum without a member 0), goes back as an empty body, which the client reads as a
// reply of defaults.
template <class Reply>
Bytes RefusalOf(ErrorMessageId error) {
  if constexpr (std::is_same_v<Reply, BoolAck>) {
    return OurSerializer::Serialize(*Refused(error));
  } else {
    Reply reply{};
    bool carries = true;
    // Each requires-expression asks whether the field takes the refusal; nothing is assigned in the conditions.
    // NOLINTBEGIN(bugprone-assignment-in-if-condition)
    if constexpr (requires { reply.LoginResult = Refused(error); })
      reply.LoginResult = Refused(error);
    else if constexpr (requires { reply.RegistrationResult = Refused(error); })
      reply.RegistrationResult = Refused(error);
    else if constexpr (requires { reply.Result = Refused(error); })
      reply.Result = Refused(error);
    else if constexpr (requires { reply.Response = Refused(error); })
      reply.Response = Refused(error);
    else
      carries = false;
    // NOLINTEND(bugprone-assignment-in-if-condition)
    if (!carries) return {};
    try {
      return OurSerializer::Serialize(reply);
    } catch (const ArgumentOutOfRangeError&) {
      return {};
    }
  }
}

}  // namespace

HandlerTable::HandlerTable() {
#define ORBISK_SANDBOX_REFUSAL(Name, Request, Reply) _entries[#Name].Refuse = &RefusalOf<Reply>;
  ORBISK_RPC_METHODS(ORBISK_SANDBOX_REFUSAL)
#undef ORBISK_SANDBOX_REFUSAL
}

void HandlerTable::Set(std::string_view name, Invoker handler) {
  const auto entry = _entries.find(name);
  if (entry == _entries.end()) throw KeyNotFoundError("No request named " + std::string(name));
  entry->second.Handler = std::move(handler);
}

const HandlerTable::Invoker* HandlerTable::Find(std::string_view name) const {
  const auto entry = _entries.find(name);
  return entry == _entries.end() || !entry->second.Handler ? nullptr : &entry->second.Handler;
}

bool HandlerTable::Knows(std::string_view name) const { return _entries.contains(name); }

std::vector<std::string> HandlerTable::Handled() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : _entries)
    if (entry.Handler) names.push_back(name);
  return names;
}

Bytes HandlerTable::Refusal(std::string_view name, ErrorMessageId error) const {
  const auto entry = _entries.find(name);
  return entry == _entries.end() ? Bytes{} : entry->second.Refuse(error);
}

}  // namespace orbisk::sandbox
