// Builds game-data files for tests, whole or damaged in one chosen way.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "protocol/bytes.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"

namespace orbisk::test {

inline Bytes Gzip(ByteView content) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  Bytes out(deflateBound(&stream, static_cast<uLong>(content.size())) + 32);
  stream.next_in = const_cast<Bytef*>(content.data());
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

inline void AppendLength(Bytes& out, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
}

template <class T>
void AppendPrefixed(Bytes& out, const T& message) {
  const Bytes body = OurSerializer::Serialize(message);
  AppendLength(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

inline GDBundleHeader Header(std::int64_t version, std::int32_t level, const char* api = "1") {
  GDBundleHeader header;
  header.GDVersion = version;
  header.GDLevel = level;
  header.ApiVersion = std::string(api);
  return header;
}

// The unpacked content of a file: header, then bundle.
inline Bytes Content(const GDBundleHeader& header, const GDBundle& bundle) {
  Bytes content;
  AppendPrefixed(content, header);
  AppendPrefixed(content, bundle);
  return content;
}

inline Bytes File(const GDBundleHeader& header, const GDBundle& bundle) { return Gzip(Content(header, bundle)); }

// A small bundle whose content tells one file from another.
inline GDBundle BundleWithConst(const char* key, const char* value) {
  GDBundle bundle;
  auto entry = MakeRef<GeneralConstDescriptor>();
  entry->Key = std::string(key);
  entry->Value = std::string(value);
  bundle.Consts.push_back(entry);
  return bundle;
}

}  // namespace orbisk::test
