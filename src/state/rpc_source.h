// Where the managers send their requests: the request client of the current connection, asked for at each request,
// since the state lives longer than one connection attempt. None while there is no connection.
#pragma once

#include <functional>

#include "net/action_service_client.h"

namespace orbisk {

using RpcSource = std::function<ActionServiceClient*()>;

inline ActionServiceClient* CurrentRpc(const RpcSource& source) { return source ? source() : nullptr; }

}  // namespace orbisk
