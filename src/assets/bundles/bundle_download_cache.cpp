/*
 * Keeps one file per bundle version and uses the MD5 of the content both as its file name and as
 * its check. Read and Store each build the path through PathOf, which validates name and hash
 * first. Disk trouble while storing costs only the cached copy, since the caller already holds the
 * bytes.
 */
#include "assets/bundles/bundle_download_cache.h"
#include "core/whole_file.h"

#include <openssl/evp.h>

#include <algorithm>

#include "assets/bundles/bundle_names.h"
#include "core/durable_file.h"
#include "core/errors.h"
#include "core/log.h"

namespace orbisk::assets {
namespace {

std::string Lower(std::string text) {
  // Only A to F change, which is all a hexadecimal hash needs.
  std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace

std::string BundleDownloadCache::Md5(std::span<const std::byte> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xA7 becomes "a7", and the 16 bytes of an MD5 become 32 digits.
    text += Hex[digest[i] >> 4];
    text += Hex[digest[i] & 15];
  }
  return text;
}

bool BundleDownloadCache::Matches(std::span<const std::byte> bytes, const std::string& hash) {
  return Md5(bytes) == Lower(hash);
}

std::filesystem::path BundleDownloadCache::PathOf(const std::string& name, const std::string& hash) const {
  // Both become path components, so they are validated before they are joined to the folder.
  if (!IsValidBundleName(name) || !IsValidBundleHash(hash)) {
    throw ArgumentError("Not a bundle name and hash: " + name + " " + hash);
  }
  // Lower case gives a version one file, however the manifest writes its hash.
  return _folder / name / Lower(hash);
}

std::optional<std::vector<std::byte>> BundleDownloadCache::Read(const std::string& name,
                                                                const std::string& hash) const {
  const auto path = PathOf(name, hash);
  auto bytes = ReadWholeFile<std::vector<std::byte>>(path);
  // A missing file skips this and returns nullopt without a warning.
  if (bytes && !Matches(*bytes, hash)) {
    Log::Warning("[BundleManager] - A cached bundle is damaged and is fetched again: " + path.string());
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return std::nullopt;
  }
  return bytes;
}

void BundleDownloadCache::Store(const std::string& name, const std::string& hash,
                                std::span<const std::byte> bytes) const {
  const auto path = PathOf(name, hash);
  try {
    DurableFile::Replace(path, bytes);
  } catch (const IoError& e) {
    Log::Warning("[BundleManager] - Could not cache bundle " + name + ": " + e.what());
    // Returns before the clean-up, so a failed write does not cost the older version its file.
    return;
  }
  std::error_code error;
  // Collected first and removed afterwards, so the directory does not change while it is being
  // iterated.
  std::vector<std::filesystem::path> older;
  for (const auto& other : std::filesystem::directory_iterator(path.parent_path(), error)) {
    if (other.path() != path) older.push_back(other.path());
  }
  for (const auto& other : older) std::filesystem::remove(other, error);
}

}  // namespace orbisk::assets
