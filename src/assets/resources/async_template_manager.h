// One AsyncTemplate per template name for the manager's life.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/bundles/game_resources_path_provider.h"
#include "assets/resources/async_template.h"

namespace orbisk::assets {

// Hands out templates by name, making each on its first request and returning the same one
// afterwards. Asking for a template loads nothing; that starts with its Retain.
class AsyncTemplateManager {
 public:
  AsyncTemplateManager(const Lifetime& lifetime, IResourcePathProvider& paths, AsyncBundleManager& bundles,
                       engine::TemplateLibrary& library, engine::IRoutineProvider& routines);
  ~AsyncTemplateManager();
  AsyncTemplateManager(const AsyncTemplateManager&) = delete;
  AsyncTemplateManager& operator=(const AsyncTemplateManager&) = delete;

  AsyncTemplate& GetTemplate(const std::string& name);

 private:
  Lifetime _lifetime;
  IResourcePathProvider& _paths;
  AsyncBundleManager& _bundles;
  engine::TemplateLibrary& _library;
  engine::IRoutineProvider& _routines;
  engine::Handle<engine::SceneObject> _holder;
  // Holds the templates by pointer and drops none before the manager goes, so a reference from
  // GetTemplate lasts until then.
  std::map<std::string, std::unique_ptr<AsyncTemplate>> _templates;
};

}  // namespace orbisk::assets
