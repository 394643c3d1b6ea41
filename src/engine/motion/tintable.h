// What colour tweens and clips animate on a component: its tint (a picture's colour, a text's, a group's opacity as
// white with alpha). Components that draw implement it.
#pragma once

#include "engine/render/color.h"

namespace orbisk::engine {

class ITintable {
 public:
  virtual ~ITintable() = default;
  virtual Color Tint() const = 0;
  virtual void SetTint(Color color) = 0;
};

// What a clip's sprite-frame keys switch: the picture a component shows out of a list (a frame of a flip-book, the
// attachment of a skeleton's slot). An index past the list shows nothing; -1 shows nothing.
class IFrameSwitch {
 public:
  virtual ~IFrameSwitch() = default;
  virtual void SetFrame(int index) = 0;
};

}  // namespace orbisk::engine
