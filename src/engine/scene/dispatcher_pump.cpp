#include "engine/scene/dispatcher_pump.h"

#include <utility>

#include "core/errors.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

DispatcherPump::DispatcherPump(std::shared_ptr<IFrameActionQueue> queue) : _queue(std::move(queue)) {
  if (!_queue) throw NullReferenceError("A dispatcher pump needs a queue");
}

Handle<DispatcherPump> DispatcherPump::Instance() {
  auto& registration = Stage::Current().Local<Registration>();
  if (registration.instance.IsEmpty()) {
    throw InvalidOperationError("The dispatcher cannot be used until it is attached to a scene object and initialised");
  }
  return registration.instance;
}

bool DispatcherPump::HasInstance() { return !Stage::Current().Local<Registration>().instance.IsEmpty(); }

void DispatcherPump::OnCreated() {
  _queue->SetMainThread(std::this_thread::get_id());
  auto& registration = Stage().Local<Registration>();
  if (registration.instance.IsEmpty()) registration.instance = HandleOf(*this);
  Object().KeepAcrossLoads();
  Stage().AddFrameHook(FrameHook::BeforeUpdate, Existence(), [self = HandleOf(*this)] {
    if (self && self->IsActiveAndEnabled()) self->_queue->PumpActionQueue();
  });
}

void DispatcherPump::OnDestroyed() {
  // Only the registered pump unregisters: a second one going must not leave the stage without its live pump.
  auto& registration = Stage().Local<Registration>();
  if (registration.instance == HandleOf(*this)) registration.instance.Reset();
}

}  // namespace orbisk::engine
