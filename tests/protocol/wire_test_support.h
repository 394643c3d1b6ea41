// Small helpers for the codec tests: bytes from hex text and back, and a round trip through the serializer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "protocol/bytes.h"
#include "protocol/message_serializer.h"
#include "protocol/our_serializer.h"

namespace orbisk {

// "08 0F" → {0x08, 0x0F}; blanks are ignored.
inline Bytes Hex(std::string_view text) {
  Bytes out;
  int high = -1;
  for (char c : text) {
    if (c == ' ') continue;
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return out;
}

inline std::string HexOf(const Bytes& bytes) {
  std::string out;
  for (auto b : bytes) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X ", b);
    out += text;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

template <class T>
std::string WireOf(const T& record) {
  return HexOf(OurSerializer::Serialize(record));
}

// One row of a table of writes: what a record wrote, and the bytes its peers expect.
struct WrittenCase {
  std::string name;
  std::string written;
  std::string expected;
};

inline void ExpectWritten(std::initializer_list<WrittenCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}

// An enum value serialized by itself is field 1 holding its number: a declared number goes both ways, any other is
// refused on write and on read.
template <class Enum>
void ExpectBareEnum(int value, bool declared) {
  const auto& types = MessageSerializer::Types();
  const Bytes wire{0x08, static_cast<std::uint8_t>(value)};
  Bytes out;
  if (!declared) {
    EXPECT_THROW(types.Serialize(ProtocolType<Enum>::Key, ProtocolValue::Of(static_cast<Enum>(value)), out),
                 ArgumentOutOfRangeError)
        << value;
    EXPECT_THROW(types.Deserialize(ProtocolType<Enum>::Key, wire), DataError) << value;
    return;
  }
  types.Serialize(ProtocolType<Enum>::Key, ProtocolValue::Of(static_cast<Enum>(value)), out);
  EXPECT_EQ(out, wire) << value;
  EXPECT_EQ(static_cast<int>(types.Deserialize(ProtocolType<Enum>::Key, wire).template As<Enum>()), value);
}

}  // namespace orbisk
