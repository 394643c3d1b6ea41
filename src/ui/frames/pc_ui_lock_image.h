// PCUILockImage: the shade around a window of the PC build; a click on it closes the window, as the back key does,
// unless a tutorial runs or the window is the one that names a new player. Outside the PC build it turns itself off.
#pragma once

#include <functional>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class PCUILockImage : public engine::Component {
 public:
  static void Describe(engine::Members<PCUILockImage>& members);

  // Whether a tutorial runs; the tutorial plugs it in, none runs without it.
  static void SetTutorialCheck(std::function<bool()> inProgress);

  void OnLockImageClick();

 protected:
  void OnStart() override;
};

}  // namespace orbisk
