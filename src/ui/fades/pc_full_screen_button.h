// PCFullScreenButton: the PC build's button that switches the window between full screen and a window. Its image
// shows `spriteRestore` while the window fills the screen and `spriteCollapse` otherwise, and follows the window
// when something else switches it (the screen's size changes with it).
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

namespace engine::ui {
class Image;
}

class PCFullScreenButton : public engine::Component {
 public:
  static void Describe(engine::Members<PCFullScreenButton>& members);

  std::string spriteRestore, spriteCollapse;
  engine::Handle<engine::ui::Image> imageButton;

  bool IsFullScreen() const noexcept { return _isCurrentStateFullScreen; }
  // What a click does.
  void Toggle();

 protected:
  void OnCreated() override;

 private:
  void UpdateState();

  bool _isCurrentStateFullScreen = false;
};

}  // namespace orbisk
