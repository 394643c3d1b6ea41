// The three encodings of the manifest: binary version 1, version 2 (version 1 wrapped, LZ4-compressed when that is
// shorter) and XML. A reader returns nullopt when the bytes are not its encoding at all (wrong header), and throws
// DataError when they are but are damaged: truncated, an index outside the string table, a count larger than the
// bytes could hold, or a wrapped block whose lengths do not add up.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "assets/bundles/resource_container.h"

namespace orbisk::assets {

class ISerializer {
 public:
  virtual ~ISerializer() = default;
  virtual std::optional<ResourceContainer> Deserialize(std::span<const std::byte> bytes) const = 0;
  virtual std::vector<std::byte> Serialize(const ResourceContainer& container) const = 0;
};

class BinarySerializerV1 final : public ISerializer {
 public:
  std::optional<ResourceContainer> Deserialize(std::span<const std::byte> bytes) const override;
  std::vector<std::byte> Serialize(const ResourceContainer& container) const override;
};

class BinarySerializerV2 final : public ISerializer {
 public:
  // The most a wrapped block may claim to unpack to; a manifest of every resource we ship is far below it.
  static constexpr size_t MaxUnpackedLength = 64u << 20;

  std::optional<ResourceContainer> Deserialize(std::span<const std::byte> bytes) const override;
  std::vector<std::byte> Serialize(const ResourceContainer& container) const override;
};

// Parse errors are logged and give nullopt, as is a document whose root is not a manifest.
class XmlSerializer final : public ISerializer {
 public:
  std::optional<ResourceContainer> Deserialize(std::span<const std::byte> bytes) const override;
  std::vector<std::byte> Serialize(const ResourceContainer& container) const override;
};

// The check byte of a binary header: it ties the magic to the version.
uint8_t ManifestCheckByte(uint8_t version);

}  // namespace orbisk::assets
