// Protocol records as key files: the file holds the record's wire body and nothing else (no header, prefix or type
// tag), so a file is read back only as the type it was written as. An empty handle stores an empty file, which
// reads back as an empty record. Bytes that do not read as the type decode to nothing (the caller's default) and
// leave a warning naming the type.
#pragma once

#include <optional>
#include <string>
#include <typeinfo>

#include "assets/storage/storage_manager.h"
#include "core/errors.h"
#include "core/log.h"
#include "protocol/our_serializer.h"

namespace orbisk::assets {

namespace detail {
template <ProtocolRecord T>
Ref<T> DecodeRecord(const std::string& bytes) {
  try {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return OurSerializer::Deserialize<T>(ByteView(data, bytes.size()));
  } catch (const DataError& error) {
    Log::Warning(std::string("[StorageManager] - A stored value does not read as ") + typeid(T).name() + ": " +
                 error.what());
    return {};
  }
}
template <ProtocolRecord T>
std::string EncodeRecord(const T& value) {
  const Bytes body = OurSerializer::Serialize(value);
  return std::string(body.begin(), body.end());
}
}  // namespace detail

template <ProtocolRecord T>
struct StorageCodec<Ref<T>> {
  static std::string Encode(const Ref<T>& value) { return value ? detail::EncodeRecord(*value) : std::string(); }
  static std::optional<Ref<T>> Decode(const std::string& bytes) {
    auto record = detail::DecodeRecord<T>(bytes);
    if (!record) return std::nullopt;
    return record;
  }
};

template <ProtocolRecord T>
struct StorageCodec<T> {
  static std::string Encode(const T& value) { return detail::EncodeRecord(value); }
  static std::optional<T> Decode(const std::string& bytes) {
    auto record = detail::DecodeRecord<T>(bytes);
    if (!record) return std::nullopt;
    return *record;
  }
};

}  // namespace orbisk::assets
