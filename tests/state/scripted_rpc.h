// A request client for tests: it records every request and keeps it unanswered until the test replies.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/errors.h"
#include "core/ref.h"
#include "net/action_service_client.h"

namespace orbisk {

class ScriptedRpc final : public ActionServiceClient {
 public:
  struct InlineDispatcher final : IDispatcher {
    void Dispatch(Action action) override { action(); }
  };
  ScriptedRpc() : ActionServiceClient(_inline) {}

  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    for (const auto& call : _calls) names.push_back(call.Name);
    return names;
  }
  std::size_t Waiting() const noexcept { return _calls.size(); }
  // The request of the oldest call.
  template <class T>
  Ref<T> Request() const {
    return _calls.front().Request.template As<T>();
  }
  // The request of the newest call.
  template <class T>
  Ref<T> Newest() const {
    return _calls.back().Request.template As<T>();
  }
  // Answers the oldest request that waits for a reply of this type.
  template <class T>
  void Reply(const Ref<T>& reply) {
    auto it = std::ranges::find_if(_calls, [](const Call& call) { return *call.Reply.ReplyType == typeid(T); });
    if (it == _calls.end()) throw InvalidOperationError("No request waits for that reply");
    auto call = std::move(*it);
    _calls.erase(it);
    call.Reply.Resolve(ProtocolValue::Of(reply));
  }

 protected:
  void Send(std::string_view methodName, const ProtocolValue& request, PendingReply reply) override {
    _calls.push_back({std::string(methodName), request, std::move(reply)});
  }

 private:
  struct Call {
    std::string Name;
    ProtocolValue Request;
    PendingReply Reply;
  };
  InlineDispatcher _inline;
  std::vector<Call> _calls;
};

}  // namespace orbisk
