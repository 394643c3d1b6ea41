// Fades of a canvas group's alpha and of an image's colour alpha: the group or image is the tween's target, so
// Kill(target) stops them.
#pragma once

#include "engine/motion/tween_handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace orbisk {

engine::TweenHandle FadeGroup(const engine::Handle<engine::ui::CanvasGroup>& group, float alpha, float seconds);
engine::TweenHandle FadeImage(const engine::Handle<engine::ui::Image>& image, float alpha, float seconds);

}  // namespace orbisk
