// The bytes of a zip file made in memory, for tests of what reads bundles. The includer links libzip.
#pragma once

#include <zip.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace orbisk::test {

// Entries in the given order, each deflated or stored as asked.
inline std::vector<std::byte> ZipBytes(const std::vector<std::pair<std::string, std::string>>& entries,
                                       bool deflate = true) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : entries) {
    zip_source_t* data = zip_source_buffer_create(content.data(), content.size(), 0, &error);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE);
    if (index >= 0) {
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
  }
  zip_close(archive);
  std::vector<std::byte> bytes;
  if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

}  // namespace orbisk::test
