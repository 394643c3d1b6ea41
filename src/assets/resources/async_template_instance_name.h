// Names a bundle template in a template: when created, it gives the template holder on its object (or the one set)
// the provider's template of that name. Without a provider for the stage it does nothing.
#pragma once

#include <string>

#include "assets/resources/async_template_instance.h"

namespace orbisk::assets {

class AsyncTemplateInstanceName final : public engine::Component {
 public:
  static void Describe(engine::Members<AsyncTemplateInstanceName>& members);

  std::string templateName;
  engine::Handle<AsyncTemplateInstance> instance;

 protected:
  void OnCreated() override;
};

}  // namespace orbisk::assets
