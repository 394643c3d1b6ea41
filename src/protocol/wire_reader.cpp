/*
 * Holds the reader's slower paths: undeclared fields, the count that sizes a list, and the throws.
 * Faults of the wire format leave as protozero exceptions and conflicts with the schema as
 * DataError; TypeRegistry::ReadRecord catches both and adds the record's name.
 */
#include "protocol/wire_reader.h"

#include <cstring>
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

// Skip moves the cursor past the value, so the bytes from _fieldStart, which Next set before the
// header, up to _data are the whole field. Under Fail it throws before anything is appended.
void WireReader::Keep(Bytes& unknown) {
  Skip();
  const auto* begin = reinterpret_cast<const std::uint8_t*>(_fieldStart);
  const auto* end = reinterpret_cast<const std::uint8_t*>(_data);
  unknown.insert(unknown.end(), begin, end);
}

// Expects the cursor just after the header, where Next leaves it.
void WireReader::Skip() {
  if (_unknown == UnknownFields::Fail) {
    throw DataError("Field " + std::to_string(Tag()) + " is not declared by the schema");
  }
  switch (_wireType) {
    case Varint: protozero::skip_varint(&_data, _end); break;
    case Fixed64Bit: SkipBytes(8); break;
    // Length reads the count and steps over the content; the view it returns is not needed.
    case Delimited: Length(); break;
    case Fixed32Bit: SkipBytes(4); break;
    default: break;
  }
}

// Must run before the current field's length is read, since the header's size is taken as the
// distance from _fieldStart to the cursor. With header 0A, the bytes 0A 02 x x 0A 00 12 give 2:
// the header 12 ends the run.
std::size_t WireReader::RunLength() const noexcept {
  const auto header = static_cast<std::size_t>(_data - _fieldStart);
  std::size_t count = 0;
  for (const char* at = _fieldStart;;) {
    if (static_cast<std::size_t>(_end - at) <= header || std::memcmp(at, _fieldStart, header) != 0) break;
    at += header;
    // The length, as a varint of at most five bytes.
    std::uint64_t length = 0;
    int shift = 0;
    // A set high bit means that another byte follows: AC 02 gives 44 + (2 << 7) = 300.
    while (at != _end && shift < 35 && static_cast<signed char>(*at) < 0) {
      length |= static_cast<std::uint64_t>(*at++ & 0x7F) << shift;
      shift += 7;
    }
    if (at == _end || shift == 35) break;
    length |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(*at++)) << shift;
    // Tested before the step, so `at` never passes _end. Each field counted takes at least two
    // bytes, which bounds what AddMessage reserves.
    if (length > static_cast<std::uint64_t>(_end - at)) break;
    at += length;
    ++count;
  }
  return count;
}

void WireReader::ThrowWireType(protozero::pbf_wire_type expected) const {
  throw DataError("Field " + std::to_string(Tag()) + " arrives as " + std::string(WireTypeName(_wireType)) + " where " +
                  std::string(WireTypeName(expected)) + " is declared");
}

// The outermost record is at depth 0, so depth 64 is still read and 65 throws.
void WireReader::ThrowTooDeep() {
  throw DataError("Records nest deeper than " + std::to_string(kMaxDepth) + " levels");
}

// The wire's own faults throw the wire library's exceptions, which the registry reports with the record's name.
void WireReader::ThrowInvalidTag() { throw protozero::invalid_tag_exception(); }

void WireReader::ThrowUnknownWireType() { throw protozero::unknown_pbf_wire_type_exception(); }

void WireReader::ThrowEndOfBuffer() { throw protozero::end_of_buffer_exception(); }

// Raised when a packed run of fixed-size values does not divide evenly, such as 10 bytes of 4-byte
// values.
void WireReader::ThrowInvalidLength() { throw protozero::invalid_length_exception(); }

void WireReader::ThrowUndeclared(std::string_view enumName, std::int32_t number) {
  throw DataError("No " + std::string(enumName) + " enum is mapped to the wire-value " + std::to_string(number));
}

}  // namespace orbisk
