/*
 * Keeps one process-wide list of component classes and two maps, from name and from type, to
 * positions in it. Add fills all three together; both Find overloads look in a map and return a
 * pointer into the list, or null. AddTo and Copy go through Find to the entry's factory, turning a
 * missing entry or an empty factory into an error.
 */
#include "engine/scene/component_types.h"

#include <map>
#include <unordered_map>

#include "core/errors.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine {
namespace {

// The entries, with an index by name and by class: templates look a class up for every component they make.
struct Registered {
  // Positions stay right when the vector grows; pointers handed out by Find may not.
  std::vector<ComponentTypes::Entry> entries;
  std::map<std::string, size_t, std::less<>> byName;
  std::unordered_map<std::type_index, size_t> byType;
};

Registered& Registry() {
  // Built on first use, since registrations run from static initialisers in several sources, in no
  // fixed order between them.
  static Registered registered;
  return registered;
}

}  // namespace

void ComponentTypes::Add(Entry entry) {
  auto& registry = Registry();
  if (auto found = registry.byName.find(entry.name); found != registry.byName.end()) {
    if (registry.entries[found->second].type == entry.type) return;
    throw InvalidOperationError("The component name '" + entry.name + "' is already registered for another class");
  }
  const size_t at = registry.entries.size();
  registry.byName.emplace(entry.name, at);
  registry.byType.emplace(entry.type, at);  // a class under a second name keeps its first
  registry.entries.push_back(std::move(entry));
}

const std::vector<ComponentTypes::Entry>& ComponentTypes::Entries() { return Registry().entries; }

const ComponentTypes::Entry* ComponentTypes::Find(std::string_view name) noexcept {
  auto& registry = Registry();
  auto found = registry.byName.find(name);
  return found == registry.byName.end() ? nullptr : &registry.entries[found->second];
}

const ComponentTypes::Entry* ComponentTypes::Find(const std::type_info& type) noexcept {
  auto& registry = Registry();
  auto found = registry.byType.find(std::type_index(type));
  return found == registry.byType.end() ? nullptr : &registry.entries[found->second];
}

Handle<Component> ComponentTypes::AddTo(SceneObject& object, std::string_view name) {
  const Entry* entry = Find(name);
  if (!entry) throw KeyNotFoundError("No component class is registered as '" + std::string(name) + "'");
  if (!entry->create) throw NotSupportedError("The component class '" + entry->name + "' needs arguments");
  return object.AddComponent(entry->create());
}

std::unique_ptr<Component> ComponentTypes::Copy(const Component& source) {
  // typeid of a reference gives the dynamic class, so an unregistered class is not found under a
  // registered base, which would copy only the base part.
  const Entry* entry = Find(typeid(source));
  if (!entry || !entry->copy) throw NotSupportedError("A " + source.ClassName() + " cannot be copied");
  return entry->copy(source);
}

}  // namespace orbisk::engine
