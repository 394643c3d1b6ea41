// Keeps one instance of an AsyncTemplate under its own object while enabled: it holds the template, makes the
// instance as soon as the template is ready, and destroys it (and lets the template go, unless DoNotUnload) when
// disabled. An unloaded template takes its instance with it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "assets/resources/async_template.h"
#include "engine/scene/component.h"

namespace orbisk::assets {

class AsyncTemplateInstance final : public engine::Component {
 public:
  static void Describe(engine::Members<AsyncTemplateInstance>& members);

  AsyncTemplate* Template() const noexcept { return _template; }
  void SetTemplate(AsyncTemplate* value);
  // The current instance, or empty.
  const engine::Handle<engine::SceneObject>& Instance() const noexcept { return _instance; }

  bool DoNotUnload = false;

  // Holds the template while enabled and makes the instance once it is ready; Release destroys the instance and
  // lets the template go.
  void Retain();
  void Release();
  std::string ToString() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void MakeInstance();
  void DestroyInstance();

  AsyncTemplate* _template = nullptr;
  bool _enabled = false;
  std::optional<LifetimeDefinition> _scope, _held;
  engine::Handle<engine::SceneObject> _instance;
  std::weak_ptr<TemplatePoolInstances> _pool;
};

}  // namespace orbisk::assets
