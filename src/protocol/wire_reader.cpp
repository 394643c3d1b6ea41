#include "protocol/wire_reader.h"

#include <string>

#include "core/errors.h"

namespace orbisk {

namespace {

std::string_view WireTypeName(protozero::pbf_wire_type type) {
  switch (type) {
    case protozero::pbf_wire_type::varint: return "varint";
    case protozero::pbf_wire_type::fixed64: return "64-bit";
    case protozero::pbf_wire_type::length_delimited: return "length-delimited";
    case protozero::pbf_wire_type::fixed32: return "32-bit";
    default: return "unknown";
  }
}

}  // namespace

std::int32_t WireReader::Int32() { return Expect(Varint), _reader.get_int32(); }

std::int64_t WireReader::Int64() { return Expect(Varint), _reader.get_int64(); }

std::uint32_t WireReader::UInt32() { return Expect(Varint), _reader.get_uint32(); }

std::uint64_t WireReader::UInt64() { return Expect(Varint), _reader.get_uint64(); }

std::int32_t WireReader::SInt32() { return Expect(Varint), _reader.get_sint32(); }

std::int64_t WireReader::SInt64() { return Expect(Varint), _reader.get_sint64(); }

bool WireReader::Bool() { return Expect(Varint), _reader.get_uint64() != 0; }

std::uint32_t WireReader::Fixed32() { return Expect(Fixed32Bit), _reader.get_fixed32(); }

std::uint64_t WireReader::Fixed64() { return Expect(Fixed64Bit), _reader.get_fixed64(); }

std::int32_t WireReader::SFixed32() { return Expect(Fixed32Bit), _reader.get_sfixed32(); }

std::int64_t WireReader::SFixed64() { return Expect(Fixed64Bit), _reader.get_sfixed64(); }

float WireReader::Float() { return Expect(Fixed32Bit), _reader.get_float(); }

double WireReader::Double() { return Expect(Fixed64Bit), _reader.get_double(); }

void WireReader::RepeatedInt32(std::vector<std::int32_t>& out) {
  Repeat(out, Varint, &Reader::get_int32, &Reader::get_packed_int32);
}

void WireReader::RepeatedInt64(std::vector<std::int64_t>& out) {
  Repeat(out, Varint, &Reader::get_int64, &Reader::get_packed_int64);
}

void WireReader::RepeatedUInt32(std::vector<std::uint32_t>& out) {
  Repeat(out, Varint, &Reader::get_uint32, &Reader::get_packed_uint32);
}

void WireReader::RepeatedUInt64(std::vector<std::uint64_t>& out) {
  Repeat(out, Varint, &Reader::get_uint64, &Reader::get_packed_uint64);
}

void WireReader::RepeatedSInt32(std::vector<std::int32_t>& out) {
  Repeat(out, Varint, &Reader::get_sint32, &Reader::get_packed_sint32);
}

void WireReader::RepeatedSInt64(std::vector<std::int64_t>& out) {
  Repeat(out, Varint, &Reader::get_sint64, &Reader::get_packed_sint64);
}

void WireReader::RepeatedFixed32(std::vector<std::uint32_t>& out) {
  Repeat(out, Fixed32Bit, &Reader::get_fixed32, &Reader::get_packed_fixed32);
}

void WireReader::RepeatedFixed64(std::vector<std::uint64_t>& out) {
  Repeat(out, Fixed64Bit, &Reader::get_fixed64, &Reader::get_packed_fixed64);
}

void WireReader::RepeatedSFixed32(std::vector<std::int32_t>& out) {
  Repeat(out, Fixed32Bit, &Reader::get_sfixed32, &Reader::get_packed_sfixed32);
}

void WireReader::RepeatedSFixed64(std::vector<std::int64_t>& out) {
  Repeat(out, Fixed64Bit, &Reader::get_sfixed64, &Reader::get_packed_sfixed64);
}

void WireReader::RepeatedFloat(std::vector<float>& out) {
  Repeat(out, Fixed32Bit, &Reader::get_float, &Reader::get_packed_float);
}

void WireReader::RepeatedDouble(std::vector<double>& out) {
  Repeat(out, Fixed64Bit, &Reader::get_double, &Reader::get_packed_double);
}

void WireReader::String(std::string& out) {
  const auto view = View();
  out.assign(view.data(), view.size());
}

void WireReader::AppendBytes(Bytes& out) {
  const auto view = View();
  const auto* data = reinterpret_cast<const std::uint8_t*>(view.data());
  out.insert(out.end(), data, data + view.size());
}

void WireReader::RepeatedBool(std::vector<bool>& out) {
  if (IsPacked()) {
    for (std::uint64_t v : _reader.get_packed_uint64()) out.push_back(v != 0);
  } else {
    out.push_back(Bool());
  }
}

void WireReader::Keep(Bytes& unknown) {
  Skip();
  const auto* begin = reinterpret_cast<const std::uint8_t*>(_fieldStart);
  const auto* end = reinterpret_cast<const std::uint8_t*>(_reader.data().data());
  unknown.insert(unknown.end(), begin, end);
}

void WireReader::Skip() {
  if (_unknown == UnknownFields::Fail) {
    throw DataError("Field " + std::to_string(Tag()) + " is not declared by the schema");
  }
  _reader.skip();
}

WireReader WireReader::Nested() {
  const auto view = View();
  if (_depth + 1 > kMaxDepth) throw DataError("Records nest deeper than " + std::to_string(kMaxDepth) + " levels");
  return WireReader(view, _depth + 1, _unknown);
}

void WireReader::ThrowWireType(protozero::pbf_wire_type expected) const {
  throw DataError("Field " + std::to_string(Tag()) + " arrives as " + std::string(WireTypeName(_reader.wire_type())) +
                  " where " + std::string(WireTypeName(expected)) + " is declared");
}

void WireReader::ThrowUndeclared(std::string_view enumName, std::int32_t number) {
  throw DataError("No " + std::string(enumName) + " enum is mapped to the wire-value " + std::to_string(number));
}

}  // namespace orbisk
