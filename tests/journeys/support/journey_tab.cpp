/*
 * Keeps two counters shared by all tabs of the process: one follows activations that have begun
 * and not ended, the other the handlers run by the latest Beat.
 */
#include "journeys/support/journey_tab.h"

#include "engine/templates/component_members.h"

namespace orbisk::journeys {
namespace {

int g_live = 0, g_heard = 0;

}  // namespace

void JourneyTab::Describe(engine::Members<JourneyTab>& members) {
  members.Base<Tab>().Property("caption", &JourneyTab::caption).Property("Caption", [](const JourneyTab& self) {
    return self.caption;
  });
}

Signal<>& JourneyTab::Pulse() {
  static Signal<> pulse(Lifetime::Eternal());
  return pulse;
}

int JourneyTab::LiveSubscriptions() noexcept { return g_live; }

int JourneyTab::Heard() noexcept { return g_heard; }

void JourneyTab::Beat() {
  // Zeroed before firing because the handlers add to it: two live activations leave it at 2.
  g_heard = 0;
  Pulse().Fire();
}

void JourneyTab::ActivateCore(const std::any& data) {
  Tab::ActivateCore(data);
  ++g_live;
  // Tied to the activation, like the subscription below, so both end with it.
  Activation().AddAction([] { --g_live; });
  Pulse().Subscribe(Activation(), [] { ++g_heard; });
  RebindAll();
}

}  // namespace orbisk::journeys

ORBISK_REGISTER_COMPONENT(orbisk::journeys::JourneyTab)
