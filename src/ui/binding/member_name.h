// MemberName: the name of one member of a view-model, as raised to its binders. All is "*", which rebinds every
// binder. Init<Model>("Caption") makes one for a member of Model's table, and refuses a name the table lacks, so a
// misspelt raise fails where it is made rather than rebinding nothing.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace orbisk {

class MemberName {
 public:
  MemberName() = default;
  explicit MemberName(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const noexcept { return _name; }
  const std::string& ToString() const noexcept { return _name; }
  operator const std::string&() const noexcept { return _name; }
  operator std::string_view() const noexcept { return _name; }
  friend bool operator==(const MemberName&, const MemberName&) = default;

  static const MemberName All;

  // ArgumentError when the member table of Model has no property, action or field of that name (a class without a
  // table takes every name).
  template <class Model>
  static MemberName Init(std::string_view member) {
    return Init(typeid(Model), member);
  }
  static MemberName Init(const std::type_info& model, std::string_view member);
  // Whether the member table of a class knows the name (every name, for a class without a table).
  static bool IsMemberOf(const std::type_info& model, std::string_view member);

 private:
  std::string _name;
};

inline const MemberName MemberName::All{"*"};

}  // namespace orbisk
