// The program's types that are a given class or derive from it, as the registry of component classes knows them:
// the registered classes in the order registered (an interface that is no component itself is not among them).
// The components are the only types the program lists, so both questions have the same answer.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/component_types.h"

namespace orbisk::engine {

struct ReflectionHelpers {
  template <class I>
  static std::vector<std::type_index> GetTypesImplementing() {
    std::vector<std::type_index> types;
    for (const std::string& name : ComponentTypes::Implementing<I>()) {
      if (const ComponentTypes::Entry* entry = ComponentTypes::Find(name)) types.push_back(entry->type);
    }
    return types;
  }
  template <class I>
  static std::vector<std::type_index> GetComponentsImplementing() {
    return GetTypesImplementing<I>();
  }
};

}  // namespace orbisk::engine
