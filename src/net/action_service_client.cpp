/*
 * Defines the slice 0 request methods, each forwarding to Call.
 */
#include "net/action_service_client.h"

#include "net/action_service_call.h"

namespace orbisk {

ORBISK_RPC_METHODS_SLICE0(ORBISK_NET_REQUEST)

}  // namespace orbisk
