#include "ui/navigation/army_navigation.h"

#include <utility>

namespace orbisk {
namespace {

ArmyOrders& Slot() {
  static ArmyOrders orders;
  return orders;
}

}  // namespace

void ArmyOrders::Plug(ArmyOrders orders) { Slot() = std::move(orders); }

const ArmyOrders& ArmyOrders::Current() { return Slot(); }

}  // namespace orbisk
