#include "map/data/map_data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "assets/bundles/file_bytes.h"
#include "core/errors.h"
#include "map/data/map_bit_area_serializer.h"
#include "map/data/map_decor_cell_serializer.h"

namespace orbisk {

void WriteMapDataFile(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) throw IoError("Cannot make " + path.parent_path().string() + ": " + error.message());
  // Written aside and moved over the old file only once it is on the disk, so that a failed or interrupted write
  // leaves the previous file whole.
  auto aside = path;
  aside += ".saving";
  const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw IoError("Cannot write " + aside.string() + ": " + std::strerror(errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      const std::string reason = std::strerror(errno);
      ::close(fd);
      std::filesystem::remove(aside, error);
      throw IoError("Cannot write " + aside.string() + ": " + reason);
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string reason = std::strerror(errno);
    std::filesystem::remove(aside, error);
    throw IoError("Cannot write " + aside.string() + ": " + reason);
  }
  std::filesystem::rename(aside, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    throw IoError("Cannot replace " + path.string() + ": " + error.message());
  }
  // The rename itself lasts once the folder is on the disk too.
  if (const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void MapDecorCellsHelper::SaveToStreamingAssets(const std::filesystem::path& folder,
                                                std::span<const Ref<DecorCell>> cells, std::int16_t width,
                                                std::int16_t height) {
  WriteMapDataFile(folder / FileName, MapDecorCellSerializer::ToBytes(cells, width, height));
}

template <const char* Name, std::int32_t W, std::int32_t H>
void MapBitAreaHelper<Name, W, H>::SaveToStreamingAssets(const std::filesystem::path& folder, const BitArea& area) {
  WriteMapDataFile(folder / FileName, MapBitAreaSerializer::ToBytes(area));
}

template <const char* Name, std::int32_t W, std::int32_t H>
std::optional<BitArea> MapBitAreaHelper<Name, W, H>::ReadFromStreamingAssets(const std::filesystem::path& folder) {
  auto bytes = assets::ReadFileBytes(folder / FileName);
  if (!bytes) return std::nullopt;
  return MapBitAreaSerializer::FromBytes(*bytes);
}

template class MapBitAreaHelper<map_data_names::LockCells, 512, 1024>;
template class MapBitAreaHelper<map_data_names::SnowGrid, 70, 220>;
template class MapBitAreaHelper<map_data_names::RayGrid, 7, 22>;
template class MapBitAreaHelper<map_data_names::WindGrid, 35, 73>;
template class MapBitAreaHelper<map_data_names::TornadoGrid, 70, 220>;

}  // namespace orbisk
