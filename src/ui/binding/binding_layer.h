// BindingLayer: the binding layer that templates hand their "{Member}" attributes to. Installed, every instance of
// a template gets a MemberBinder per binding, beside its element; it binds when the instance is activated. Layers
// may overlap: the last one made that still lives serves.
#pragma once

#include "engine/templates/template_instantiator.h"

namespace orbisk {

class BindingLayer final : public engine::ITemplateBinder {
 public:
  // Installs itself for as long as it lives.
  BindingLayer();
  ~BindingLayer() override;
  BindingLayer(const BindingLayer&) = delete;
  BindingLayer& operator=(const BindingLayer&) = delete;

  void Bind(const engine::TemplateBinding& binding) override;
};

}  // namespace orbisk
