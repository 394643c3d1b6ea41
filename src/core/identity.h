// The object a handle refers to, for comparing and hashing by identity. Handle types of other folders add an
// overload beside their own type.
#pragma once

#include <concepts>
#include <memory>

#include "core/ref.h"

namespace orbisk {

template <class T>
const void* IdentityOf(const Ref<T>& handle) {
  return handle.Get();
}
template <class T>
const void* IdentityOf(const std::shared_ptr<T>& handle) {
  return handle.get();
}
template <class T>
const void* IdentityOf(const std::unique_ptr<T>& handle) {
  return handle.get();
}
template <class T>
const void* IdentityOf(const T* handle) {
  return handle;
}

template <class T>
concept IdentityHandle = requires(const T& handle) {
  { IdentityOf(handle) } -> std::convertible_to<const void*>;
};

}  // namespace orbisk
