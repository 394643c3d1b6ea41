// The files that the client downloads and keeps: the game-data file, the bundles' manifest and the bundles.
#include <cstring>

#include "assets/bundles/bundle_archive.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "core/errors.h"
#include "fuzzing/fuzz_targets.h"
#include "gamedata/gd_bundle_file.h"
#include "gamedata/gd_file_builder.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "support/zip_bytes.h"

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

std::vector<Sample> GameDataSamples() {
  GDBundleHeader header;
  header.ApiVersion = std::string("1.0");
  header.GDVersion = 42;
  GDBundle bundle;
  bundle.BuildingRequirements.push_back(MakeRef<BuildingDescriptor>());
  bundle.MonsterDescriptors.push_back(MakeRef<MonsterDescriptor>());
  const Bytes content = test::Content(header, bundle);
  Bytes headerOnly;
  test::AppendPrefixed(headerOnly, header);
  return {test::Gzip(content), test::Gzip(headerOnly), content};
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

std::vector<Sample> BundleSamples() {
  const std::vector<std::pair<std::string, std::string>> entries{
      {"icons/icon_wood.png", std::string(40, 'w')}, {"icons/atlas.xml", "<atlas><sprite name=\"a\"/></atlas>"}};
  return {FromBytes(test::ZipBytes(entries, false)), FromBytes(test::ZipBytes(entries, true))};
}

ORBISK_FUZZ_TARGET("game-data", RunGameData, GameDataSamples);
ORBISK_FUZZ_TARGET("manifest", RunManifest, ManifestSamples);
ORBISK_FUZZ_TARGET("bundle", RunBundle, BundleSamples);

}  // namespace
}  // namespace orbisk::fuzzing
