/*
 * Keeps the living layers in order of creation, registers the newest with the template
 * instantiator, and turns each template binding into a configured MemberBinder on the bound
 * object.
 */
#include "ui/binding/binding_layer.h"

#include <vector>

#include "ui/binding/member_binder.h"

namespace orbisk {

namespace {

// The living layers, the last made serving.
std::vector<BindingLayer*>& Layers() {
  static std::vector<BindingLayer*> layers;
  return layers;
}

}  // namespace

BindingLayer::BindingLayer() {
  Layers().push_back(this);
  engine::TemplateInstantiator::SetBinder(this);
}

BindingLayer::~BindingLayer() {
  std::erase(Layers(), this);
  // Layers may die in any order: with this one erased first, the back of the list is the newest
  // survivor, and an empty list uninstalls the binder.
  engine::TemplateInstantiator::SetBinder(Layers().empty() ? nullptr : Layers().back());
}

void BindingLayer::Bind(const engine::TemplateBinding& binding) {
  auto binder = binding.object->AddComponent<MemberBinder>();
  binder->target = binding.model;
  binder->member = binding.boundMember;
  binder->parameter = binding.parameter;
  binder->element = binding.component;
  binder->elementMember = binding.member;
}

}  // namespace orbisk
