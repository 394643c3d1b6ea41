// WireReader: what the generated Read codecs call, one operation per field kind. Private to the codecs (it brings
// in protozero); the rest of the client reads through OurSerializer or a TypeRegistry.
//
// Every read checks the wire type of the field against the kind that the schema declares and throws DataError on a
// mismatch, on bytes that end too early, on a length beyond the bytes left, on an enum number that the enum does not
// declare and on nesting deeper than kMaxDepth. Lengths are checked against the bytes at hand before anything is
// made from them. A read merges: scalars and strings replace, byte fields append, nested records merge, lists grow.
#pragma once

#include <protozero/pbf_reader.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/enum_info.h"
#include "protocol/nullable.h"
#include "protocol/type_registry.h"

namespace orbisk {

class WireReader {
 public:
  // No message of the schema nests deeper than this; deeper bytes are malformed.
  static constexpr int kMaxDepth = 64;

  explicit WireReader(ByteView bytes, UnknownFields unknown = UnknownFields::Keep)
      : WireReader(protozero::data_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0, unknown) {}

  // Moves to the next field; false at the end of the record.
  bool Next() {
    _fieldStart = _reader.data().data();
    return _reader.next();
  }
  std::uint32_t Tag() const noexcept { return _reader.tag(); }

  std::int32_t Int32();
  std::int64_t Int64();
  std::uint32_t UInt32();
  std::uint64_t UInt64();
  std::int32_t SInt32();
  std::int64_t SInt64();
  bool Bool();
  std::uint32_t Fixed32();
  std::uint64_t Fixed64();
  std::int32_t SFixed32();
  std::int64_t SFixed64();
  float Float();
  double Double();

  template <ProtocolEnum E>
  E Enum() {
    Expect(Varint);
    return Declared<E>(_reader.get_int32());
  }

  void String(std::string& out);
  void String(NullableString& out) { String(out.Set()); }
  void AddString(std::vector<std::string>& out) { String(out.emplace_back()); }

  // A byte field that arrives twice, or into a record that holds bytes already, joins the two.
  void AppendBytes(Bytes& out);
  void AppendBytes(NullableBytes& out) { AppendBytes(out.Set()); }
  void AddBytes(std::vector<Bytes>& out) { AppendBytes(out.emplace_back()); }

  // A nested record merges into the one present, or into a new one.
  template <class T>
  void Message(Ref<T>& field) {
    WireReader nested = Nested();
    if (!field) field = MakeRef<T>();
    Read(*field, nested);
  }
  template <class T>
  void AddMessage(std::vector<Ref<T>>& list) {
    WireReader nested = Nested();
    auto element = MakeRef<T>();
    Read(*element, nested);
    list.push_back(std::move(element));
  }

  // Lists of numbers arrive one field per element, packed, or both; all append in arrival order.
  void RepeatedInt32(std::vector<std::int32_t>& out);
  void RepeatedInt64(std::vector<std::int64_t>& out);
  void RepeatedUInt32(std::vector<std::uint32_t>& out);
  void RepeatedUInt64(std::vector<std::uint64_t>& out);
  void RepeatedSInt32(std::vector<std::int32_t>& out);
  void RepeatedSInt64(std::vector<std::int64_t>& out);
  void RepeatedFixed32(std::vector<std::uint32_t>& out);
  void RepeatedFixed64(std::vector<std::uint64_t>& out);
  void RepeatedSFixed32(std::vector<std::int32_t>& out);
  void RepeatedSFixed64(std::vector<std::int64_t>& out);
  void RepeatedFloat(std::vector<float>& out);
  void RepeatedDouble(std::vector<double>& out);
  void RepeatedBool(std::vector<bool>& out);
  template <ProtocolEnum E>
  void RepeatedEnum(std::vector<E>& out) {
    if (IsPacked()) {
      for (std::int32_t n : _reader.get_packed_int32()) out.push_back(Declared<E>(n));
    } else {
      out.push_back(Enum<E>());
    }
  }

  // A field the schema does not declare: kept byte for byte, header and all, in arrival order.
  void Keep(Bytes& unknown);
  // The same, for records that have nowhere to keep it (a bare enum value).
  void Skip();

 private:
  using Reader = protozero::pbf_reader;
  static constexpr auto Varint = protozero::pbf_wire_type::varint;
  static constexpr auto Fixed32Bit = protozero::pbf_wire_type::fixed32;
  static constexpr auto Fixed64Bit = protozero::pbf_wire_type::fixed64;
  static constexpr auto Delimited = protozero::pbf_wire_type::length_delimited;

  WireReader(protozero::data_view bytes, int depth, UnknownFields unknown)
      : _reader(bytes), _depth(depth), _unknown(unknown) {}

  void Expect(protozero::pbf_wire_type type) const {
    if (_reader.wire_type() != type) ThrowWireType(type);
  }
  bool IsPacked() const noexcept { return _reader.wire_type() == Delimited; }
  protozero::data_view View() {
    Expect(Delimited);
    return _reader.get_view();
  }
  WireReader Nested();

  template <ProtocolEnum E>
  static E Declared(std::int32_t number) {
    const auto value = static_cast<E>(number);
    if (!IsDeclared(value)) ThrowUndeclared(EnumTypeName<E>(), number);
    return value;
  }

  template <class T, class Single, class Packed>
  void Repeat(std::vector<T>& out, protozero::pbf_wire_type single, Single getOne, Packed getPacked) {
    if (IsPacked()) {
      for (auto v : (_reader.*getPacked)()) out.push_back(static_cast<T>(v));
    } else {
      Expect(single);
      out.push_back(static_cast<T>((_reader.*getOne)()));
    }
  }

  [[noreturn]] void ThrowWireType(protozero::pbf_wire_type expected) const;
  [[noreturn]] static void ThrowUndeclared(std::string_view enumName, std::int32_t number);

  Reader _reader;
  const char* _fieldStart = nullptr;
  int _depth;
  UnknownFields _unknown;
};

}  // namespace orbisk
