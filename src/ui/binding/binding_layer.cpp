#include "ui/binding/binding_layer.h"

#include "ui/binding/member_binder.h"

namespace orbisk {

BindingLayer::BindingLayer() { engine::TemplateInstantiator::SetBinder(this); }

BindingLayer::~BindingLayer() { engine::TemplateInstantiator::SetBinder(nullptr); }

void BindingLayer::Bind(const engine::TemplateBinding& binding) {
  auto binder = binding.object->AddComponent<MemberBinder>();
  binder->target = binding.model;
  binder->member = binding.boundMember;
  binder->parameter = binding.parameter;
  binder->element = binding.component;
  binder->elementMember = binding.member;
}

}  // namespace orbisk
