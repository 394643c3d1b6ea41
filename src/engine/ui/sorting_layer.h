// The drawing and hit order of the interface, back to front. A canvas names its layer; within a layer its order
// decides, and within a canvas the order of the hierarchy.
#pragma once

#include "core/enum_names.h"

namespace orbisk::engine::ui {

enum class SortingLayer { World, Windows, TutorialLock, Popups, TutorialArrow, Spinner, TutorialPopups };
ORBISK_ENUM_NAMES(SortingLayer, World, Windows, TutorialLock, Popups, TutorialArrow, Spinner, TutorialPopups)

}  // namespace orbisk::engine::ui
