// A value computed once, on first read. Safe from any thread: concurrent first readers wait for the one
// computation. A factory that fails leaves the value uncomputed, so the next read tries again.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "core/errors.h"

namespace orbisk {

template <class T>
class Lazy {
 public:
  explicit Lazy(std::function<T()> factory) : _factory(std::move(factory)) {
    if (!_factory) throw ArgumentNullError("factory");
  }
  Lazy(const Lazy&) = delete;
  Lazy& operator=(const Lazy&) = delete;

  const T& Value() {
    std::lock_guard lock(_mutex);
    if (!_value) _value.emplace(_factory());
    return *_value;
  }

  bool IsValueCreated() const {
    std::lock_guard lock(_mutex);
    return _value.has_value();
  }

 private:
  std::function<T()> _factory;
  mutable std::mutex _mutex;
  std::optional<T> _value;
};

}  // namespace orbisk
