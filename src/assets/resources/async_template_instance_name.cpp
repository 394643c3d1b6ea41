/*
 * Resolves a template name once, at creation, and hands the result to an AsyncTemplateInstance,
 * which does the holding and instantiating.
 */
#include "assets/resources/async_template_instance_name.h"

#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_services.h"
#include "engine/templates/component_members.h"

namespace orbisk::assets {

void AsyncTemplateInstanceName::Describe(engine::Members<AsyncTemplateInstanceName>& members) {
  members.Property("template", &AsyncTemplateInstanceName::templateName)
      .Field("instance", &AsyncTemplateInstanceName::instance);
}

void AsyncTemplateInstanceName::OnCreated() {
  auto* provider = ResourceServices::Of(Stage()).provider;
  if (!provider) return;
  // A holder set beforehand wins over the one on the same object; with neither, the name is not
  // looked up.
  if (!instance) instance = GetComponent<AsyncTemplateInstance>();
  if (instance) instance->SetTemplate(&provider->GetTemplate(templateName));
}

}  // namespace orbisk::assets

ORBISK_REGISTER_COMPONENT(orbisk::assets::AsyncTemplateInstanceName)
