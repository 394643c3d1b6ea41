/*
 * Turns typed values into protobuf fields by handing each tag and value to a protozero writer,
 * where the method called decides the encoding on the wire. Scalar calls write one field each, and
 * the packed calls pass a whole vector as an iterator range. Everything lands in one byte buffer
 * that nested writers share with their parent, so the order of calls is the order of the fields in
 * the output.
 */
#include "protocol/wire_writer.h"

#include <string>

#include "core/errors.h"

namespace orbisk {

// A negative int32 is sign-extended to 64 bits before it becomes a varint, so -1 takes ten value
// bytes while 1 takes one.
void WireWriter::Int32(std::uint32_t tag, std::int32_t v) { _writer.add_int32(tag, v); }

void WireWriter::Int64(std::uint32_t tag, std::int64_t v) { _writer.add_int64(tag, v); }

void WireWriter::UInt32(std::uint32_t tag, std::uint32_t v) { _writer.add_uint32(tag, v); }

void WireWriter::UInt64(std::uint32_t tag, std::uint64_t v) { _writer.add_uint64(tag, v); }

// ZigZag maps 0, -1, 1, -2 to 0, 1, 2, 3 before the varint, so -1 takes one value byte. A reader
// that takes the field for a plain int32 gets 1.
void WireWriter::SInt32(std::uint32_t tag, std::int32_t v) { _writer.add_sint32(tag, v); }

void WireWriter::SInt64(std::uint32_t tag, std::int64_t v) { _writer.add_sint64(tag, v); }

// The value takes four bytes whatever its size, so 1 costs as much as the largest value.
void WireWriter::Fixed32(std::uint32_t tag, std::uint32_t v) { _writer.add_fixed32(tag, v); }

void WireWriter::Fixed64(std::uint32_t tag, std::uint64_t v) { _writer.add_fixed64(tag, v); }

void WireWriter::SFixed32(std::uint32_t tag, std::int32_t v) { _writer.add_sfixed32(tag, v); }

void WireWriter::SFixed64(std::uint32_t tag, std::int64_t v) { _writer.add_sfixed64(tag, v); }

void WireWriter::Bool(std::uint32_t tag, bool v) { _writer.add_bool(tag, v); }

void WireWriter::Float(std::uint32_t tag, float v) { _writer.add_float(tag, v); }

void WireWriter::Double(std::uint32_t tag, double v) { _writer.add_double(tag, v); }

// The length goes along with the pointer, so the view needs no terminator and zero bytes inside it
// are kept. An empty view still writes the field, with length 0.
void WireWriter::String(std::uint32_t tag, std::string_view v) { _writer.add_string(tag, v.data(), v.size()); }

void WireWriter::Bytes(std::uint32_t tag, const ::orbisk::Bytes& v) {
  _writer.add_bytes(tag, reinterpret_cast<const char*>(v.data()), v.size());
}

void WireWriter::PackedInt32(std::uint32_t tag, const std::vector<std::int32_t>& v) {
  // With tag 1 and {1, 300} the bytes are 0A 03 01 AC 02: the header, a length of three, then both
  // varints without headers of their own.
  _writer.add_packed_int32(tag, v.begin(), v.end());
}

void WireWriter::PackedInt64(std::uint32_t tag, const std::vector<std::int64_t>& v) {
  _writer.add_packed_int64(tag, v.begin(), v.end());
}

void WireWriter::PackedUInt32(std::uint32_t tag, const std::vector<std::uint32_t>& v) {
  _writer.add_packed_uint32(tag, v.begin(), v.end());
}

void WireWriter::PackedUInt64(std::uint32_t tag, const std::vector<std::uint64_t>& v) {
  _writer.add_packed_uint64(tag, v.begin(), v.end());
}

void WireWriter::PackedSInt32(std::uint32_t tag, const std::vector<std::int32_t>& v) {
  // Each element is zigzagged by itself: {-1, 1} has the payload 01 02.
  _writer.add_packed_sint32(tag, v.begin(), v.end());
}

void WireWriter::PackedSInt64(std::uint32_t tag, const std::vector<std::int64_t>& v) {
  _writer.add_packed_sint64(tag, v.begin(), v.end());
}

void WireWriter::PackedFixed32(std::uint32_t tag, const std::vector<std::uint32_t>& v) {
  // Elements have a fixed width, so three of them give a payload of exactly 12 bytes.
  _writer.add_packed_fixed32(tag, v.begin(), v.end());
}

void WireWriter::PackedFixed64(std::uint32_t tag, const std::vector<std::uint64_t>& v) {
  _writer.add_packed_fixed64(tag, v.begin(), v.end());
}

void WireWriter::PackedSFixed32(std::uint32_t tag, const std::vector<std::int32_t>& v) {
  _writer.add_packed_sfixed32(tag, v.begin(), v.end());
}

void WireWriter::PackedSFixed64(std::uint32_t tag, const std::vector<std::int64_t>& v) {
  _writer.add_packed_sfixed64(tag, v.begin(), v.end());
}

void WireWriter::PackedBool(std::uint32_t tag, const std::vector<bool>& v) {
  // std::vector<bool> packs its bits and has no array of bool to point at, so the elements must be
  // read through iterators. Each one takes a whole byte: {true, false} becomes 01 00.
  _writer.add_packed_bool(tag, v.begin(), v.end());
}

void WireWriter::PackedFloat(std::uint32_t tag, const std::vector<float>& v) {
  _writer.add_packed_float(tag, v.begin(), v.end());
}

void WireWriter::PackedDouble(std::uint32_t tag, const std::vector<double>& v) {
  _writer.add_packed_double(tag, v.begin(), v.end());
}

void WireWriter::ThrowUndeclared(std::string_view enumName, std::int32_t value) const {
  // The position is the buffer's size at the time of the throw. Enum has already written its field
  // by then, while PackedEnum checks its whole list before writing. Bytes already written stay in
  // the buffer.
  throw ArgumentOutOfRangeError("value", std::to_string(value),
                                "No wire-value is mapped to the enum " + std::string(enumName) + "." +
                                    std::to_string(value) + " at position " + std::to_string(_buffer->size()));
}

}  // namespace orbisk
