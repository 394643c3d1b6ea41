// RuntimeType: a type as a value, which knows at run time which classes it derives from. A lookup keyed by type
// takes one when the type is chosen at run time and must be checked against what the lookup holds.
#pragma once

#include <typeindex>
#include <typeinfo>

namespace orbisk {

class RuntimeType {
 public:
  template <class T>
  static RuntimeType Of() {
    return RuntimeType(typeid(T), [] { throw static_cast<T*>(nullptr); });
  }

  std::type_index Index() const noexcept { return _index; }

  // Whether the type is Base or derives from it (publicly and without ambiguity); an interface counts as a base.
  template <class Base>
  bool DerivesFrom() const {
    try {
      _throwPointer();
    } catch (Base*) {
      return true;
    } catch (...) {
    }
    return false;
  }

  bool operator==(const RuntimeType& other) const noexcept { return _index == other._index; }

 private:
  RuntimeType(std::type_index index, void (*throwPointer)()) : _index(index), _throwPointer(throwPointer) {}

  std::type_index _index;
  // Throws a null pointer of the type, which a handler of any of its bases catches.
  void (*_throwPointer)();
};

}  // namespace orbisk
