// What the city's screens need of the running game beyond the state, the game data and the UI: the tutorial (whether
// one runs, and what it does once a build has closed the windows) and the tutorial's city controller, which shows
// the player the place a build goes to. The application installs it; until then no tutorial runs and the city is
// left as it stands.
#pragma once

#include <functional>

namespace orbisk {

class CityScreensHost {
 public:
  struct Services {
    std::function<bool()> tutorialInProgress;
    // The tutorial's step after a build has closed every window; none when no step waits for it.
    std::function<void()> onUIControllerClosed;
    // The empty place is animated (the city controller's ActivatePlace), then the camera moves to it.
    std::function<void(int placeId)> activatePlace;
    std::function<void(int placeId)> focusOnBuilding;
  };

  CityScreensHost() = delete;

  static void Install(Services services);
  static void Reset();

  static bool TutorialInProgress();
  static void OnUIControllerClosed();
  static void ActivatePlace(int placeId);
  static void FocusOnBuilding(int placeId);
  // The place the player last opened the construction list from (the city root's); 0 without a city.
  static int LastActivePlaceID();
};

}  // namespace orbisk
