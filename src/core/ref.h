// Ref<T>: the shared, nullable handle to a record.
//
// Managers and screens share records and patch them in place, so sub-messages and list elements are Refs. Using an
// empty one through -> or * throws NullReferenceError instead of crashing. == compares the records by value where
// the record has equality, and does not compile otherwise; Same(a, b) asks whether two handles hold one record.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/errors.h"

namespace orbisk {

namespace detail {
[[noreturn]] void ThrowEmptyRef(const char* type);
[[noreturn]] void ThrowBadRefCast(const char* from, const char* to);
}  // namespace detail

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): an empty handle reads naturally as nullptr
  explicit Ref(std::shared_ptr<T> ptr) noexcept : _ptr(std::move(ptr)) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) noexcept : _ptr(other.Shared()) {}  // NOLINT(google-explicit-constructor)
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(Ref<U>&& other) noexcept : _ptr(std::move(other).TakeShared()) {}  // NOLINT(google-explicit-constructor)

  T* operator->() const {
    if (!_ptr) detail::ThrowEmptyRef(typeid(T).name());
    return _ptr.get();
  }
  T& operator*() const {
    if (!_ptr) detail::ThrowEmptyRef(typeid(T).name());
    return *_ptr;
  }

  explicit operator bool() const noexcept { return static_cast<bool>(_ptr); }
  bool IsEmpty() const noexcept { return !_ptr; }
  // The record or nullptr; for code that tests before it touches.
  T* Get() const noexcept { return _ptr.get(); }
  const std::shared_ptr<T>& Shared() const& noexcept { return _ptr; }
  std::shared_ptr<T> TakeShared() && noexcept { return std::move(_ptr); }
  void Reset() noexcept { _ptr.reset(); }

  // Value equality: two empty handles are equal, an empty and a full one are not.
  friend bool operator==(const Ref& a, const Ref& b)
    requires std::equality_comparable<T>
  {
    if (a._ptr == b._ptr) return true;
    if (!a._ptr || !b._ptr) return false;
    return *a._ptr == *b._ptr;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a._ptr; }

 private:
  std::shared_ptr<T> _ptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// Identity: both hold the very same record (or both are empty).
template <class T, class U>
bool Same(const Ref<T>& a, const Ref<U>& b) noexcept {
  return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
}

// The record as a U, or an empty handle when it is none.
template <class U, class T>
Ref<U> RefAs(const Ref<T>& ref) noexcept {
  return Ref<U>(std::dynamic_pointer_cast<U>(ref.Shared()));
}

// The record as a U; InvalidCastError when it is none. An empty handle stays empty.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  if (!ref) return {};
  auto cast = std::dynamic_pointer_cast<U>(ref.Shared());
  if (!cast) detail::ThrowBadRefCast(typeid(T).name(), typeid(U).name());
  return Ref<U>(std::move(cast));
}

}  // namespace orbisk

template <class T>
struct std::hash<orbisk::Ref<T>> {
  size_t operator()(const orbisk::Ref<T>& ref) const noexcept
    requires requires(const T& t) { std::hash<T>{}(t); }
  {
    return ref ? std::hash<T>{}(*ref) : 0;
  }
};
