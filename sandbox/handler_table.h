// HandlerTable: the sandbox's dispatch from a request's wire name to its typed handler. Every method of the
// schema's request service has an entry from the start, which knows how to refuse it (a BoolAck reply, or the
// BoolAck result inside the reply, set to false with the error id; any other reply type goes back empty). A
// handler is added per method through its tag:
//
//   table.On<rpc::Login>([](CallContext& call, const LoginRequest& request) { ...; return reply; });
//
// Handlers run on the server's thread, one call at a time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {

class CallContext;

class HandlerTable {
 public:
  using Invoker = std::function<Bytes(CallContext& call, ByteView request)>;
  using Refuser = Bytes (*)(ErrorMessageId error);

  HandlerTable();

  template <class Method, class Handler>
  void On(Handler handler) {
    using Request = typename Method::RequestType;
    using Reply = typename Method::ReplyType;
    static_assert(std::is_invocable_v<Handler&, CallContext&, const Request&>,
                  "a handler takes the call and the method's request");
    Set(Method::WireName, [handler = std::move(handler)](CallContext& call, ByteView body) mutable {
      const auto request = OurSerializer::Deserialize<Request>(body);
      const auto reply = AsRef<Reply>(handler(call, *request));
      return OurSerializer::Serialize(*reply);
    });
  }

  // The handler of a method, or null when it has none (also for names outside the schema).
  const Invoker* Find(std::string_view name) const;
  // Whether the schema knows the name.
  bool Knows(std::string_view name) const;
  // The methods that have a handler, by name.
  std::vector<std::string> Handled() const;
  // The reply body that refuses `name` with `error`; empty for a name outside the schema.
  Bytes Refusal(std::string_view name, ErrorMessageId error) const;

 private:
  struct Entry {
    Refuser Refuse = nullptr;
    Invoker Handler;
  };

  template <class Reply, class Value>
  static Ref<Reply> AsRef(Value&& value) {
    if constexpr (std::is_same_v<std::decay_t<Value>, Ref<Reply>>)
      return std::forward<Value>(value);
    else
      return MakeRef<Reply>(std::forward<Value>(value));
  }
  void Set(std::string_view name, Invoker handler);

  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace orbisk::sandbox
