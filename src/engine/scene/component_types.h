// The registry of component classes: names to make them by (content names its components), copies by dynamic type
// (cloning a subtree copies components it knows only as Component), and which registered classes derive from or
// implement a given class or interface.
//
//   ORBISK_COMPONENT_TYPE(Button);   // in the .cpp of Button, inside its namespace
//
// Registration happens while the program starts; queries are for the main thread.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {

class SceneObject;

class ComponentTypes {
 public:
  struct Entry {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;                // empty without a default constructor
    std::function<std::unique_ptr<Component>(const Component&)> copy;  // empty when not copyable
    void (*throwPointer)();  // throws a T*, so that a handler can test what T converts to
  };

  // Registers T under `name` (its bare class name by default). InvalidOperationError for a name taken by another
  // class; registering the same class again does nothing.
  template <class T>
    requires std::derived_from<T, Component>
  static void Register(std::string name = BareClassName(typeid(T))) {
    Entry entry{std::move(name), std::type_index(typeid(T)), {}, {}, [] { throw static_cast<T*>(nullptr); }};
    if constexpr (std::default_initializable<T>) entry.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::copy_constructible<T>) {
      entry.copy = [](const Component& source) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(source)));
      };
    }
    Add(std::move(entry));
  }

  static const Entry* Find(std::string_view name) noexcept;
  static const Entry* Find(const std::type_info& type) noexcept;

  // Adds a new component of the registered name. KeyNotFoundError for an unknown name, NotSupportedError for a
  // class without a default constructor.
  static Handle<Component> AddTo(SceneObject& object, std::string_view name);
  // A new, unattached copy of `source`, by its dynamic class. NotSupportedError when that class is unregistered or
  // not copyable.
  static std::unique_ptr<Component> Copy(const Component& source);

  // The names of the registered classes that are I or derive from it, in the order registered.
  template <class I>
  static std::vector<std::string> Implementing() {
    std::vector<std::string> names;
    for (const Entry& entry : Entries()) {
      try {
        entry.throwPointer();
      } catch (I*) {
        names.push_back(entry.name);
      } catch (...) {
      }
    }
    return names;
  }

 private:
  static void Add(Entry entry);
  static const std::vector<Entry>& Entries();
};

}  // namespace orbisk::engine

// Registers a component class when the program starts.
#define ORBISK_COMPONENT_TYPE(Type)                                    \
  [[maybe_unused]] static const bool kComponentTypeRegistered_##Type = \
      (::orbisk::engine::ComponentTypes::Register<Type>(), true)
