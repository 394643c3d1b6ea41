/*
 * Keeps one process-wide resurrection order, which PlugResurrect replaces and ResurrectTroops
 * runs; while it is empty a request is dropped with a warning.
 */
#include "ui/navigation/army_navigation.h"

#include <utility>

#include "core/log.h"

namespace orbisk::ArmyOrders {
namespace {

// Built on first use, so plugging during static initialisation works too.
ResurrectOrder& Resurrect() {
  static ResurrectOrder order;
  return order;
}

}  // namespace

void PlugResurrect(ResurrectOrder order) { Resurrect() = std::move(order); }

void ResurrectTroops(const Ref<MultipleTroopsRequest>& request) {
  if (!Resurrect()) {
    Log::Warning("No entry takes the resurrection order; nothing is sent");
    return;
  }
  Resurrect()(request);
}

}  // namespace orbisk::ArmyOrders
