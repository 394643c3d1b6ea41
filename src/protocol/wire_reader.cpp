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
