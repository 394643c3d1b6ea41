/*
 * Lists the machine's network interfaces and reduces them to one answer.
 * CurrentNetworkReachability passes a fresh list to ReachabilityOf, which touches no system state
 * and so can be given made-up interfaces.
 */
#include "engine/system/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <utility>

namespace orbisk::engine {
namespace {

constexpr std::array<std::pair<NetworkReachability, std::string_view>, 3> Names{{
    {NetworkReachability::NotReachable, "NotReachable"},
    {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
    {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
}};

}  // namespace

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
  for (const auto& [value, name] : Names) {
    if (value == reachability) return name;
  }
  return "Unknown";
}

NetworkReachability ReachabilityOf(std::span<const NetworkInterfaceState> interfaces) {
  // Both conditions must hold on the same interface; one that is up without an address and another
  // with an address but down don't add up.
  const bool any = std::ranges::any_of(interfaces, [](const auto& i) { return i.Up && i.HasAddress; });
  return any ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceState> NetworkInterfaces() {
  std::vector<NetworkInterfaceState> result;
  ifaddrs* list = nullptr;
  // On failure the list is empty, which ReachabilityOf reads as not reachable.
  if (getifaddrs(&list) != 0) return result;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    // getifaddrs gives an entry per address, so a name can come several times and its entries are
    // merged.
    auto it = std::ranges::find(result, std::string_view(entry->ifa_name), &NetworkInterfaceState::Name);
    if (it == result.end()) it = result.insert(result.end(), NetworkInterfaceState{.Name = entry->ifa_name});
    it->Up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    it->Loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    // An interface may have no address at all, and then the pointer is null.
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    // Kept once true, so a later entry of another family can't clear it.
    it->HasAddress = it->HasAddress || family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return result;
}

NetworkReachability CurrentNetworkReachability() { return ReachabilityOf(NetworkInterfaces()); }

}  // namespace orbisk::engine
