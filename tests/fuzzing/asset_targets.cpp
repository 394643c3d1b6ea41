// The files that the client downloads and keeps: the game-data file, the bundles' manifest and the bundles.
#include <zip.h>
#include <zlib.h>

#include <cstring>

#include "assets/bundles/bundle_archive.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "core/errors.h"
#include "fuzzing/fuzz_targets.h"
#include "gamedata/gd_bundle_file.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"

namespace orbisk::fuzzing {
namespace {

std::span<const std::byte> AsBytes(Input bytes) { return std::as_bytes(bytes); }

Sample FromBytes(std::span<const std::byte> bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return Sample(data, data + bytes.size());
}

// Limits far below the real ones, so that a run spends its time on parsing rather than on inflating.
void RunGameData(Input bytes) {
  QuietLog quiet;
  GdBundleLimits limits;
  limits.MaxBundleBytes = 1u << 20;
  limits.MaxUnpackedBytes = 4u << 20;
  try {
    const auto file = GdBundleFile::Read(bytes, limits);
    if (file.Bundle && !file.Header) Broken();
  } catch (const DataError&) {
  }
}

void AppendLength(Sample& out, std::size_t length) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
}

Sample Gzip(const Sample& content) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  Sample out(deflateBound(&stream, content.size()) + 32);
  stream.next_in = const_cast<Bytef*>(content.data());
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::vector<Sample> GameDataSamples() {
  GDBundleHeader header;
  header.ApiVersion = std::string("1.0");
  header.GDVersion = 42;
  GDBundle bundle;
  bundle.BuildingRequirements.push_back(MakeRef<BuildingDescriptor>());
  bundle.MonsterDescriptors.push_back(MakeRef<MonsterDescriptor>());
  const Bytes headerBytes = OurSerializer::Serialize(header);
  const Bytes bundleBytes = OurSerializer::Serialize(bundle);
  Sample content;
  AppendLength(content, headerBytes.size());
  content.insert(content.end(), headerBytes.begin(), headerBytes.end());
  Sample headerOnly = content;
  AppendLength(content, bundleBytes.size());
  content.insert(content.end(), bundleBytes.begin(), bundleBytes.end());
  // Mutations of a gzip stream mostly break its checksum, so the raw content is a sample too: the reader then
  // refuses it at once, and the mutations of the compressed samples reach the lengths.
  return {Gzip(content), Gzip(headerOnly), content};
}

// The manifest in any of its encodings. What a reader accepts writes back in that encoding and reads back equal.
void RunManifest(Input bytes) {
  QuietLog quiet;
  for (const auto* serializer : assets::BundleManifestSerializer::Serializers()) {
    std::optional<assets::ResourceContainer> container;
    try {
      container = serializer->Deserialize(AsBytes(bytes));
    } catch (const DataError&) {
      continue;
    }
    if (!container) continue;
    const auto written = serializer->Serialize(*container);
    if (serializer->Deserialize(written) != container) Broken();
  }
  try {
    (void)assets::BundleManifestSerializer::Deserialize(AsBytes(bytes));
  } catch (const DataError&) {
  }
}

std::vector<Sample> ManifestSamples() {
  assets::ResourceContainer container;
  container.list.emplace();
  assets::Resource sprite;
  sprite.Name = "icon_wood";
  sprite.Hash = "9f86d081884c7d65";
  sprite.Bundle = "icons";
  sprite.Dependencies = std::vector<std::optional<std::string>>{std::string("atlas"), std::nullopt};
  container.list->push_back(sprite);
  assets::Resource clip;
  clip.Name = "click";
  clip.Bundle = "sounds";
  clip.ResourceType = 2;
  container.list->push_back(clip);
  std::vector<Sample> samples;
  for (const auto* serializer : assets::BundleManifestSerializer::Serializers()) {
    samples.push_back(FromBytes(serializer->Serialize(container)));
  }
  return samples;
}

// A bundle: a zip file. Every entry it lists either reads or is refused as damaged.
void RunBundle(Input bytes) {
  QuietLog quiet;
  std::shared_ptr<assets::BundleArchive> archive;
  try {
    archive = assets::BundleArchive::Open(std::vector<std::byte>(AsBytes(bytes).begin(), AsBytes(bytes).end()));
  } catch (const DataError&) {
    return;
  }
  for (const auto& entry : archive->Entries()) {
    try {
      if (archive->Read(entry).size() > assets::BundleArchive::MaxEntrySize) Broken();
    } catch (const DataError&) {
    }
  }
  (void)archive->Find("icon_wood");
}

Sample Zip(const std::vector<std::pair<std::string, std::string>>& entries, bool compress) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : entries) {
    zip_source_t* data = zip_source_buffer_create(content.data(), content.size(), 0, &error);
    const auto index = zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  zip_close(archive);
  Sample bytes;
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

std::vector<Sample> BundleSamples() {
  const std::vector<std::pair<std::string, std::string>> entries{
      {"icons/icon_wood.png", std::string(40, 'w')}, {"icons/atlas.xml", "<atlas><sprite name=\"a\"/></atlas>"}};
  return {Zip(entries, false), Zip(entries, true)};
}

ORBISK_FUZZ_TARGET("game-data", RunGameData, GameDataSamples);
ORBISK_FUZZ_TARGET("manifest", RunManifest, ManifestSamples);
ORBISK_FUZZ_TARGET("bundle", RunBundle, BundleSamples);

}  // namespace
}  // namespace orbisk::fuzzing
