// MapRequests: a request client for the map's tests. It keeps every call unanswered until the test answers one by
// its name and place among the open calls of that name, in any order, so replies can arrive as a slow server sends
// them. Replies are delivered through the given dispatcher, as the real client's are.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/ref.h"
#include "net/action_service_client.h"

namespace orbisk {

class MapRequests final : public ActionServiceClient {
 public:
  using ActionServiceClient::ActionServiceClient;

  // Every wire name, in the order sent.
  std::vector<std::string> Sent;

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
    Sent.emplace_back(methodName);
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
  std::vector<Call> _calls;
};

}  // namespace orbisk
