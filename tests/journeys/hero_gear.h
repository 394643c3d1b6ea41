// What the journeys of the hero's gear share: the shown screen of a view-model class.
#pragma once

#include "engine/scene/stage.h"
#include "journeys/support/journey.h"

namespace orbisk::journeys {

// The active screen of that class, or none.
template <class T>
engine::Handle<T> ShownScreen(Player& player) {
  for (const auto& found : player.Stage().FindObjectsOfType<T>()) {
    if (found->Object().ActiveInHierarchy()) return found;
  }
  return {};
}

}  // namespace orbisk::journeys
