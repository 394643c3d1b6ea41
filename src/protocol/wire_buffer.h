// Lets protozero write straight into Bytes. Private to the codecs: only wire_writer.h includes it.
#pragma once

#include <protozero/buffer_tmpl.hpp>

#include <cstddef>
#include <iterator>

#include "protocol/bytes.h"

namespace protozero {

// protozero works in char and Bytes holds unsigned bytes, so the members that take or return
// characters cast between the two.
template <>
struct buffer_customization<orbisk::Bytes> {
  static std::size_t size(const orbisk::Bytes* buffer) noexcept { return buffer->size(); }
  static void append(orbisk::Bytes* buffer, const char* data, std::size_t count) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    buffer->insert(buffer->end(), bytes, bytes + count);
  }
  static void append_zeros(orbisk::Bytes* buffer, std::size_t count) { buffer->insert(buffer->end(), count, 0); }
  static void resize(orbisk::Bytes* buffer, std::size_t size) { buffer->resize(size); }
  // protozero asks for extra room but reserve takes a total: with 100 bytes held and 20 asked for,
  // it reserves 120.
  static void reserve_additional(orbisk::Bytes* buffer, std::size_t size) { buffer->reserve(buffer->size() + size); }
  // The range is half-open: from 2 to 5 removes the bytes at 2, 3 and 4.
  static void erase_range(orbisk::Bytes* buffer, std::size_t from, std::size_t to) {
    buffer->erase(std::next(buffer->begin(), static_cast<std::ptrdiff_t>(from)),
                  std::next(buffer->begin(), static_cast<std::ptrdiff_t>(to)));
  }
  // The pointer holds only until the buffer next grows, which may move its storage.
  static char* at_pos(orbisk::Bytes* buffer, std::size_t pos) { return reinterpret_cast<char*>(buffer->data() + pos); }
  static void push_back(orbisk::Bytes* buffer, char ch) { buffer->push_back(static_cast<std::uint8_t>(ch)); }
};

}  // namespace protozero
