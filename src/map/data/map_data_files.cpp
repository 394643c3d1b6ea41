/*
 * Saves map grids to their files and reads bit areas back, with the serializers making the bytes
 * and WriteMapDataFile putting them on the disk. The bytes are complete before the file is
 * touched, so a serializer that throws leaves the old file as it was.
 */
#include "map/data/map_data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/durable_file.h"
#include "core/errors.h"
#include "core/whole_file.h"
#include "map/data/map_bit_area_serializer.h"
#include "map/data/map_decor_cell_serializer.h"

namespace orbisk {

void WriteMapDataFile(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  DurableFile::Replace(path, bytes);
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
  auto bytes = ReadWholeFile<std::vector<std::byte>>(folder / FileName);
  // Absence is an ordinary answer here, while a file that is present but damaged throws the
  // serializer's DataError.
  if (!bytes) return std::nullopt;
  return MapBitAreaSerializer::FromBytes(*bytes);
}

// The template's member bodies are in this file, so each alias in the header needs an
// instantiation here with the same name and sizes, or its callers fail to link.
template class MapBitAreaHelper<map_data_names::LockCells, 512, 1024>;
template class MapBitAreaHelper<map_data_names::SnowGrid, 70, 220>;
template class MapBitAreaHelper<map_data_names::RayGrid, 7, 22>;
template class MapBitAreaHelper<map_data_names::WindGrid, 35, 73>;
template class MapBitAreaHelper<map_data_names::TornadoGrid, 70, 220>;

}  // namespace orbisk
