// HudScene: builds the HUD over the city and the maps: a canvas of its own under the windows, holding the HUD's
// template for the build kind (its PC variant on the PC build) with the HudController at its root. The scene's
// names, for the stage's scene loader, are "Scene_Hud_Mobile" (phones) and "Scene_Hud_Standalone" (PC).
#pragma once

#include "engine/scene/handle.h"
#include "ui/screen_catalogue.h"
#include "ui/theme/theme.h"

namespace orbisk {

namespace engine {
class SceneObject;
class TemplateLibrary;
}  // namespace engine
class HudController;

namespace HudScene {

inline constexpr const char* kMobile = "Scene_Hud_Mobile";
inline constexpr const char* kStandalone = "Scene_Hud_Standalone";
// The HUD draws above the city and below the windows' canvas.
inline constexpr int kSortingOrder = -10;
// The PC HUD lays its top and bottom rows out side by side down to kPcRowsWidth, and one part under another below it
// (template Pc/Hud/Hud), down to the narrowest width its parts fit, kPcNarrowestWidth.
inline constexpr float kPcRowsWidth = 3100;
inline constexpr float kPcNarrowestWidth = 1400;
// The height of the phone HUD's column, in canvas units.
inline constexpr float kPhoneMinimumHeight = Theme::kPhoneMinimumHeight;

const char* SceneName(BuildKind kind);
// The template of the build kind: "Hud/Hud", or "Pc/Hud/Hud" on the PC.
const char* TemplateName(BuildKind kind);
// The HUD's canvas (in the phone's or the PC's units) with the HUD under it; the template's failure propagates.
engine::Handle<HudController> Build(BuildKind kind, engine::TemplateLibrary& library,
                                    const engine::Handle<engine::SceneObject>& parent = {});

}  // namespace HudScene
}  // namespace orbisk
