// KeepClear: how far a rectangle moves to keep clear of the panels that stand over what it marks, as a label over the
// world keeps clear of the interface's panels over it. A rectangle that reaches into a cover while its middle lies
// beside it moves to the cover's edge, along the axis that moves it least; one whose middle lies under a cover stays,
// hidden there with what it marks. The covers are met in turn, each with the rectangle as the ones before moved it.
#pragma once

#include <span>

#include "core/rect.h"
#include "core/vectors.h"

namespace orbisk::engine::ui {

Vector2 KeepClear(const Rect& box, std::span<const Rect> covers);

}  // namespace orbisk::engine::ui
