// WireReader: what the generated Read codecs call, one operation per field kind. Private to the codecs (it brings
// in protozero); the rest of the client reads through OurSerializer or a TypeRegistry.
//
// Every read checks the wire type of the field against the kind that the schema declares and throws DataError on a
// mismatch, on bytes that end too early, on a length beyond the bytes left, on an enum number that the enum does not
// declare and on nesting deeper than kMaxDepth. Lengths are checked against the bytes at hand before anything is
// made from them. A read merges: scalars and strings replace, byte fields append, nested records merge, lists grow.
#pragma once

#include <protozero/exception.hpp>
#include <protozero/iterators.hpp>
#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/enum_info.h"
#include "protocol/nullable.h"
#include "protocol/record_blocks.h"
#include "protocol/type_registry.h"

namespace orbisk {

class WireReader {
 public:
  // No message of the schema nests deeper than this; deeper bytes are malformed.
  static constexpr int kMaxDepth = 64;

  explicit WireReader(ByteView bytes, UnknownFields unknown = UnknownFields::Keep)
      : WireReader(reinterpret_cast<const char*>(bytes.data()),
                   reinterpret_cast<const char*>(bytes.data()) + bytes.size(), 0, unknown) {}

  // Moves to the next field; false at the end of the record. Field numbers 0 and 19000 to 19999 are reserved and
  // wire types 3, 4, 6 and 7 are not served: both are malformed.
  bool Next() {
    _fieldStart = _data;
    if (_data == _end) return false;
    const auto header = static_cast<std::uint32_t>(ReadVarint());
    _tag = header >> 3U;
    if (_tag == 0 || (_tag >= 19000 && _tag <= 19999)) ThrowInvalidTag();
    _wireType = static_cast<WireType>(header & 0x07U);
    if (_wireType != Varint && _wireType != Fixed64Bit && _wireType != Delimited && _wireType != Fixed32Bit) {
      ThrowUnknownWireType();
    }
    return true;
  }
  std::uint32_t Tag() const noexcept { return _tag; }

  std::int32_t Int32() { return static_cast<std::int32_t>(VarintField()); }
  std::int64_t Int64() { return static_cast<std::int64_t>(VarintField()); }
  std::uint32_t UInt32() { return static_cast<std::uint32_t>(VarintField()); }
  std::uint64_t UInt64() { return VarintField(); }
  std::int32_t SInt32() { return static_cast<std::int32_t>(protozero::decode_zigzag64(VarintField())); }
  std::int64_t SInt64() { return protozero::decode_zigzag64(VarintField()); }
  bool Bool() { return VarintField() != 0; }
  std::uint32_t Fixed32() { return FixedField<std::uint32_t>(Fixed32Bit); }
  std::uint64_t Fixed64() { return FixedField<std::uint64_t>(Fixed64Bit); }
  std::int32_t SFixed32() { return FixedField<std::int32_t>(Fixed32Bit); }
  std::int64_t SFixed64() { return FixedField<std::int64_t>(Fixed64Bit); }
  float Float() { return FixedField<float>(Fixed32Bit); }
  double Double() { return FixedField<double>(Fixed64Bit); }

  template <ProtocolEnum E>
  E Enum() {
    return Declared<E>(Int32());
  }

  void String(std::string& out) {
    const auto view = View();
    out.assign(view.data(), view.size());
  }
  void String(NullableString& out) { String(out.Set()); }
  void AddString(std::vector<std::string>& out) { String(out.emplace_back()); }

  // A byte field that arrives twice, or into a record that holds bytes already, joins the two.
  void AppendBytes(Bytes& out) {
    const auto view = View();
    const auto* data = reinterpret_cast<const std::uint8_t*>(view.data());
    out.insert(out.end(), data, data + view.size());
  }
  void AppendBytes(NullableBytes& out) { AppendBytes(out.Set()); }
  void AddBytes(std::vector<Bytes>& out) { AppendBytes(out.emplace_back()); }

  // A nested record merges into the one present, or into a new one.
  template <class T>
  void Message(Ref<T>& field) {
    WireReader nested = Nested();
    if (!field) field = MakeRecord<T>();
    Read(*field, nested);
  }
  // The first element of a list makes room for the elements that follow it directly.
  template <class T>
  void AddMessage(std::vector<Ref<T>>& list) {
    if (list.empty()) list.reserve(RunLength());
    WireReader nested = Nested();
    auto element = MakeRecord<T>();
    Read(*element, nested);
    list.push_back(std::move(element));
  }

  // Lists of numbers arrive one field per element, packed, or both; all append in arrival order.
  void RepeatedInt32(std::vector<std::int32_t>& out) { Repeat<Varints<std::int32_t>>(out, &WireReader::Int32); }
  void RepeatedInt64(std::vector<std::int64_t>& out) { Repeat<Varints<std::int64_t>>(out, &WireReader::Int64); }
  void RepeatedUInt32(std::vector<std::uint32_t>& out) { Repeat<Varints<std::uint32_t>>(out, &WireReader::UInt32); }
  void RepeatedUInt64(std::vector<std::uint64_t>& out) { Repeat<Varints<std::uint64_t>>(out, &WireReader::UInt64); }
  void RepeatedSInt32(std::vector<std::int32_t>& out) { Repeat<ZigZags<std::int32_t>>(out, &WireReader::SInt32); }
  void RepeatedSInt64(std::vector<std::int64_t>& out) { Repeat<ZigZags<std::int64_t>>(out, &WireReader::SInt64); }
  void RepeatedFixed32(std::vector<std::uint32_t>& out) { Repeat<Fixeds<std::uint32_t>>(out, &WireReader::Fixed32); }
  void RepeatedFixed64(std::vector<std::uint64_t>& out) { Repeat<Fixeds<std::uint64_t>>(out, &WireReader::Fixed64); }
  void RepeatedSFixed32(std::vector<std::int32_t>& out) { Repeat<Fixeds<std::int32_t>>(out, &WireReader::SFixed32); }
  void RepeatedSFixed64(std::vector<std::int64_t>& out) { Repeat<Fixeds<std::int64_t>>(out, &WireReader::SFixed64); }
  void RepeatedFloat(std::vector<float>& out) { Repeat<Fixeds<float>>(out, &WireReader::Float); }
  void RepeatedDouble(std::vector<double>& out) { Repeat<Fixeds<double>>(out, &WireReader::Double); }
  void RepeatedBool(std::vector<bool>& out) {
    if (IsPacked()) {
      for (std::uint64_t v : Packed<Varints<std::uint64_t>>()) out.push_back(v != 0);
    } else {
      out.push_back(Bool());
    }
  }
  template <ProtocolEnum E>
  void RepeatedEnum(std::vector<E>& out) {
    if (IsPacked()) {
      for (std::int32_t n : Packed<Varints<std::int32_t>>()) out.push_back(Declared<E>(n));
    } else {
      out.push_back(Enum<E>());
    }
  }

  // A field the schema does not declare: kept byte for byte, header and all, in arrival order.
  void Keep(Bytes& unknown);
  // The same, for records that have nowhere to keep it (a bare enum value).
  void Skip();

 private:
  using WireType = protozero::pbf_wire_type;
  static constexpr auto Varint = WireType::varint;
  static constexpr auto Fixed32Bit = WireType::fixed32;
  static constexpr auto Fixed64Bit = WireType::fixed64;
  static constexpr auto Delimited = WireType::length_delimited;

  // The bytes of a record, as the field views that a read hands on.
  struct Span {
    const char* Begin;
    const char* End;
    const char* data() const noexcept { return Begin; }
    std::size_t size() const noexcept { return static_cast<std::size_t>(End - Begin); }
  };

  WireReader(const char* data, const char* end, int depth, UnknownFields unknown)
      : _data(data), _end(end), _depth(depth), _unknown(unknown) {}

  void Expect(WireType type) const {
    if (_wireType != type) ThrowWireType(type);
  }
  bool IsPacked() const noexcept { return _wireType == Delimited; }

  // A varint at the cursor; the one-byte case, which most fields and headers are, without the general decoder.
  std::uint64_t ReadVarint() {
    if (_data != _end && static_cast<signed char>(*_data) >= 0) return static_cast<std::uint8_t>(*_data++);
    return protozero::decode_varint(&_data, _end);
  }
  std::uint64_t VarintField() {
    Expect(Varint);
    return ReadVarint();
  }
  void SkipBytes(std::uint32_t count) {
    if (_end - _data < static_cast<std::ptrdiff_t>(count)) ThrowEndOfBuffer();
    _data += count;
  }
  // The wire is little-endian, as this machine is.
  template <class T>
  T FixedField(WireType type) {
    static_assert(std::endian::native == std::endian::little);
    Expect(type);
    const char* at = _data;
    SkipBytes(sizeof(T));
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
  }
  // The bytes of a length-delimited field, checked against the bytes left.
  Span Length() {
    const auto count = static_cast<std::uint32_t>(ReadVarint());
    const char* at = _data;
    SkipBytes(count);
    return {at, _data};
  }
  Span View() {
    Expect(Delimited);
    return Length();
  }
  WireReader Nested() {
    const auto view = View();
    if (_depth + 1 > kMaxDepth) ThrowTooDeep();
    return WireReader(view.Begin, view.End, _depth + 1, _unknown);
  }

  // How many length-delimited fields in a row, from the current one on, carry its header and fit in the bytes
  // left. Reads nothing and never throws: a fault shows when the fields themselves are read.
  std::size_t RunLength() const noexcept;

  // How the elements of a packed run are read: varints, zigzag varints or fixed-size values.
  template <class T>
  using Varints = protozero::const_varint_iterator<T>;
  template <class T>
  using ZigZags = protozero::const_svarint_iterator<T>;
  template <class T>
  using Fixeds = protozero::const_fixed_iterator<T>;

  // The elements of a packed run. A run of fixed-size values must hold a whole number of them.
  template <class Iterator>
  protozero::iterator_range<Iterator> Packed() {
    const auto view = Length();
    if constexpr (std::is_same_v<Iterator, Fixeds<typename Iterator::value_type>>) {
      if (view.size() % sizeof(typename Iterator::value_type) != 0) ThrowInvalidLength();
      return {Iterator(view.Begin), Iterator(view.End)};
    } else {
      return {Iterator(view.Begin, view.End), Iterator(view.End, view.End)};
    }
  }

  // One element in a field of its own, or a packed run of them read through Iterator.
  template <class Iterator, class T>
  void Repeat(std::vector<T>& out, T (WireReader::*single)()) {
    if (IsPacked()) {
      for (auto v : Packed<Iterator>()) out.push_back(v);
    } else {
      out.push_back((this->*single)());
    }
  }

  template <ProtocolEnum E>
  static E Declared(std::int32_t number) {
    const auto value = static_cast<E>(number);
    if (!IsDeclared(value)) ThrowUndeclared(EnumTypeName<E>(), number);
    return value;
  }

  [[noreturn]] void ThrowWireType(WireType expected) const;
  [[noreturn]] static void ThrowUndeclared(std::string_view enumName, std::int32_t number);
  [[noreturn]] static void ThrowInvalidTag();
  [[noreturn]] static void ThrowUnknownWireType();
  [[noreturn]] static void ThrowEndOfBuffer();
  [[noreturn]] static void ThrowInvalidLength();
  [[noreturn]] static void ThrowTooDeep();

  const char* _data;
  const char* _end;
  const char* _fieldStart = nullptr;
  std::uint32_t _tag = 0;
  WireType _wireType = Varint;
  int _depth;
  UnknownFields _unknown;
};

}  // namespace orbisk
