// ClientRpcBase: the one transport operation behind every typed request.
#pragma once

#include <functional>
#include <string_view>
#include <typeinfo>

#include "protocol/protocol_value.h"

namespace orbisk {

class ClientRpcBase {
 public:
  virtual ~ClientRpcBase() = default;

  // What a request waits for: the reply's type, and how to hand the decoded reply to the request's task.
  struct PendingReply {
    const std::type_info* ReplyType = nullptr;
    std::function<void(const ProtocolValue& reply)> Resolve;
  };

 protected:
  // Sends `request` under its wire name; when the reply arrives it is read as the reply type and resolved.
  virtual void Send(std::string_view methodName, const ProtocolValue& request, PendingReply reply) = 0;
};

}  // namespace orbisk
