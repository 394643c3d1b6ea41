// The game's interface on a stage: a root canvas in the build kind's shape (1300 units wide on a phone, 1800 high
// on a PC) holding the UI root with its layers, window frame and popup frame over the screens' templates. The
// running program builds the scene "Scene_UI" with it; journeys build the same one for screens on their own.
#pragma once

#include "engine/scene/handle.h"
#include "engine/templates/template_library.h"
#include "ui/frames/ui_root.h"
#include "ui/screen_catalogue.h"

namespace orbisk::UiScene {

inline constexpr const char* kName = "Scene_UI";

// The canvas object is the returned root's parent, made without a parent of its own (in the scene being built).
engine::Handle<UIRoot> Build(BuildKind kind, engine::TemplateLibrary& library,
                             UnbuiltScreens unbuilt = UnbuiltScreens::Default());

}  // namespace orbisk::UiScene
