// Whether the network can be reached, as the connect sequence asks before it dials.
//
// A machine counts as reachable through a local network as soon as one interface is up with an address, loopback
// included: a server on the same machine is a real server, and whether the remote one answers is for the connection
// to find out. Desktops never report the carrier's data network.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbisk::engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view NetworkReachabilityName(NetworkReachability reachability);

struct NetworkInterfaceState {
  std::string Name;
  bool Up = false;  // up and running
  bool Loopback = false;
  bool HasAddress = false;  // an IPv4 or IPv6 address
};

NetworkReachability ReachabilityOf(std::span<const NetworkInterfaceState> interfaces);
// The machine's interfaces now, one entry per name.
std::vector<NetworkInterfaceState> NetworkInterfaces();
NetworkReachability CurrentNetworkReachability();

}  // namespace orbisk::engine
