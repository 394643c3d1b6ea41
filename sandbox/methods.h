// A tag type for every request and every push of the schema, made from the generated service tables: rpc::Login
// names the request "Login" with its request and reply types, push::TimerAdded the push and its payload type.
// Handlers and pushes are declared through these tags, so a handler's signature always matches the schema.
#pragma once

#include <string_view>

#include "protocol/services.h"

namespace orbisk::sandbox {

namespace rpc {
#define ORBISK_SANDBOX_RPC_TAG(Name, Request, Reply)    \
  struct Name {                                         \
    using RequestType = Request;                        \
    using ReplyType = Reply;                            \
    static constexpr std::string_view WireName = #Name; \
  };
ORBISK_RPC_METHODS(ORBISK_SANDBOX_RPC_TAG)
#undef ORBISK_SANDBOX_RPC_TAG
}  // namespace rpc

namespace push {
#define ORBISK_SANDBOX_PUSH_TAG(Name, Payload, Unused)  \
  struct Name {                                         \
    using PayloadType = Payload;                        \
    static constexpr std::string_view WireName = #Name; \
  };
ORBISK_PUSH_METHODS(ORBISK_SANDBOX_PUSH_TAG)
#undef ORBISK_SANDBOX_PUSH_TAG
}  // namespace push

}  // namespace orbisk::sandbox
