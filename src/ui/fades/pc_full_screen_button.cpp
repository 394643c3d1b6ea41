#include "ui/fades/pc_full_screen_button.h"

#include "engine/platform/display.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_context.h"

namespace orbisk {

void PCFullScreenButton::Describe(engine::Members<PCFullScreenButton>& members) {
  members.Property("spriteRestore", &PCFullScreenButton::spriteRestore)
      .Property("spriteCollapse", &PCFullScreenButton::spriteCollapse)
      .Field("imageButton", &PCFullScreenButton::imageButton);
}

void PCFullScreenButton::OnCreated() {
  if (auto button = GetComponent<engine::ui::Button>()) button->AddClickListener(Existence(), [this] { Toggle(); });
  engine::Stage::Current().SubscribeScreenResized(Existence(), [this](int, int) { UpdateState(); });
  UpdateState();
}

void PCFullScreenButton::Toggle() {
  engine::Display::SetFullscreen(!engine::Display::Fullscreen());
  UpdateState();
}

void PCFullScreenButton::UpdateState() {
  _isCurrentStateFullScreen = engine::Display::Fullscreen();
  if (!imageButton) return;
  const auto& name = _isCurrentStateFullScreen ? spriteRestore : spriteCollapse;
  if (name.empty()) return;
  if (auto sprite = engine::ui::UiContext::Of(engine::Stage::Current()).FindSprite(name))
    imageButton->SetSprite(*sprite);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PCFullScreenButton)
