#include "engine/scene/component_types.h"

#include <algorithm>

#include "core/errors.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine {
namespace {

std::vector<ComponentTypes::Entry>& Registry() {
  static std::vector<ComponentTypes::Entry> entries;
  return entries;
}

}  // namespace

void ComponentTypes::Add(Entry entry) {
  auto& entries = Registry();
  for (const Entry& existing : entries) {
    if (existing.name != entry.name) continue;
    if (existing.type == entry.type) return;
    throw InvalidOperationError("The component name '" + entry.name + "' is already registered for another class");
  }
  entries.push_back(std::move(entry));
}

const std::vector<ComponentTypes::Entry>& ComponentTypes::Entries() { return Registry(); }

const ComponentTypes::Entry* ComponentTypes::Find(std::string_view name) noexcept {
  const auto& entries = Registry();
  auto it = std::find_if(entries.begin(), entries.end(), [name](const Entry& entry) { return entry.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

const ComponentTypes::Entry* ComponentTypes::Find(const std::type_info& type) noexcept {
  const auto& entries = Registry();
  std::type_index index(type);
  auto it = std::find_if(entries.begin(), entries.end(), [index](const Entry& entry) { return entry.type == index; });
  return it == entries.end() ? nullptr : &*it;
}

Handle<Component> ComponentTypes::AddTo(SceneObject& object, std::string_view name) {
  const Entry* entry = Find(name);
  if (!entry) throw KeyNotFoundError("No component class is registered as '" + std::string(name) + "'");
  if (!entry->create) throw NotSupportedError("The component class '" + entry->name + "' needs arguments");
  return object.AddComponent(entry->create());
}

std::unique_ptr<Component> ComponentTypes::Copy(const Component& source) {
  const Entry* entry = Find(typeid(source));
  if (!entry || !entry->copy) throw NotSupportedError("A " + source.ClassName() + " cannot be copied");
  return entry->copy(source);
}

}  // namespace orbisk::engine
