// The screen of a view-model class that the player sees now: the first active one, or none.
#pragma once

#include "engine/scene/stage.h"
#include "journeys/support/journey.h"

namespace orbisk::journeys {

template <class T>
engine::Handle<T> ShownScreen(Player& player) {
  for (const auto& found : player.Stage().FindObjectsOfType<T>()) {
    if (found->Object().ActiveInHierarchy()) return found;
  }
  return {};
}

}  // namespace orbisk::journeys
