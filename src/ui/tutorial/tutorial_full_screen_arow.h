// TutorialFullScreenArow: the hint arrow that points a new player of the PC build at the full-screen button. A tap
// on the arrow runs the button's callback and removes the hint; a tap beside it only removes it.
#pragma once

#include <functional>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class TutorialFullScreenArow : public engine::Component {
 public:
  static void Describe(engine::Members<TutorialFullScreenArow>& members);

  void Init(std::function<void()> onClickCallback) { _onClickCallback = std::move(onClickCallback); }
  void OnButtonClick();
  void OnBackgroundClick();

 private:
  std::function<void()> _onClickCallback;
};

}  // namespace orbisk
