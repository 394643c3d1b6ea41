/*
 * Looks up the key of a run-time type and passes the work to MessageSerializer, and frames bodies
 * with length prefixes. Writing runs BeginPrefix, body, EndPrefix, because the length is known
 * only once the body stands in the buffer. Reading goes through TakePrefixed, which cuts one body
 * off the front of the view and moves the view past it.
 */
#include "protocol/our_serializer.h"

#include <protozero/varint.hpp>

#include <string>

#include "core/errors.h"
#include "protocol/message_serializer.h"

namespace orbisk {

namespace {

constexpr std::uint32_t kLengthDelimited = 2;

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
// 0xAC 0x02.
void AppendVarint(Bytes& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

std::uint64_t TakeVarint(ByteView& source) {
  const auto* begin = reinterpret_cast<const char*>(source.data());
  const auto* cursor = begin;
  try {
    const auto value = protozero::decode_varint(&cursor, begin + source.size());
    // The view moves only after a successful decode, so a malformed varint leaves it where it was.
    source = source.subspan(static_cast<std::size_t>(cursor - begin));
    return value;
  } catch (const std::exception& error) {
    throw DataError(std::string("Malformed length prefix: ") + error.what());
  }
}

ByteView TakeBody(ByteView& source, std::uint64_t length) {
  // Compared in full width before the casts below, so a huge length cannot be cut down to one that
  // seems to fit.
  if (length > source.size()) {
    throw DataError("A length prefix of " + std::to_string(length) + " bytes runs past the " +
                    std::to_string(source.size()) + " bytes that follow it");
  }
  const auto body = source.first(static_cast<std::size_t>(length));
  source = source.subspan(static_cast<std::size_t>(length));
  return body;
}

}  // namespace

void OurSerializer::Serialize(Bytes& destination, const ProtocolValue& instance) {
  // Has to come first, since the type is dereferenced next.
  if (instance.IsEmpty()) return;
  const auto key = MessageSerializer::GetKeyImpl(*instance.Type());
  if (key < 0) throw InvalidOperationError(std::string("Unexpected type: ") + instance.Type()->name());
  MessageSerializer::Serialize(key, instance, destination);
}

ProtocolValue OurSerializer::Deserialize(const std::type_info& type, ByteView source) {
  const auto key = MessageSerializer::GetKeyImpl(type);
  if (key < 0) throw InvalidOperationError(std::string("Unexpected type: ") + type.name());
  return MessageSerializer::Deserialize(key, source);
}

// Returns the offset where the body starts. EndPrefix needs that offset, and only the body may be
// appended in between, because everything after it counts as length.
std::size_t OurSerializer::BeginPrefix(Bytes& destination, PrefixStyle style, int fieldNumber) {
  switch (style) {
    case PrefixStyle::None: break;
    case PrefixStyle::Base128:
      // Field 1 gives the header byte 0x0A: 1 shifted left by 3, plus wire type 2. The length
      // itself has to wait, as its varint has no fixed size.
      if (fieldNumber > 0) AppendVarint(destination, (static_cast<std::uint64_t>(fieldNumber) << 3) | kLengthDelimited);
      break;
    case PrefixStyle::Fixed32:
    // Reserves the four bytes that EndPrefix overwrites just before start.
    case PrefixStyle::Fixed32BigEndian: destination.insert(destination.end(), 4, 0); break;
  }
  return destination.size();
}

void OurSerializer::EndPrefix(Bytes& destination, PrefixStyle style, std::size_t start) {
  const auto length = destination.size() - start;
  switch (style) {
    case PrefixStyle::None: break;
    case PrefixStyle::Base128: {
      // The length goes ahead of the body, which is already written.
      Bytes prefix;
      AppendVarint(prefix, length);
      destination.insert(destination.begin() + static_cast<std::ptrdiff_t>(start), prefix.begin(), prefix.end());
      break;
    }
    case PrefixStyle::Fixed32:
    case PrefixStyle::Fixed32BigEndian:
      for (int i = 0; i < 4; ++i) {
        // A length of 258 is stored as 02 01 00 00 in Fixed32 and as 00 00 01 02 in the big-endian
        // style.
        const auto at = style == PrefixStyle::Fixed32 ? i : 3 - i;
        destination[start - 4 + static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(length >> (8 * i));
      }
      break;
  }
}

bool OurSerializer::TakePrefixed(ByteView& source, PrefixStyle style, int fieldNumber, ByteView& body) {
  if (source.empty()) return false;
  switch (style) {
    case PrefixStyle::None:
      body = source;
      source = source.subspan(source.size());
      return true;
    case PrefixStyle::Base128: {
      if (fieldNumber > 0) {
        const auto header = TakeVarint(source);
        if (header != ((static_cast<std::uint64_t>(fieldNumber) << 3) | kLengthDelimited)) {
          throw DataError("The length prefix carries another field than " + std::to_string(fieldNumber));
        }
      }
      // TakeBody holds source by reference, so it sees the view already moved past the length that
      // the inner call reads.
      body = TakeBody(source, TakeVarint(source));
      return true;
    }
    case PrefixStyle::Fixed32:
    case PrefixStyle::Fixed32BigEndian: {
      if (source.size() < 4) throw DataError("The stream ends inside a 4-byte length prefix");
      std::uint32_t length = 0;
      for (int i = 0; i < 4; ++i) {
        const auto at = style == PrefixStyle::Fixed32 ? i : 3 - i;
        length |= static_cast<std::uint32_t>(source[static_cast<std::size_t>(at)]) << (8 * i);
      }
      source = source.subspan(4);
      // 0xFFFFFFFF reads as -1 and means no record; the view has still moved past the four prefix
      // bytes.
      if (static_cast<std::int32_t>(length) < 0) return false;
      body = TakeBody(source, length);
      return true;
    }
  }
  return false;
}

}  // namespace orbisk
