// Assert2: argument checks that raise a typed error with a fixed message when a condition does not hold. They only
// raise; they write nothing to the log. An empty message selects the default one.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/errors.h"

namespace orbisk {

struct Assert2 {
  // ArgumentNullError when `value` (a pointer or handle) is null.
  template <class P>
  static void NotNull(const P& value, std::string_view message = {}) {
    if (value == nullptr) throw ArgumentNullError("", Or(message, "this argument is required; it must not null"));
  }

  static void IsTrue(bool expression, std::string_view message = {});

  // ArgumentError when `text` is missing, empty, or white space only.
  static void HasText(std::string_view text, std::string_view message = {});
  static void HasText(const char* text, std::string_view message = {});

  // ArgumentError unless Type derives, directly or not, from Parent; a type is not its own subclass.
  template <class Type, class Parent>
  static void IsSubclassOf(std::string_view message = {}) {
    if constexpr (!std::is_base_of_v<Parent, Type> || std::is_same_v<std::remove_cv_t<Type>, std::remove_cv_t<Parent>>)
      FailSubclass(typeid(Type), typeid(Parent), message);
  }

  // ArgumentError unless the run-time type of `*value` is Type or derives from it; ArgumentNullError for null.
  template <class Type, class V>
  static void IsInstanceOf(const V* value, std::string_view message = {}) {
    static_assert(std::is_polymorphic_v<V>, "the run-time type is known only for polymorphic types");
    NotNull(value);
    if (!dynamic_cast<const Type*>(value)) FailInstance(typeid(Type), message);
  }

 private:
  static std::string Or(std::string_view message, std::string_view fallback) {
    return std::string(message.empty() ? fallback : message);
  }
  [[noreturn]] static void FailSubclass(const std::type_info& type, const std::type_info& parent,
                                        std::string_view message);
  [[noreturn]] static void FailInstance(const std::type_info& type, std::string_view message);
};

}  // namespace orbisk
