// IRoutineHost: the least of the engine's routines that the WebSocket transport needs: steps that run once per
// frame on the main thread. A step returns whether it wants to run again in the next frame; the first step runs
// inside Start. StopAll ends every step of the host, also from inside one of them. The engine's routines serve it
// through an adapter; tests step it by hand.
#pragma once

#include <functional>

namespace orbisk {

class IRoutineHost {
 public:
  using Step = std::function<bool()>;

  virtual ~IRoutineHost() = default;
  virtual void Start(Step step) = 0;
  virtual void StopAll() = 0;
};

}  // namespace orbisk
