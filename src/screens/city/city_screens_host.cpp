/*
 * Keeps one set of callbacks for the whole process and forwards each call to its own; an empty
 * callback means nothing happens, or false for the tutorial. The last active place is instead read
 * from the stage's CityRoot.
 */
#include "screens/city/city_screens_host.h"

#include "city/scene/city_root.h"
#include "engine/scene/stage.h"

namespace orbisk {
namespace {

// Built on first use, so a call made before Install finds empty callbacks.
CityScreensHost::Services& Current() {
  static CityScreensHost::Services services;
  return services;
}

}  // namespace

void CityScreensHost::Install(Services services) { Current() = std::move(services); }

void CityScreensHost::Reset() { Current() = {}; }

bool CityScreensHost::TutorialInProgress() { return Current().tutorialInProgress && Current().tutorialInProgress(); }

void CityScreensHost::OnUIControllerClosed() {
  if (Current().onUIControllerClosed) Current().onUIControllerClosed();
}

void CityScreensHost::ActivatePlace(int placeId) {
  if (Current().activatePlace) Current().activatePlace(placeId);
}

void CityScreensHost::FocusOnBuilding(int placeId) {
  if (Current().focusOnBuilding) Current().focusOnBuilding(placeId);
}

int CityScreensHost::LastActivePlaceID() {
  const auto root = engine::Stage::Current().FindObjectOfType<CityRoot>(engine::Inactive::Include);
  return root ? root->LastActivePlaceID() : 0;
}

}  // namespace orbisk
