// HudPC: the PC and browser HUD. It stays in view under windows; its parts follow the game state through their
// bindings to `State`, so a state change only rebinds it. The windows' columns keep below its top bar (`_topBar`),
// however high a narrow window stacks it, and beside its side columns (`_sideColumns`: the side buttons and, on the
// kingdoms' map, the kingdoms' list's button) or over them whole.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "screens/hud/hud_base.h"

namespace orbisk {

namespace engine::ui {
class Canvas;
}

class HudPC : public HudBase {
 public:
  static void Describe(engine::Members<HudPC>& members);

  void Init() override;
  void SwitchState(GameState state) override;
  GameState State() const noexcept { return CurrentState(); }

  engine::Handle<engine::SceneObject> _topBar;
  std::vector<engine::Handle<engine::SceneObject>> _sideColumns;

 protected:
  void OnLateUpdate() override;

 private:
  // The top bar's height in screen pixels when the windows last moved below it.
  float _barPixels = -1;
  // How far in from the screen's right side the side columns reached when the windows last learnt it, in pixels.
  float _sidePixels = -1;
  // The canvas above the top bar, found again only once what is live on the stage changes or the bar is another.
  engine::Handle<engine::ui::Canvas> _barCanvas;
  const engine::SceneObject* _barCanvasOf = nullptr;
  std::uint64_t _barCanvasAt = 0;
};

}  // namespace orbisk
