// ICityHost: what the city view needs from the rest of the game, plugged in by the application: whether a window
// is open, the screens that taps on the city open, the lock state of building taps, the tutorial's ears and the
// sounds. The city view itself owns no screen.
#pragma once

#include <any>

#include "protocol/messages.h"

namespace orbisk {

namespace assets {
struct AudioItemProp;
}

class ICityHost {
 public:
  virtual ~ICityHost() = default;

  // A window or popup is open (a UI controller is active): the city neither pans nor takes taps.
  virtual bool IsWindowOpen() const = 0;
  // The current tab is the construction tab (or one derived from it).
  virtual bool IsConstructionTabCurrent() const = 0;
  // The construction tab of the construction window, index 0, for an empty place.
  virtual void OpenConstruction(int placeId) = 0;
  // The information tab of the building on a place: the general one while it is still being built (level 0), else
  // the building type's own.
  virtual void OpenBuildingInfo(BuildingType type, int placeId, bool underConstruction) = 0;
  // The city button of the building type is inactive: its taps are dropped.
  virtual bool IsBuildingTapLocked(BuildingType type) const = 0;
  // Tells the tutorial what was tapped.
  virtual void NotifyTutorialAction(const std::any& action) = 0;
  virtual void PlaySound(const assets::AudioItemProp& sound) = 0;
};

}  // namespace orbisk
