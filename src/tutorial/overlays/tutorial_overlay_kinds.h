// The settings the tutorial's overlays share: which way the arrow points, which buttons the big popup offers and
// where the small popup stands.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/enum_names.h"

namespace orbisk {

// Where the arrow points: down from above its target, up from below it, or from the side, for a row of a list
// whose neighbours above and below it would otherwise cover.
enum class ArrowDirection : int32_t { ToDown = 0, ToUp = 1, ToLeft = 2, ToRight = 3 };
ORBISK_ENUM_NAMES(ArrowDirection, ToDown, ToUp, ToLeft, ToRight)

enum class TutorialPopupAction : int32_t { Continue = 0, Start = 1 };
ORBISK_ENUM_NAMES(TutorialPopupAction, Continue, Start)

// Upper, Midle and Bottom are on the screen; the two hidden places are beyond its upper and lower edges.
enum class PopupPosition : int32_t { HideUpper = 0, Upper = 1, Midle = 2, Bottom = 3, HideBottom = 4 };
ORBISK_ENUM_NAMES(PopupPosition, HideUpper, Upper, Midle, Bottom, HideBottom)

// The big popup's buttons, one per entry, in the order given; an entry without a callback hides the popup.
using TutorialPopupActions = std::vector<std::pair<TutorialPopupAction, std::function<void()>>>;

}  // namespace orbisk
