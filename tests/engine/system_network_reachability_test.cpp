/*
 * Feeds hand-made interface lists to ReachabilityOf and compares the answers, then checks that
 * this machine's real list leads CurrentNetworkReachability to the local area result.
 */
#include "engine/system/network_reachability.h"

#include <gtest/gtest.h>

namespace orbisk::engine {
namespace {

TEST(NetworkReachability, AnyInterfaceUpWithAnAddressCountsLoopbackIncluded) {
  using enum NetworkReachability;
  // The three flags after the name are up, loopback and has an address. An interface counts when
  // it is up and has an address, so cableOut fails on the first flag and noAddress on the last.
  const NetworkInterfaceState loopback{"lo", true, true, true};
  const NetworkInterfaceState wired{"eth0", true, false, true};
  const NetworkInterfaceState cableOut{"eth0", false, false, true};
  const NetworkInterfaceState noAddress{"wlan0", true, false, false};
  const NetworkInterfaceState loopbackDown{"lo", false, true, true};
  struct Case {
    std::vector<NetworkInterfaceState> interfaces;
    NetworkReachability expected;
  };
  const Case cases[] = {
      {{loopback}, ReachableViaLocalAreaNetwork},
      {{loopback, cableOut}, ReachableViaLocalAreaNetwork},
      {{loopbackDown, wired}, ReachableViaLocalAreaNetwork},
      {{loopbackDown, cableOut, noAddress}, NotReachable},
      {{}, NotReachable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReachabilityOf(c.interfaces), c.expected) << c.interfaces.size() << " interfaces";

  // This machine has at least its loopback up.
  const auto interfaces = NetworkInterfaces();
  EXPECT_TRUE(std::ranges::any_of(interfaces, [](const auto& i) { return i.Loopback && i.Up && i.HasAddress; }));
  EXPECT_EQ(CurrentNetworkReachability(), ReachableViaLocalAreaNetwork);
  EXPECT_EQ(NetworkReachabilityName(NotReachable), "NotReachable");
}

}  // namespace
}  // namespace orbisk::engine
