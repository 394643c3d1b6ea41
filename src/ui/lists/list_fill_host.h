// ListFillHost: the one object on which frame-stepped list fills run, kept across scene loads, so that a fill goes
// on to its last entry when the tab that started it is hidden meanwhile.
#pragma once

#include "engine/scene/scene_singleton.h"

namespace orbisk {

class ListFillHost final : public engine::SceneSingleton<ListFillHost> {};

}  // namespace orbisk
