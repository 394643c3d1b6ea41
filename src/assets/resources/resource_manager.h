// The built-in templates by path (files of a template library), one ResourceResult each for the manager's life.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/resources/resource_result.h"

namespace orbisk::assets {

class ResourceManager {
 public:
  ResourceManager(engine::TemplateLibrary& library, engine::IRoutineProvider& routines);
  ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // Made on first request; no load is started.
  ResourceResult& GetTemplate(const std::string& path);
  void Collect();
  void Dispose();

 private:
  engine::TemplateLibrary& _library;
  engine::IRoutineProvider& _routines;
  engine::Handle<engine::SceneObject> _holder;
  std::map<std::string, std::unique_ptr<ResourceResult>> _results;
};

}  // namespace orbisk::assets
