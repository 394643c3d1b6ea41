// DispatcherPump: the component that runs the main-thread dispatcher's queue once per frame.
//
// Other threads queue actions on the FrameDispatcher; the main thread runs them in this component's step, which
// hooks in before the components' updates. When the component is created it makes the current thread the
// dispatcher's main thread, registers itself and its dispatcher as the game's (unless a live pump is registered)
// and keeps its object across loads. Destroying any pump clears the registration.
#pragma once

#include <memory>

#include "core/frame_dispatcher.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {

class DispatcherPump final : public Component {
 public:
  // NullReferenceError for an empty dispatcher. The pump shares it with whoever else holds it.
  explicit DispatcherPump(std::shared_ptr<FrameDispatcher> dispatcher);

  // The registered pump; InvalidOperationError before one is created and initialised, or after it is destroyed.
  static Handle<DispatcherPump> Instance();
  static bool HasInstance();

  FrameDispatcher& Dispatcher() const noexcept { return *_dispatcher; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  struct Registration {
    Handle<DispatcherPump> instance;
  };

  std::shared_ptr<FrameDispatcher> _dispatcher;
};

}  // namespace orbisk::engine
