// ITutorialValueObject: how a tutorial finds a row or a screen by value. A row returns what identifies it (a
// research id, a building type); steps compare it by value with what they look for.
#pragma once

#include <any>

namespace orbisk {

class ITutorialValueObject {
 public:
  virtual ~ITutorialValueObject() = default;
  virtual std::any GetTutorialValue() const = 0;
};

}  // namespace orbisk
