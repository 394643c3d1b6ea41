// ProtocolValue: a message record or an enum value whose type is known only at run time, as the by-key serializer
// takes and gives them. As<T>() hands the record back typed and throws InvalidCastError for any other type.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/errors.h"
#include "core/ref.h"

namespace orbisk {

class ProtocolValue {
 public:
  ProtocolValue() noexcept = default;
  ProtocolValue(std::shared_ptr<void> value, const std::type_info& type) noexcept
      : _value(std::move(value)), _type(&type) {}

  template <class T>
    requires std::is_class_v<T>
  static ProtocolValue Of(const Ref<T>& record) {
    return record ? ProtocolValue(record.Shared(), typeid(T)) : ProtocolValue();
  }
  template <class E>
    requires std::is_enum_v<E>
  static ProtocolValue Of(E value) {
    return ProtocolValue(std::make_shared<E>(value), typeid(E));
  }

  bool IsEmpty() const noexcept { return !_value; }
  explicit operator bool() const noexcept { return static_cast<bool>(_value); }
  // The type of the value; nullptr when empty.
  const std::type_info* Type() const noexcept { return _value ? _type : nullptr; }
  bool Is(const std::type_info& type) const noexcept { return _value && *_type == type; }
  const void* Get() const noexcept { return _value.get(); }
  void* Get() noexcept { return _value.get(); }

  // The record; an empty Ref when the value is empty.
  template <class T>
    requires std::is_class_v<T>
  Ref<T> As() const {
    if (!_value) return {};
    CheckType(typeid(T));
    return Ref<T>(std::static_pointer_cast<T>(_value));
  }
  // The enum value; NullReferenceError when empty.
  template <class E>
    requires std::is_enum_v<E>
  E As() const {
    if (!_value) ThrowEmpty();
    CheckType(typeid(E));
    return *static_cast<const E*>(_value.get());
  }

  // Throws InvalidCastError unless the value is empty or of that type.
  void CheckType(const std::type_info& type) const;

 private:
  [[noreturn]] static void ThrowEmpty();

  std::shared_ptr<void> _value;
  const std::type_info* _type = nullptr;
};

}  // namespace orbisk
