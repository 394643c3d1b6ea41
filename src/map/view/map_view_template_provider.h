// MapViewTemplateProvider: the gate through which the view cells of one showing take their templates, so that
// everything the showing used can be unloaded (its instances destroyed) when it ends.
#pragma once

#include <set>
#include <string>

namespace orbisk {

namespace assets {
class ResourceManager;
class ResourceResult;
}  // namespace assets

class MapViewTemplateProvider {
 public:
  // Forgets what was recorded before.
  void Initialize(assets::ResourceManager* resources);
  // InvalidOperationError without a source of templates (none given, or after Dispose).
  assets::ResourceResult& GetTemplate(const std::string& name);
  bool Used(const std::string& name) const { return _used.contains(name); }
  // Unloads every template handed out; a second call only forgets the source again.
  void Dispose();

 private:
  assets::ResourceManager* _resources = nullptr;
  std::set<std::string> _used;
};

}  // namespace orbisk
