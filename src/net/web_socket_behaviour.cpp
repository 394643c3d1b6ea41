/*
 * Runs the transport's steps as engine coroutines on a helper scene object, whose life is tied to
 * the host that CreateHost returns.
 */
#include "net/web_socket_behaviour.h"

#include <utility>

#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace orbisk {

namespace {

// The step is taken by value, so it lives in the coroutine's frame across the waits. It is called
// before the first wait, and its first false ends the routine.
engine::Routine EveryFrame(IRoutineHost::Step step) {
  while (step()) co_await engine::NextFrame{};
}

class SceneRoutineHost final : public IRoutineHost {
 public:
  explicit SceneRoutineHost(engine::Handle<WebSocketBehaviour> host) : _host(std::move(host)) {}
  ~SceneRoutineHost() override {
    if (_host) _host->Object().Destroy();
  }

  void Start(Step step) override { _host->StartRoutine(EveryFrame(std::move(step))); }
  void StopAll() override {
    if (_host) _host->StopAllRoutines();
  }

 private:
  engine::Handle<WebSocketBehaviour> _host;
};

}  // namespace

std::shared_ptr<IRoutineHost> WebSocketBehaviour::CreateHost() {
  auto object = engine::SceneObject::Create("WebSocket");
  object->KeepAcrossLoads();
  return std::make_shared<SceneRoutineHost>(object->AddComponent<WebSocketBehaviour>());
}

}  // namespace orbisk
