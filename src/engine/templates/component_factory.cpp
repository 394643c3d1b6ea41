/*
 * Keeps one process-wide table of component factories by type, guarded by a mutex, and wraps a
 * component for access to its registered members.
 */
#include "engine/templates/component_factory.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace orbisk::engine {
namespace {

struct Factories {
  std::mutex mutex;
  std::unordered_map<std::type_index, ComponentFactory> byType;
};

Factories& TheFactories() {
  // Built on first use, so Add also works during static initialization.
  static Factories factories;
  return factories;
}

}  // namespace

void ComponentFactories::Add(const ComponentFactory& factory) {
  auto& factories = TheFactories();
  std::lock_guard lock(factories.mutex);
  // A later factory for the same type replaces the earlier one.
  factories.byType[std::type_index(*factory.type)] = factory;
}

const ComponentFactory* ComponentFactories::Find(const std::type_info& type) {
  auto& factories = TheFactories();
  std::lock_guard lock(factories.mutex);
  auto it = factories.byType.find(std::type_index(type));
  // The pointer outlives the lock: map elements keep their address when others are added.
  return it == factories.byType.end() ? nullptr : &it->second;
}

MemberTarget TargetOfComponent(Component& component) {
  const ClassInfo* info = MemberRegistry::FindByType(typeid(component));
  if (!info) return {};
  // dynamic_cast to void* gives the start of the whole object, which may differ from its Component
  // part.
  return MemberTarget(*info, dynamic_cast<void*>(&component));
}

}  // namespace orbisk::engine
