// A registry holding at most one value per exact run-time type, all deriving from T. Context providers register
// their services in one when they are built and serve them through typed getters.
//
// A value is found only under its exact run-time type, never under a base or an interface. Values are kept in
// the order their types were first mapped. No lock: main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/assert2.h"
#include "core/errors.h"
#include "core/ref.h"
#include "core/runtime_type.h"

namespace orbisk {

template <class T>
class IContainer {
 public:
  virtual ~IContainer() = default;
  virtual void Map(Ref<T> value) = 0;
  // The value stored under exactly `type`, or an empty handle. ArgumentError "this expression must be true" when
  // `type` is neither T nor derives from it.
  virtual Ref<T> Get(const RuntimeType& type) const = 0;

  // The value stored under exactly T2, or an empty handle. Asking for a type that cannot derive from T does not
  // compile.
  template <class T2>
    requires std::derived_from<T2, T>
  Ref<T2> Get() const {
    return RefAs<T2>(Find(std::type_index(typeid(T2))));
  }

 protected:
  virtual Ref<T> Find(std::type_index type) const = 0;
};

template <class T>
class Container : public IContainer<T> {
 public:
  using IContainer<T>::Get;

  Container() = default;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  ~Container() override = default;

  // Stores the value under its own run-time type, replacing what was stored there. ArgumentNullError when empty.
  void Map(Ref<T> value) override {
    if (!value) throw ArgumentNullError("value");
    std::type_index type(typeid(*value));
    auto [slot, added] = _index.try_emplace(type, _values.size());
    if (added)
      _values.push_back(std::move(value));
    else
      _values[slot->second] = std::move(value);
  }

  // What is stored is kept under its own type, which derives from T: a type found needs no check. The check throws
  // and catches inside, which costs microseconds, and the map's views ask for their controllers every frame.
  Ref<T> Get(const RuntimeType& type) const override {
    if (Ref<T> found = Find(type.Index())) return found;
    Assert2::IsTrue(type.DerivesFrom<T>());
    return {};
  }

  // Forgets every value; the values themselves live on with their other holders.
  virtual void Dispose() {
    _index.clear();
    _values.clear();
  }

  size_t Count() const { return _values.size(); }
  auto begin() const { return _values.begin(); }
  auto end() const { return _values.end(); }

 protected:
  Ref<T> Find(std::type_index type) const override {
    auto it = _index.find(type);
    return it == _index.end() ? Ref<T>() : _values[it->second];
  }

 private:
  std::unordered_map<std::type_index, size_t> _index;
  std::vector<Ref<T>> _values;
};

}  // namespace orbisk
