// MapEngineTickBehaviour: drives the editor's tools each frame: the update listeners in the frame's update, the
// late-update listeners in its late update, each list in order of subscription.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/lifetime.h"
#include "engine/scene/component.h"

namespace orbisk {

class MapEngineTickBehaviour : public engine::Component {
 public:
  void SubscribeOnUpdate(const Lifetime& lifetime, std::function<void()> action);
  void SubscribeOnLateUpdate(const Lifetime& lifetime, std::function<void()> action);
  // Runs the listeners now; a listener that throws stops the pass.
  void Tick();
  void LateTick();

 protected:
  void OnUpdate() override { Tick(); }
  void OnLateUpdate() override { LateTick(); }
  void OnDestroyed() override;

 private:
  using Listeners = std::vector<std::shared_ptr<std::function<void()>>>;
  static void Add(const std::shared_ptr<Listeners>& list, const Lifetime& lifetime, std::function<void()> action);
  static void Run(const Listeners& list);

  // Shared with the subscriptions' end actions, which may outlive the component.
  std::shared_ptr<Listeners> _update = std::make_shared<Listeners>();
  std::shared_ptr<Listeners> _lateUpdate = std::make_shared<Listeners>();
};

}  // namespace orbisk
