// Handle<T>: the weak handle to a scene object, a component or a scene.
//
// The engine owns what it creates and frees it at the end of a frame; everyone else holds Handles. A Handle reads as
// empty once its target has been destroyed, and -> or * on an empty one throws NullReferenceError. Nothing outside
// the engine keeps a raw pointer to a component: a Handle is what to store, capture and compare.
//
// Handles are for the main thread. Copying one elsewhere is fine; reading its target is not.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>

namespace orbisk::engine {

namespace detail {
// Shared between a target and its handles; the target clears `alive` when the engine destroys it.
struct HandleAnchor {
  bool alive = true;
};
[[noreturn]] void ThrowEmptyHandle(const char* type);
[[noreturn]] void ThrowBadHandleCast(const char* from, const char* to);
}  // namespace detail

template <class T>
class Handle;

// The base of everything a Handle can point at directly. A copy of a tracked object is a new target.
class Tracked {
 public:
  Tracked(const Tracked&) : _anchor(std::make_shared<detail::HandleAnchor>()) {}
  // An assignment copies settings, never identity: the target keeps its own anchor, and so its handles.
  Tracked& operator=(const Tracked& other) noexcept {
    if (this == &other) return *this;
    return *this;
  }
  // True until the engine has destroyed the object (which happens at the end of a frame).
  bool IsAlive() const noexcept { return _anchor->alive; }

 protected:
  Tracked() : _anchor(std::make_shared<detail::HandleAnchor>()) {}
  ~Tracked() { _anchor->alive = false; }
  // Empties every handle to this object; the engine calls it just before it frees the object.
  void MarkGone() noexcept { _anchor->alive = false; }

 private:
  template <class>
  friend class Handle;
  std::shared_ptr<detail::HandleAnchor> _anchor;
};

template <class T>
class Handle {
 public:
  using element_type = T;

  Handle() noexcept = default;
  Handle(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): an empty handle reads naturally as nullptr

  // A handle to a live target. For an interface, build the handle from the component (HandleAs).
  template <class U>
    requires std::derived_from<U, Tracked> && std::convertible_to<U*, T*>
  explicit Handle(U& target) noexcept : _anchor(target.Tracked::_anchor), _ptr(&target) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(const Handle<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : _anchor(other._anchor), _ptr(other._ptr) {}

  // The target, or nullptr once it is destroyed.
  T* Get() const noexcept { return _anchor && _anchor->alive ? _ptr : nullptr; }
  T* operator->() const {
    T* target = Get();
    if (!target) detail::ThrowEmptyHandle(typeid(T).name());
    return target;
  }
  T& operator*() const { return *operator->(); }

  explicit operator bool() const noexcept { return Get() != nullptr; }
  bool IsEmpty() const noexcept { return Get() == nullptr; }
  void Reset() noexcept {
    _anchor.reset();
    _ptr = nullptr;
  }

  // Identity: both name the same live target, whatever static type each was taken as; all empty handles are equal.
  template <class U>
  friend bool operator==(const Handle& a, const Handle<U>& b) noexcept {
    bool aLive = !a.IsEmpty(), bLive = !b.IsEmpty();
    if (!aLive || !bLive) return aLive == bLive;
    return a._anchor == b._anchor;
  }
  friend bool operator==(const Handle& a, std::nullptr_t) noexcept { return a.IsEmpty(); }

  // Keys an unordered container by target; stable while the target lives.
  size_t Hash() const noexcept { return std::hash<const void*>{}(_anchor.get()); }

 private:
  template <class>
  friend class Handle;
  template <class U, class V>
  friend Handle<U> HandleAs(const Handle<V>& handle) noexcept;
  template <class U, class V>
  friend Handle<U> HandleCast(const Handle<V>& handle);

  Handle(std::shared_ptr<detail::HandleAnchor> anchor, T* ptr) noexcept : _anchor(std::move(anchor)), _ptr(ptr) {}

  std::shared_ptr<detail::HandleAnchor> _anchor;
  T* _ptr = nullptr;
};

// A handle to a live object, typed as the object itself.
template <class T>
  requires std::derived_from<T, Tracked>
Handle<T> HandleOf(T& target) noexcept {
  return Handle<T>(target);
}

// The target as a U (a class or an interface it implements), or an empty handle when it is not one.
template <class U, class T>
Handle<U> HandleAs(const Handle<T>& handle) noexcept {
  T* target = handle.Get();
  if (!target) return {};
  U* cast = dynamic_cast<U*>(target);
  if (!cast) return {};
  return Handle<U>(handle._anchor, cast);
}

// The target as a U; InvalidCastError when it is not one. An empty handle stays empty.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& handle) {
  T* target = handle.Get();
  if (!target) return {};
  U* cast = dynamic_cast<U*>(target);
  if (!cast) detail::ThrowBadHandleCast(typeid(*target).name(), typeid(U).name());
  return Handle<U>(handle._anchor, cast);
}

}  // namespace orbisk::engine

template <class T>
struct std::hash<orbisk::engine::Handle<T>> {
  size_t operator()(const orbisk::engine::Handle<T>& handle) const noexcept { return handle.Hash(); }
};
