/*
 * Defines the slice 2 request methods, each forwarding to Call.
 */
#include "net/action_service_call.h"

namespace orbisk {

ORBISK_RPC_METHODS_SLICE2(ORBISK_NET_REQUEST)

}  // namespace orbisk
