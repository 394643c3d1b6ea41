/*
 * Opens a zip archive over bytes it owns and lists its file entries once, at opening. Find
 * searches that list for an asset name and yields an entry path, which Read then unpacks into a
 * new buffer.
 */
#include "assets/bundles/bundle_archive.h"

#include <zip.h>

#include <filesystem>

#include "core/errors.h"
#include "core/string_ex.h"

namespace orbisk::assets {

struct BundleArchive::Impl {
  // libzip reads from this buffer without copying it, so it must outlive the archive. The
  // destructor's body closes the archive before the members are destroyed.
  std::vector<std::byte> bytes;
  zip_t* archive = nullptr;
  ~Impl() {
    if (archive) zip_discard(archive);
  }
};

BundleArchive::BundleArchive(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
BundleArchive::~BundleArchive() = default;

std::shared_ptr<BundleArchive> BundleArchive::Open(std::vector<std::byte> bytes) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which stays ours.
  zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
  if (source) impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!impl->archive) {
    // A successful open takes over the source; after a failed one it is still ours to free.
    if (source) zip_source_free(source);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw DataError("The bundle is not a zip file: " + text);
  }
  zip_error_fini(&error);
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<BundleArchive> archive(new BundleArchive(std::move(impl)));
  const zip_int64_t count = zip_get_num_entries(archive->_impl->archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(archive->_impl->archive, static_cast<zip_uint64_t>(i), 0)) {
      // A name ending in a slash is a directory and holds no data to read.
      if (!std::string_view(name).ends_with('/')) archive->_entries.emplace_back(name);
    }
  }
  return archive;
}

std::optional<std::string> BundleArchive::Find(const std::string& assetName, AssetType type) const {
  for (const auto& entry : _entries) {
    // For "ui/icon.png" the stem "icon" is converted and compared. assetName is taken as it is, so
    // it must already be in underscore form; the first match in archive order wins.
    if (BundleResourceTypeEx::Holds(type, entry) &&
        StringEx::ToUnderscore(std::filesystem::path(entry).stem().string()) == assetName)
      return entry;
  }
  return std::nullopt;
}

std::vector<std::byte> BundleArchive::Read(const std::string& entry) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(_impl->archive, entry.c_str(), 0, &stat) != 0)
    throw KeyNotFoundError("No entry " + entry + " in the bundle");
  // Tested before the buffer is allocated, so a header cannot demand more than 268435456 bytes;
  // exactly that many still pass.
  if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > MaxEntrySize)
    throw DataError("Bundle entry " + entry + " is too large");
  zip_file_t* file = zip_fopen(_impl->archive, entry.c_str(), 0);
  if (!file) throw DataError("Bundle entry " + entry + " does not open");
  std::vector<std::byte> bytes(static_cast<size_t>(stat.size));
  const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  // A negative count is a read error, and a short one means the data ended before the stated size.
  if (read < 0 || static_cast<uint64_t>(read) != stat.size) throw DataError("Bundle entry " + entry + " is damaged");
  return bytes;
}

}  // namespace orbisk::assets
