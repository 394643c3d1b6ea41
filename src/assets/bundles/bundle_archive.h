// A loaded bundle: a zip file held in memory, read entry by entry. Entries are found by their path inside the
// archive or by asset name (the file name without extension, in underscore form, as the manifest names it).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/bundles/bundle_resource_type_ex.h"

namespace orbisk::assets {

class BundleArchive {
 public:
  // The largest entry we unpack; a bigger one is refused as damaged, whatever its header says.
  static constexpr uint64_t MaxEntrySize = 256u << 20;

  // DataError when the bytes are not a zip file.
  static std::shared_ptr<BundleArchive> Open(std::vector<std::byte> bytes);
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  const std::vector<std::string>& Entries() const noexcept { return _entries; }
  // The entry path of an asset name that loads as `type`, or nullopt.
  std::optional<std::string> Find(const std::string& assetName, AssetType type = AssetType::Any) const;
  // The bytes of an entry. KeyNotFoundError for an unknown one, DataError for a damaged one.
  std::vector<std::byte> Read(const std::string& entry) const;

 private:
  struct Impl;
  explicit BundleArchive(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
  std::vector<std::string> _entries;
};

}  // namespace orbisk::assets
