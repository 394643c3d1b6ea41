// The pulse of a combining screen's places (the forge's materials, the workshop's gems): the input places that hold
// something and, last, the result place grow from three quarters to their size while their fade images appear; the
// empty input places stand still and unseen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace orbisk::PlaceTweens {

void Start(const std::vector<engine::Handle<engine::SceneObject>>& places,
           const std::vector<engine::Handle<engine::ui::Image>>& fades, std::uint64_t filled);
// Every place at its size, every fade image white and opaque.
void Stop(const std::vector<engine::Handle<engine::SceneObject>>& places,
          const std::vector<engine::Handle<engine::ui::Image>>& fades);

}  // namespace orbisk::PlaceTweens
