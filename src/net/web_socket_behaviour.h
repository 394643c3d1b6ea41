// WebSocketBehaviour: the engine's host of the WebSocket transport's routines, a component on a helper object named
// "WebSocket" that survives scene loads and hosts nothing else.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "net/routine_host.h"

namespace orbisk {

class WebSocketBehaviour final : public engine::Component {
 public:
  // Makes the helper object on the current stage. Dropping the host destroys the object, and its routines with it.
  static std::shared_ptr<IRoutineHost> CreateHost();
};

}  // namespace orbisk
