/*
 * Turns a flag on a scene component into one call of the rate-the-app service, through a pointer
 * that all instances share.
 */
#include "app/debug/test_show_pop_up.h"

#include "engine/templates/component_members.h"
#include "services/support/rate_app_service.h"

namespace orbisk {
namespace {

RateAppService*& Service() {
  static RateAppService* service = nullptr;
  return service;
}

}  // namespace

void TestShowPopUp::Describe(engine::Members<TestShowPopUp>& members) { members.Field("work", &TestShowPopUp::work); }

void TestShowPopUp::SetService(RateAppService* service) { Service() = service; }

void TestShowPopUp::ShowPoup() {
  if (RateAppService* service = Service()) service->TryShowRateAppWindow(RateMessageType::Building);
}

void TestShowPopUp::OnUpdate() {
  if (!work) return;
  // Cleared before the call, so one setting asks once; without a service the request is simply
  // dropped.
  work = false;
  ShowPoup();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TestShowPopUp)
