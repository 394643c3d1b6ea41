// What a member table knows of a member that holds a Handle: how a template points it at an object it names, and how
// a clone moves it from the original's objects to the copy's.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/scene_object.h"

namespace orbisk::engine {

// The counterparts in a copy of the objects and components of an original; empty for what was not copied.
class ReferenceMap {
 public:
  virtual ~ReferenceMap() = default;
  virtual Handle<SceneObject> ObjectFor(const SceneObject& original) const = 0;
  virtual Handle<Component> ComponentFor(const Component& original) const = 0;
};

struct ReferenceSlot {
  // The X of the member's Handle<X>.
  const std::type_info* target = nullptr;
  // Points the member at `object` itself (X is SceneObject) or at its first component that is an X; false, with the
  // member unchanged, when it has none.
  std::function<bool(void* self, SceneObject& object)> assign;
  // Moves the member to the counterpart of its target; a target without one (outside what was copied) is kept.
  std::function<void(void* self, const ReferenceMap& map)> remap;
  // A list of handles: `assign` appends, and `clear` empties the list before a template names its entries.
  std::function<void(void* self)> clear;
};

namespace detail {

template <class V>
struct HandleTarget {
  using type = void;
};
template <class X>
struct HandleTarget<Handle<X>> {
  using type = X;
};

template <class V>
concept ReferenceValue =
    !std::is_void_v<typename HandleTarget<V>::type> && (std::is_same_v<typename HandleTarget<V>::type, SceneObject> ||
                                                        std::is_polymorphic_v<typename HandleTarget<V>::type>);

template <class V>
struct ListTarget {
  using type = void;
};
template <class X>
struct ListTarget<std::vector<Handle<X>>> {
  using type = Handle<X>;
};

template <class V>
concept ReferenceListValue = ReferenceValue<typename ListTarget<V>::type>;

// The handle a template's name gives a member pointing at an X: the object itself, or its first component that is one.
template <class X>
Handle<X> HandleIn(SceneObject& object) {
  if constexpr (std::is_same_v<X, SceneObject>) {
    return object.Self();
  } else {
    return object.GetComponent<X>();
  }
}

// The counterpart of `target` in a copy; empty when it was not copied.
template <class X>
Handle<X> CounterpartOf(X& target, const ReferenceMap& map) {
  if constexpr (std::is_same_v<X, SceneObject>) {
    return map.ObjectFor(target);
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    return HandleAs<X>(map.ComponentFor(*component));
  } else {
    return {};
  }
}

template <class T, class V>
ReferenceSlot MakeReferenceSlot(std::function<V(const T&)> get, std::function<void(T&, const V&)> set) {
  using X = typename HandleTarget<V>::type;
  ReferenceSlot slot;
  slot.target = &typeid(X);
  slot.assign = [set](void* self, SceneObject& object) {
    V value = HandleIn<X>(object);
    if (!value) return false;
    set(*static_cast<T*>(self), value);
    return true;
  };
  slot.remap = [get, set](void* self, const ReferenceMap& map) {
    X* target = get(*static_cast<const T*>(self)).Get();
    if (!target) return;
    if (V mapped = CounterpartOf(*target, map)) set(*static_cast<T*>(self), mapped);
  };
  return slot;
}

// A list of handles: each name a template gives adds an entry, and a clone maps every entry as a single handle.
template <class T, class V>
ReferenceSlot MakeReferenceListSlot(std::function<V(const T&)> get, std::function<void(T&, const V&)> set) {
  using E = typename ListTarget<V>::type;
  ReferenceSlot slot;
  slot.target = &typeid(typename HandleTarget<E>::type);
  slot.assign = [get, set](void* self, SceneObject& object) {
    E value = HandleIn<typename HandleTarget<E>::type>(object);
    if (!value) return false;
    V list = get(*static_cast<const T*>(self));
    list.push_back(value);
    set(*static_cast<T*>(self), list);
    return true;
  };
  slot.remap = [get, set](void* self, const ReferenceMap& map) {
    V list = get(*static_cast<const T*>(self));
    for (E& item : list) {
      if (auto* target = item.Get()) {
        if (E mapped = CounterpartOf(*target, map)) item = mapped;
      }
    }
    set(*static_cast<T*>(self), list);
  };
  slot.clear = [set](void* self) { set(*static_cast<T*>(self), V{}); };
  return slot;
}

}  // namespace detail
}  // namespace orbisk::engine
