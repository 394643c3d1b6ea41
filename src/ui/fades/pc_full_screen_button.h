// PCFullScreenButton: the PC build's button that switches the window between full screen and a window. Its image
// shows `spriteRestore` while the window fills the screen and `spriteCollapse` otherwise, and follows the window
// when something else switches it (the screen's size changes with it).
#pragma once

#include <functional>
#include <string>

#include "core/lifetime.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/tutorial/tutorial_full_screen_arow.h"

namespace orbisk {

namespace engine::ui {
class Image;
}

class PCFullScreenButton : public engine::Component {
 public:
  static void Describe(engine::Members<PCFullScreenButton>& members);

  std::string spriteRestore, spriteCollapse;
  engine::Handle<engine::ui::Image> imageButton;
  // The hint arrow shown once, at the first act's tutorials, while both flags hold.
  engine::Handle<TutorialFullScreenArow> tutorialArrow;
  bool canShowTutorialArrow = true;
  bool fullScreenFlag = true;

  // What the button asks of the tutorials: their starts and the current act's id. Unplugged, no arrow shows.
  struct TutorialHooks {
    std::function<void(const Lifetime&, std::function<void()>)> listenTutorialStart;
    std::function<std::string()> currentActId;
  };
  static void PlugTutorial(TutorialHooks hooks);

  bool IsFullScreen() const noexcept { return _isCurrentStateFullScreen; }
  // What a click does.
  void Toggle();

 protected:
  void OnCreated() override;
  void OnStart() override;

 private:
  void UpdateState();
  void CheckArrow();

  bool _isCurrentStateFullScreen = false;
};

}  // namespace orbisk
