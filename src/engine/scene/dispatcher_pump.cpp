#include "engine/scene/dispatcher_pump.h"

#include <utility>

#include "core/errors.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

DispatcherPump::DispatcherPump(std::shared_ptr<FrameDispatcher> dispatcher) : _dispatcher(std::move(dispatcher)) {
  if (!_dispatcher) throw NullReferenceError("A dispatcher pump needs a dispatcher");
}

Handle<DispatcherPump> DispatcherPump::Instance() {
  auto& registration = engine::Stage::Current().Local<Registration>();
  if (registration.instance.IsEmpty()) {
    throw InvalidOperationError("The dispatcher cannot be used until it is attached to a scene object and initialised");
  }
  return registration.instance;
}

bool DispatcherPump::HasInstance() { return !engine::Stage::Current().Local<Registration>().instance.IsEmpty(); }

void DispatcherPump::OnCreated() {
  _dispatcher->BindToCurrentThread();
  auto& registration = Stage().Local<Registration>();
  if (registration.instance.IsEmpty()) {
    registration.instance = HandleOf(*this);
    FrameDispatcher::SetInstance(_dispatcher.get());
  }
  Object().KeepAcrossLoads();
  Stage().AddFrameHook(FrameHook::BeforeUpdate, Existence(), [self = HandleOf(*this)] {
    if (self && self->IsActiveAndEnabled()) self->_dispatcher->PumpActionQueue();
  });
}

void DispatcherPump::OnDestroyed() {
  // Whichever pump goes, the registration goes with it: the queue is pumped on by any pump that lives, but the
  // game's instance is the registered one's alone.
  Stage().Local<Registration>().instance.Reset();
  FrameDispatcher::SetInstance(nullptr);
}

}  // namespace orbisk::engine
