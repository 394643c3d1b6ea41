// A request client for tests: it records every request and keeps it unanswered until the test replies, to the oldest
// call waiting for a reply of a type, or to a call named by its wire name and place among the open calls of that name
// (so that replies can come in any order). Replies are delivered inline, or through a dispatcher given.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/errors.h"
#include "core/mock_dispatcher.h"
#include "core/ref.h"
#include "net/action_service_client.h"

namespace orbisk {

class ScriptedRpc final : public ActionServiceClient {
 public:
  ScriptedRpc() : ActionServiceClient(_inline) {}
  explicit ScriptedRpc(IDispatcher& dispatcher) : ActionServiceClient(dispatcher) {}

  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    names.reserve(_calls.size());
    for (const auto& call : _calls) names.push_back(call.Name);
    return names;
  }
  std::size_t Waiting() const noexcept { return _calls.size(); }
  template <class T>
  bool Waits() const {
    return std::ranges::any_of(_calls, [](const Call& call) { return *call.Reply.ReplyType == typeid(T); });
  }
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
  std::size_t Open(std::string_view name) const {
    return static_cast<std::size_t>(std::ranges::count_if(_calls, [&](const Call& c) { return c.Name == name; }));
  }
  template <class T>
  Ref<T> RequestOf(std::string_view name, std::size_t nth = 0) const {
    return _calls[Find(name, nth)].Request.template As<T>();
  }
  template <class T>
  void Answer(std::string_view name, std::size_t nth, const Ref<T>& reply) {
    const auto at = Find(name, nth);
    auto pending = std::move(_calls[at].Reply);
    _calls.erase(_calls.begin() + static_cast<std::ptrdiff_t>(at));
    pending.Resolve(ProtocolValue::Of(reply));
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
  std::size_t Find(std::string_view name, std::size_t nth) const {
    for (std::size_t i = 0; i < _calls.size(); ++i) {
      if (_calls[i].Name == name && nth-- == 0) return i;
    }
    throw InvalidOperationError("No such call is open: " + std::string(name));
  }

  MockDispatcher _inline;
  std::vector<Call> _calls;
};

}  // namespace orbisk
