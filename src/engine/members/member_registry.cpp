/*
 * Maps types and names to functions that return a class's table. Add stores only the function, and
 * the lookups call it when the table is wanted. The mutex guards the maps alone and is released
 * before a table function runs, so building a table may itself use the registry without
 * deadlocking.
 */
#include "engine/members/member_registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace orbisk::engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<std::type_index, MemberRegistry::TableFunction> byType;
  // Kept so that Get can list the classes that share an ambiguous name.
  std::unordered_map<std::type_index, std::string> fullNames;
  // Short and full names both; a short name shared by two classes holds both.
  std::map<std::string, std::vector<std::type_index>, std::less<>> byName;
};

Registry& TheRegistry() {
  // A local static is made on first use, so registrations that run before main find it ready
  // whatever order their files are initialised in.
  static Registry registry;
  return registry;
}

void AddName(Registry& registry, std::string name, std::type_index type) {
  auto& types = registry.byName[std::move(name)];
  // Without this check a class registered twice, or one outside any namespace, whose short and
  // full names are equal, would be ambiguous with itself.
  if (std::ranges::find(types, type) == types.end()) types.push_back(type);
}

}  // namespace

void MemberRegistry::Add(const std::type_info& type, TableFunction table) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // A repeated registration replaces the earlier function.
  registry.byType[std::type_index(type)] = table;
  registry.fullNames[std::type_index(type)] = FullTypeName(type);
  AddName(registry, ShortTypeName(type), std::type_index(type));
  AddName(registry, FullTypeName(type), std::type_index(type));
}

const ClassInfo* MemberRegistry::Find(std::string_view name) {
  auto& registry = TheRegistry();
  TableFunction table = nullptr;
  {
    std::lock_guard lock(registry.mutex);
    auto it = registry.byName.find(name);
    if (it == registry.byName.end() || it->second.size() != 1) return nullptr;
    // Cannot miss, because Add fills byType before the names and under the same lock.
    table = registry.byType.at(it->second.front());
  }
  return &table();
}

const ClassInfo& MemberRegistry::Get(std::string_view name, const SourcePosition& where) {
  if (const ClassInfo* info = Find(name)) return *info;
  // Find gives null for both unknown and ambiguous names, so the name is looked up again to tell
  // them apart. Any candidates found mean it was ambiguous.
  auto& registry = TheRegistry();
  std::string candidates;
  {
    std::lock_guard lock(registry.mutex);
    if (auto it = registry.byName.find(name); it != registry.byName.end()) {
      for (const auto& type : it->second) candidates += (candidates.empty() ? "" : ", ") + registry.fullNames.at(type);
    }
  }
  if (!candidates.empty()) throw SourceError(where, "ambiguous class '" + std::string(name) + "': " + candidates);
  throw SourceError(where, "unknown class '" + std::string(name) + "'");
}

const ClassInfo* MemberRegistry::FindByType(const std::type_info& type) {
  auto& registry = TheRegistry();
  TableFunction table = nullptr;
  {
    std::lock_guard lock(registry.mutex);
    auto it = registry.byType.find(std::type_index(type));
    if (it == registry.byType.end()) return nullptr;
    table = it->second;
  }
  return &table();
}

namespace detail {

// The wanted type goes by its table name and the given one by its C++ name, so an int given to a
// float member reads "takes float, not int".
void ThrowWrongValueType(const MemberInfo& member, const std::any& value) {
  throw InvalidCastError(member.owner->Name() + "." + member.name + " takes " + member.type->name + ", not " +
                         (value.has_value() ? ShortTypeName(value.type()) : std::string("nothing")));
}

void ThrowWrongArgument(const ActionInfo& action, const std::any* argument) {
  // A null pointer and an empty any are both reported as no argument.
  std::string given = argument && argument->has_value() ? ShortTypeName(argument->type()) : std::string("no argument");
  std::string wanted = action.parameter ? action.parameter->name : std::string("no argument");
  throw InvalidCastError(action.owner->Name() + "." + action.name + " takes " + wanted + ", not " + given);
}

}  // namespace detail

}  // namespace orbisk::engine
