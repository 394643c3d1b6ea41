// WireWriter: what the generated Write codecs call, one operation per field kind. Private to the codecs (it brings
// in protozero); the rest of the client serializes through OurSerializer or a TypeRegistry.
//
// Rules that every codec relies on: a field is written with its own header, lists one field per element unless the
// schema declares them packed, a nested record as one length-delimited field (also when it is empty), and an enum
// value only when its enum declares it.
#pragma once

#include "protocol/wire_buffer.h"
// The customisation above must be seen before the writer.
#include <protozero/basic_pbf_writer.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/enum_info.h"

namespace orbisk {

class WireWriter {
 public:
  explicit WireWriter(Bytes& out) : _buffer(&out), _writer(out) {}
  // A nested record under `tag`; it is framed when this writer goes out of scope.
  WireWriter(WireWriter& parent, std::uint32_t tag) : _buffer(parent._buffer), _writer(parent._writer, tag) {}
  WireWriter(const WireWriter&) = delete;
  WireWriter& operator=(const WireWriter&) = delete;

  void Int32(std::uint32_t tag, std::int32_t v);
  void Int64(std::uint32_t tag, std::int64_t v);
  void UInt32(std::uint32_t tag, std::uint32_t v);
  void UInt64(std::uint32_t tag, std::uint64_t v);
  void SInt32(std::uint32_t tag, std::int32_t v);
  void SInt64(std::uint32_t tag, std::int64_t v);
  void Fixed32(std::uint32_t tag, std::uint32_t v);
  void Fixed64(std::uint32_t tag, std::uint64_t v);
  void SFixed32(std::uint32_t tag, std::int32_t v);
  void SFixed64(std::uint32_t tag, std::int64_t v);
  void Bool(std::uint32_t tag, bool v);
  void Float(std::uint32_t tag, float v);
  void Double(std::uint32_t tag, double v);
  void String(std::uint32_t tag, std::string_view v);
  void Bytes(std::uint32_t tag, const ::orbisk::Bytes& v);

  // An undeclared value throws ArgumentOutOfRangeError after the field header went out, as a peer would refuse it.
  template <ProtocolEnum E>
  void Enum(std::uint32_t tag, E v) {
    _writer.add_enum(tag, static_cast<std::int32_t>(v));
    if (!IsDeclared(v)) ThrowUndeclared(EnumTypeName<E>(), static_cast<std::int32_t>(v));
  }

  // A nested record: the field header, its length and its fields. An empty record still writes the field.
  template <class T>
  void Message(std::uint32_t tag, const T& value) {
    const auto before = _buffer->size();
    {
      WireWriter nested(*this, tag);
      Write(value, nested);
    }
    if (_buffer->size() == before) _writer.add_bytes(tag, "", 0);
  }

  // Lists the schema declares packed: one length-delimited field holding every element; nothing for an empty list.
  void PackedInt32(std::uint32_t tag, const std::vector<std::int32_t>& v);
  void PackedInt64(std::uint32_t tag, const std::vector<std::int64_t>& v);
  void PackedUInt32(std::uint32_t tag, const std::vector<std::uint32_t>& v);
  void PackedUInt64(std::uint32_t tag, const std::vector<std::uint64_t>& v);
  void PackedSInt32(std::uint32_t tag, const std::vector<std::int32_t>& v);
  void PackedSInt64(std::uint32_t tag, const std::vector<std::int64_t>& v);
  void PackedFixed32(std::uint32_t tag, const std::vector<std::uint32_t>& v);
  void PackedFixed64(std::uint32_t tag, const std::vector<std::uint64_t>& v);
  void PackedSFixed32(std::uint32_t tag, const std::vector<std::int32_t>& v);
  void PackedSFixed64(std::uint32_t tag, const std::vector<std::int64_t>& v);
  void PackedBool(std::uint32_t tag, const std::vector<bool>& v);
  void PackedFloat(std::uint32_t tag, const std::vector<float>& v);
  void PackedDouble(std::uint32_t tag, const std::vector<double>& v);
  template <ProtocolEnum E>
  void PackedEnum(std::uint32_t tag, const std::vector<E>& v) {
    for (E e : v) {
      if (!IsDeclared(e)) ThrowUndeclared(EnumTypeName<E>(), static_cast<std::int32_t>(e));
    }
    _writer.add_packed_int32(tag, v.begin(), v.end());
  }

  // Fields kept from a read, appended as they arrived.
  void Raw(const ::orbisk::Bytes& fields) { _buffer->insert(_buffer->end(), fields.begin(), fields.end()); }

 private:
  [[noreturn]] void ThrowUndeclared(std::string_view enumName, std::int32_t value) const;

  ::orbisk::Bytes* _buffer;
  protozero::basic_pbf_writer<::orbisk::Bytes> _writer;
};

}  // namespace orbisk
