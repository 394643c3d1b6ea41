// Downloaded bundles on disk, keyed by bundle name and version hash: <folder>/<name>/<hash>. A bundle's hash is the
// MD5 of its bytes, so a cached file is trusted only while its bytes still give its hash, and a download whose bytes
// do not is refused. Storing a version removes the older versions of that bundle. Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orbisk::assets {

class BundleDownloadCache {
 public:
  explicit BundleDownloadCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

  // 32 lower-case hexadecimal digits.
  static std::string Md5(std::span<const std::byte> bytes);
  static bool Matches(std::span<const std::byte> bytes, const std::string& hash);

  // The cached bytes of that version, or nullopt (also for a damaged file, which is removed). Name and hash must be
  // valid (bundle_names.h): ArgumentError otherwise.
  std::optional<std::vector<std::byte>> Read(const std::string& name, const std::string& hash) const;
  // Failures to write are logged and leave the cache as it was.
  void Store(const std::string& name, const std::string& hash, std::span<const std::byte> bytes) const;

  const std::filesystem::path& Folder() const noexcept { return _folder; }

 private:
  std::filesystem::path PathOf(const std::string& name, const std::string& hash) const;
  std::filesystem::path _folder;
};

}  // namespace orbisk::assets
