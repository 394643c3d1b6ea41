/*
 * Ties one instance to the component's enabled state and the template's readiness. Enabling the
 * component or setting a template goes through Retain, which subscribes, becomes an owner and
 * waits for the pool; disabling, replacing the template or its unload destroys the instance.
 * _scope bounds the subscriptions of one Retain, _held the time the template may be pointed at.
 */
#include "assets/resources/async_template_instance.h"

#include "assets/end_scope.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"

namespace orbisk::assets {

void AsyncTemplateInstance::Describe(engine::Members<AsyncTemplateInstance>& members) {
  members.Property("doNotUnload", &AsyncTemplateInstance::DoNotUnload);
}

std::string AsyncTemplateInstance::ToString() const {
  return "AsyncTemplateInstance(template:" + (_template ? _template->Name() : std::string("null")) +
         ", enabled:" + (_enabled ? "True" : "False") + ", doNotUnload:" + (DoNotUnload ? "True" : "False") + ")";
}

void AsyncTemplateInstance::SetTemplate(AsyncTemplate* value) {
  if (value == _template) return;
  Release();
  EndScope(_held);
  // Assigned after the old scope has ended, since that scope's action sets _template to null.
  _template = value;
  if (!_template) return;
  // The template's manager may end before this component; it is let go of then.
  _held.emplace(Lifetimes::CreateIntersection({Existence(), _template->Owner()}));
  _held->Lifetime().AddAction([this] {
    DestroyInstance();
    EndScope(_scope);
    _template = nullptr;
  });
  Retain();
}

void AsyncTemplateInstance::OnEnabled() {
  _enabled = true;
  Retain();
}

void AsyncTemplateInstance::OnDisabled() {
  _enabled = false;
  // The template stays owned and the listeners subscribed; the _enabled check in Retain's listener
  // stops a template that becomes ready meanwhile from making an instance.
  if (DoNotUnload) {
    DestroyInstance();
    return;
  }
  Release();
}

// Gives up ownership even with DoNotUnload, which OnDisabled leaves in place.
void AsyncTemplateInstance::OnDestroyed() { SetTemplate(nullptr); }

void AsyncTemplateInstance::Retain() {
  if (!_enabled || !_template) return;
  EndScope(_scope);
  _scope.emplace(Lifetimes::Define(Existence()));
  _template->SubscribeOnUnload(_scope->Lifetime(), [this] { DestroyInstance(); });
  _template->Retain(this);
  _template->OnReady(_scope->Lifetime(), [this] {
    if (_enabled) MakeInstance();
  });
}

void AsyncTemplateInstance::Release() {
  DestroyInstance();
  EndScope(_scope);
  if (_template) _template->Release(this);
}

void AsyncTemplateInstance::MakeInstance() {
  DestroyInstance();
  auto pool = _template->Template();
  if (!pool) return;
  _instance = pool->Instantiate(ObjectHandle())->ObjectHandle();
  _pool = pool;
}

void AsyncTemplateInstance::DestroyInstance() {
  if (!_instance) return;
  // The pool may have gone with an unloaded template; the instance is then only destroyed.
  if (auto pool = _pool.lock(); pool && pool->IsInstantiated(_instance)) pool->Release(_instance);
  _instance->Destroy();
  _instance = {};
}

}  // namespace orbisk::assets

ORBISK_REGISTER_COMPONENT(orbisk::assets::AsyncTemplateInstance)
