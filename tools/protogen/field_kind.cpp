/*
 * Builds C++ statements as strings from one field's descriptor. EmitCodecs pastes the results of
 * WriteStatement and ReadStatement into the generated codecs, and Declaration gives the matching
 * record member; the private helpers keep the three in step. The rule that ties them is the
 * default value: LeftOutTest skips a field that equals it, and Declaration starts the member at
 * it, so a reader filling a new record ends with the same value although nothing was sent. Change
 * how a default is rendered in one of them and the other has to follow.
 */
#include "field_kind.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace protogen {

namespace {

using F = pb::FieldDescriptor;

// Follows the wire type, where ElementType follows the C++ type. TYPE_INT32, TYPE_SINT32 and
// TYPE_SFIXED32 all become std::int32_t members, yet need the separate operations Int32, SInt32
// and SFixed32, because their bytes differ on the wire.
std::string OpOf(F::Type type) {
  switch (type) {
    case F::TYPE_DOUBLE: return "Double";
    case F::TYPE_FLOAT: return "Float";
    case F::TYPE_INT64: return "Int64";
    case F::TYPE_UINT64: return "UInt64";
    case F::TYPE_INT32: return "Int32";
    case F::TYPE_FIXED64: return "Fixed64";
    case F::TYPE_FIXED32: return "Fixed32";
    case F::TYPE_BOOL: return "Bool";
    case F::TYPE_STRING: return "String";
    case F::TYPE_MESSAGE: return "Message";
    case F::TYPE_BYTES: return "Bytes";
    case F::TYPE_UINT32: return "UInt32";
    case F::TYPE_ENUM: return "Enum";
    case F::TYPE_SFIXED32: return "SFixed32";
    case F::TYPE_SFIXED64: return "SFixed64";
    case F::TYPE_SINT32: return "SInt32";
    case F::TYPE_SINT64: return "SInt64";
    case F::TYPE_GROUP: break;
  }
  // Reached for groups, which SchemaModel::AddMessage refuses earlier with the field's name in the
  // message.
  throw std::runtime_error("unserved field type");
}

template <class T>
std::string IntegerLiteral(T value, const char* type, const char* suffix) {
  // C++ has no negative literals: -2147483648 is a minus applied to 2147483648, which does not fit
  // a 32-bit int, and the 64-bit minimum has the same problem. The smallest signed value is
  // therefore spelled through numeric_limits. Unsigned types have 0 as their minimum and go on to
  // the plain form, e.g. "0u".
  if (value == std::numeric_limits<T>::min() && std::numeric_limits<T>::is_signed) {
    return std::string("std::numeric_limits<") + type + ">::min()";
  }
  return std::to_string(value) + suffix;
}

}  // namespace

// Keeps references to both arguments, so the schema and the field model must outlive this object.
FieldKind::FieldKind(const SchemaModel& schema, const FieldModel& field)
    : _schema(schema), _field(field), _d(field.Descriptor), _op(OpOf(field.Descriptor->type())) {}

bool FieldKind::IsNullable() const {
  // Such a field has three states: null, empty and filled. With a declared default there is no
  // null state, and the member starts at that default instead.
  return _d->is_optional() && !_d->has_default_value() && (_d->type() == F::TYPE_STRING || _d->type() == F::TYPE_BYTES);
}

std::string FieldKind::ElementType() const {
  switch (_d->cpp_type()) {
    case F::CPPTYPE_INT32: return "std::int32_t";
    case F::CPPTYPE_INT64: return "std::int64_t";
    case F::CPPTYPE_UINT32: return "std::uint32_t";
    case F::CPPTYPE_UINT64: return "std::uint64_t";
    case F::CPPTYPE_DOUBLE: return "double";
    case F::CPPTYPE_FLOAT: return "float";
    case F::CPPTYPE_BOOL: return "bool";
    case F::CPPTYPE_ENUM: return _schema.Qualified(_d->enum_type());
    case F::CPPTYPE_STRING: return _d->type() == F::TYPE_BYTES ? "::orbisk::Bytes" : "std::string";
    case F::CPPTYPE_MESSAGE: return "::orbisk::Ref<" + _schema.Qualified(_d->message_type()) + ">";
  }
  throw std::runtime_error("unserved field type");
}

std::string FieldKind::DefaultValue() const {
  switch (_d->cpp_type()) {
    case F::CPPTYPE_INT32: return IntegerLiteral(_d->default_value_int32(), "std::int32_t", "");
    case F::CPPTYPE_INT64: return IntegerLiteral(_d->default_value_int64(), "std::int64_t", "ll");
    case F::CPPTYPE_UINT32: return IntegerLiteral(_d->default_value_uint32(), "std::uint32_t", "u");
    case F::CPPTYPE_UINT64: return IntegerLiteral(_d->default_value_uint64(), "std::uint64_t", "ull");
    case F::CPPTYPE_DOUBLE: return DoubleLiteral(_d->default_value_double());
    case F::CPPTYPE_FLOAT: return FloatLiteral(_d->default_value_float());
    case F::CPPTYPE_BOOL: return _d->default_value_bool() ? "true" : "false";
    case F::CPPTYPE_ENUM:
      // The enum's zero unless the schema names a default: a new record starts at 0 as the peers' records do, even
      // where the enum does not declare 0.
      return _d->has_default_value() ? _schema.EnumValueRef(_d->default_value_enum()) : ElementType() + "{}";
    case F::CPPTYPE_STRING: return _d->has_default_value() ? StringLiteral(_d->default_value_string()) : "";
    case F::CPPTYPE_MESSAGE: return "";
  }
  return "";
}

std::string FieldKind::Declaration() const {
  const auto& name = _field.Member;
  // Comes before the default handling: a repeated field starts as an empty vector.
  if (_d->is_repeated()) return "std::vector<" + ElementType() + "> " + name + ";";
  if (IsNullable()) {
    return std::string(_d->type() == F::TYPE_BYTES ? "::orbisk::NullableBytes " : "::orbisk::NullableString ") + name +
           ";";
  }
  const auto value = DefaultValue();
  if (_d->cpp_type() == F::CPPTYPE_STRING) {
    // The second test catches a default declared as the empty string, which needs no initializer
    // either.
    if (value.empty() || value == "\"\"") return ElementType() + " " + name + ";";
    if (_d->type() == F::TYPE_BYTES) {
      // The size is passed along because a string_view made from a bare literal ends at the first
      // NUL. For the bytes 61 00 62 the size is 3, where the literal alone would give a view of 1.
      const auto size = std::to_string(_d->default_value_string().size());
      return ElementType() + " " + name + " = ::orbisk::BytesOf(std::string_view(" + value + ", " + size + "));";
    }
    return ElementType() + " " + name + " = " + value + ";";
  }
  if (value.empty()) return ElementType() + " " + name + ";";
  return ElementType() + " " + name + " = " + value + ";";
}

std::string FieldKind::LeftOutTest() const {
  auto m = "m." + _field.Member;
  switch (_d->cpp_type()) {
    case F::CPPTYPE_MESSAGE: return m;
    case F::CPPTYPE_STRING: {
      // Tests for presence, not content, so an empty but non-null string is still written and
      // stays distinct from null.
      if (IsNullable()) return m + ".HasValue()";
      const auto& text = _d->default_value_string();
      const auto literal = StringLiteral(text);
      const auto size = std::to_string(text.size());
      if (_d->type() == F::TYPE_BYTES) {
        return "!::orbisk::detail::SameBytes(" + m + ", std::string_view(" + literal + ", " + size + "))";
      }
      return m + " != std::string_view(" + literal + ", " + size + ")";
    }
    case F::CPPTYPE_DOUBLE:
      // NaN compares unequal to everything, itself included, so the plain != below would write the
      // field even when it holds its NaN default.
      if (std::isnan(_d->default_value_double())) return "!std::isnan(" + m + ")";
      break;
    case F::CPPTYPE_FLOAT:
      if (std::isnan(_d->default_value_float())) return "!std::isnan(" + m + ")";
      break;
    default: break;
  }
  // Numbers compare with ==, so a float or double left out at 0 is left out at -0 too.
  return m + " != " + DefaultValue();
}

std::string FieldKind::WriteStatement() const {
  const auto tag = std::to_string(_d->number());
  const auto m = "m." + _field.Member;
  if (_d->is_repeated()) {
    // With tag 4 and member Ids this gives "w.PackedInt32(4, m.Ids);", one call for the whole
    // vector; the unpacked form calls the writer once per element, each with the tag.
    if (_d->is_packed()) return "w.Packed" + _op + "(" + tag + ", " + m + ");";
    const auto element = _d->cpp_type() == F::CPPTYPE_MESSAGE ? "*e" : "e";
    return "for (const auto& e : " + m + ") w." + _op + "(" + tag + ", " + element + ");";
  }
  // The dereference of a message and the Value() of a nullable are reached only behind
  // LeftOutTest, which checks that there is something to read. An optional int32 Level with number
  // 3 and default 1 gives "if (m.Level != 1) w.Int32(3, m.Level);".
  const auto value = _d->cpp_type() == F::CPPTYPE_MESSAGE ? "*" + m : IsNullable() ? m + ".Value()" : m;
  auto write = "w." + _op + "(" + tag + ", " + value + ");";
  // A required field is written even at its default, so it gets no test. SchemaModel refuses
  // required messages, so no unguarded dereference comes from here.
  if (_d->is_required()) return write;
  return "if (" + LeftOutTest() + ") " + write;
}

std::string FieldKind::ReadStatement() const {
  const auto m = "m." + _field.Member;
  const bool isEnum = _d->cpp_type() == F::CPPTYPE_ENUM;
  // The reader's enum operations take the enum type as a template argument, e.g. "m.Color =
  // r.Enum<::ns::Color>();".
  const auto enumArg = isEnum ? "<" + _schema.Qualified(_d->enum_type()) + ">" : std::string();
  if (_d->is_repeated()) {
    switch (_d->type()) {
      case F::TYPE_STRING: return "r.AddString(" + m + ");";
      case F::TYPE_BYTES: return "r.AddBytes(" + m + ");";
      case F::TYPE_MESSAGE: return "r.AddMessage(" + m + ");";
      // The packed option is not consulted, so packed and unpacked fields get the same reader
      // call.
      default: return "r.Repeated" + _op + enumArg + "(" + m + ");";
    }
  }
  switch (_d->type()) {
    case F::TYPE_STRING: return "r.String(" + m + ");";
    case F::TYPE_BYTES: return "r.AppendBytes(" + m + ");";
    case F::TYPE_MESSAGE: return "r.Message(" + m + ");";
    default: return m + " = r." + _op + enumArg + "();";
  }
}

}  // namespace protogen
