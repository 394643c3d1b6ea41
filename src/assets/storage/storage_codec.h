// How a typed value is kept in a key file: Encode gives its bytes, Decode reads them back, or gives nullopt for
// bytes that do not read as the type. A text is kept as it is; records have theirs in message_storage_codec.h.
#pragma once

#include <optional>
#include <string>

namespace orbisk::assets {

template <class T>
struct StorageCodec;

template <>
struct StorageCodec<std::string> {
  static std::string Encode(const std::string& value) { return value; }
  static std::optional<std::string> Decode(const std::string& bytes) { return bytes; }
};

}  // namespace orbisk::assets
