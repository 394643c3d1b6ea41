/*
 * Keeps the name of each template it hands out in a set, so Dispose goes through it once, however
 * many cells asked for it.
 */
#include "map/view/map_view_template_provider.h"

#include "assets/resources/resource_manager.h"
#include "core/errors.h"

namespace orbisk {

void MapViewTemplateProvider::Initialize(assets::ResourceManager* resources) {
  _resources = resources;
  // Names are only dropped here; unloading an earlier showing's templates takes Dispose.
  _used.clear();
}

assets::ResourceResult& MapViewTemplateProvider::GetTemplate(const std::string& name) {
  if (!_resources) throw InvalidOperationError("The map view has no templates to take from");
  _used.insert(name);
  return _resources->GetTemplate(name);
}

void MapViewTemplateProvider::Dispose() {
  if (_resources) {
    for (const auto& name : _used) _resources->GetTemplate(name).Dispose();
  }
  _used.clear();
  _resources = nullptr;
}

}  // namespace orbisk
