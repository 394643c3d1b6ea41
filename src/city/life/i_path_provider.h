// What a walking state asks of the object it moves: where to go next, how fast, and which way to face.
#pragma once

#include "core/vectors.h"

namespace orbisk {

class IPathProvider {
 public:
  virtual ~IPathProvider() = default;
  virtual Vector3 GetTargetPoint() = 0;
  virtual float GetSpeed() const = 0;
  virtual void SetDirection(Vector3 direction) = 0;
  virtual void SetDefaultDirection() = 0;
};

}  // namespace orbisk
