/*
 * Defines the slice 3 request methods, each forwarding to Call.
 */
#include "net/action_service_call.h"

namespace orbisk {

ORBISK_RPC_METHODS_SLICE3(ORBISK_NET_REQUEST)

}  // namespace orbisk
