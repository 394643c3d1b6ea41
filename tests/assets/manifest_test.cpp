/*
 * Checks the manifest formats and the tables built from them, mostly in memory and without a
 * server. Sample containers are serialized, then read back, damaged at chosen bytes or compressed,
 * to pin down the binary layouts and how bad input is reported. Input that a binary reader does
 * not recognize yields nothing, while recognized but broken input throws DataError. The later
 * tests turn containers into addresses and bundle links, where the first resource of a bundle
 * decides for the whole bundle.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <sstream>
#include <string>

#include "assets/bundles/bundle_archive.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "assets/bundles/bundle_resource_provider.h"
#include "assets/bundles/bundle_urls.h"
#include "assets/bundles/game_xml_container_loader.h"
#include "bundle_server.h"
#include "core/errors.h"
#include "support/log_capture.h"

namespace orbisk::assets {
namespace {

// 32 characters, the length of an MD5 hash in hex.
const std::string HashA(32, 'a');
const std::string HashB(32, 'b');

// Takes the bundle before the hash, while Resource stores the hash first; the return line swaps
// them. Leaving out the dependencies gives no list at all, which is not the same as an empty one.
Resource Entry(std::string name, std::string bundle, const std::string& hash, uint8_t type = 0,
               std::optional<std::vector<std::optional<std::string>>> dependencies = std::nullopt) {
  return {std::move(name), hash, std::move(bundle), type, std::move(dependencies)};
}

// Gathers the cases an encoding could confuse: a null inside a dependency list, a missing and an
// empty list, an empty name, and a record whose strings are all null.
ResourceContainer Sample() {
  ResourceContainer container;
  container.list = std::vector<Resource>{
      Entry("farm", "icons", HashA, 0, std::vector<std::optional<std::string>>{"shared", std::nullopt}),
      Entry("mill", "icons", HashA, 7),
      Entry("", "shared", HashB, 2, std::vector<std::optional<std::string>>{}),
      {std::nullopt, std::nullopt, std::nullopt, 4, std::nullopt},
  };
  return container;
}

std::vector<std::byte> Bytes(std::string_view text) {
  auto bytes = std::as_bytes(std::span(text));
  return {bytes.begin(), bytes.end()};
}

TEST(Manifest, EveryEncodingReadsBackWhatItWrote) {
  const ISerializer* serializers[] = {&BundleManifestSerializer::BinarySerializer(),
                                      BundleManifestSerializer::Serializers()[1]};
  for (const ISerializer* serializer : serializers) {
    // The default container has no list and the last one has an empty list; both must come back as
    // they were, not merged into one case.
    for (const auto& container : {Sample(), ResourceContainer{}, ResourceContainer{std::vector<Resource>{}}}) {
      const auto bytes = BundleManifestSerializer::Serialize(container, serializer);
      EXPECT_EQ(BundleManifestSerializer::Deserialize(bytes), container);
    }
  }
  // XML has no null element inside a dependency list and names types, so unknown bytes come back as Other.
  ResourceContainer xml;
  xml.list = std::vector<Resource>{Entry("farm", "icons", HashA, 1, std::vector<std::optional<std::string>>{"shared"}),
                                   Entry("x", "shared", HashB, 9)};
  auto back = BundleManifestSerializer::Deserialize(BundleManifestSerializer::Xml().Serialize(xml));
  ASSERT_TRUE(back && back->list);
  EXPECT_EQ((*back->list)[0], (*xml.list)[0]);
  EXPECT_EQ((*back->list)[1].Type(), BundleResourceType::Other);
}

TEST(Manifest, VersionOneLaysOutHeaderTableAndSharedStrings) {
  const auto bytes = BinarySerializerV1().Serialize(Sample());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 4), "MBIN");
  // Byte 4 holds the version and byte 5 a check byte derived from it: 0x85 for version 1 and 0x86
  // for version 2.
  EXPECT_EQ(static_cast<uint8_t>(bytes[5]), 0x85);
  EXPECT_EQ(ManifestCheckByte(2), 0x86);
  // farm, aaa…, icons, shared, mill, "", bbb…: each distinct string once.
  uint32_t offset;
  // The table offset follows 6 header bytes, one more byte and a 4-byte record count: 6 + 1 + 4 =
  // 11. It is copied out because that position is not aligned for a 32-bit read.
  std::memcpy(&offset, bytes.data() + 11, 4);
  // The string table begins with its count. Null strings are not in it, so Sample gives 7.
  EXPECT_EQ(static_cast<int>(bytes[offset]), 7);

  const auto empty = BinarySerializerV1().Serialize(ResourceContainer{std::vector<Resource>{}});
  EXPECT_EQ(empty.size(), 6u + 1 + 4) << "no table offset and no table for an empty list";
}

TEST(Manifest, VersionTwoCompressesWhenItPaysAndStoresOtherwise) {
  ResourceContainer big;
  big.list.emplace();
  // The names differ only in their number, so the data repeats itself and is sure to shrink.
  for (int i = 0; i < 200; ++i) big.list->push_back(Entry("sprite" + std::to_string(i), "icons", HashA));
  const auto packed = BinarySerializerV2().Serialize(big);
  uint32_t unpacked, stored;
  // Version 2 puts two sizes behind the 6 header bytes: the unpacked one at 6 and the stored one
  // at 10.
  std::memcpy(&unpacked, packed.data() + 6, 4);
  std::memcpy(&stored, packed.data() + 10, 4);
  EXPECT_LT(stored, unpacked);
  EXPECT_EQ(BinarySerializerV2().Deserialize(packed), big);

  const auto small = BinarySerializerV2().Serialize(ResourceContainer{});
  std::memcpy(&unpacked, small.data() + 6, 4);
  std::memcpy(&stored, small.data() + 10, 4);
  // Equal sizes mark a body that was stored without compression, as packing so little data would
  // not pay.
  EXPECT_EQ(unpacked, stored);
}

TEST(Manifest, DamagedBinaryIsAnErrorAndTheFacadeFallsThroughToNothing) {
  LogCapture log;
  const auto good = BinarySerializerV1().Serialize(Sample());
  struct Case {
    const char* what;
    std::function<void(std::vector<std::byte>&)> damage;
  };
  const Case cases[] = {
      {"truncated", [](auto& b) { b.resize(b.size() - 3); }},
      {"huge record count", [](auto& b) { b[7] = b[8] = b[9] = std::byte{0x7f}; }},
      {"negative record count", [](auto& b) { b[10] = std::byte{0xff}; }},
      {"table offset past the end", [](auto& b) { b[14] = std::byte{0x7f}; }},
      {"string index outside the table", [](auto& b) { b[16] = std::byte{0x40}; }},
  };
  for (const auto& c : cases) {
    // Each case damages a fresh copy, so the faults do not add up.
    auto bytes = good;
    c.damage(bytes);
    EXPECT_THROW(BinarySerializerV1().Deserialize(bytes), DataError) << c.what;
  }
  auto wrongCheck = good;
  wrongCheck[5] = std::byte{0x00};
  // A wrong check byte or too few bytes for a header means "not this format" and gives nullopt,
  // which leaves room for another reader to try; only data past a good header throws.
  EXPECT_EQ(BinarySerializerV1().Deserialize(wrongCheck), std::nullopt);
  EXPECT_EQ(BinarySerializerV1().Deserialize(Bytes("MBI")), std::nullopt);

  auto wrapped = BinarySerializerV2().Serialize(Sample());
  auto lying = wrapped;
  lying[6] = lying[7] = lying[8] = std::byte{0xff};  // claims gigabytes unpacked
  // Together the four bytes read 0x7fffffff, the largest positive 32-bit value.
  lying[9] = std::byte{0x7f};
  EXPECT_THROW(BinarySerializerV2().Deserialize(lying), DataError);
  // Twelve bytes end in the middle of the stored size, which takes up bytes 10 to 13.
  wrapped.resize(12);
  EXPECT_THROW(BinarySerializerV2().Deserialize(wrapped), DataError);

  log.ExpectErrors(1);  // the XML attempt at the damaged bytes
  // Unlike the single readers, the facade does not throw for these bytes: it goes on to the next
  // format and returns nothing when none fits.
  EXPECT_EQ(BundleManifestSerializer::Deserialize(std::vector<std::byte>(good.begin(), good.end() - 3)), std::nullopt);
}

std::vector<std::byte> Gzip(std::span<const std::byte> plain) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives the largest size the output can need, so a single deflate call with
  // Z_FINISH reaches the end of the stream. The buffer is cut to the bytes really written
  // afterwards.
  std::vector<std::byte> packed(deflateBound(&stream, plain.size()));
  stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(plain.data()));
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

TEST(XmlContainer, ReadsPlainOrCompressedAndListsWhereEachResourceLies) {
  LogCapture log;
  ResourceContainer manifest;
  manifest.list = std::vector<Resource>{Entry("farm", "icons", HashA, 1), Entry("theme", "music", HashB, 2)};
  // A manifest of some size, so that it unpacks in more than one piece.
  for (int i = 0; i < 200; ++i) manifest.list->push_back(Entry("pic" + std::to_string(i), "icons", HashA));
  const auto xml = BundleManifestSerializer::Xml().Serialize(manifest);
  ASSERT_GT(xml.size(), 3 * 4096u);

  GameXMLContainerLoader loader;
  EXPECT_EQ(loader.DeserializeXML(xml), manifest);
  std::istringstream stream(std::string(reinterpret_cast<const char*>(xml.data()), xml.size()));
  EXPECT_EQ(GameXMLContainerLoader().DeserializeXML(stream), manifest);
  EXPECT_EQ(GameXMLContainerLoader().DecompressAndDeserializeBytes(Gzip(xml)), manifest);

  const auto versions = loader.GetUriVersions("http://h/ob_bundles_1/Bundles", false);
  // The 200 pictures plus "farm" and "theme".
  EXPECT_EQ(versions.size(), 202u);
  EXPECT_EQ(versions.at("theme"), (UriVersion{"http://h/ob_bundles_1/Bundles/music/" + HashB + "/music", HashB,
                                              BundleResourceType::AudioClip}));
  // With true the address is just root and bundle name, without the hash folder; the hash is still
  // reported in the version.
  EXPECT_EQ(loader.GetUriVersions("Assets/Bundles/", true).at("farm"),
            (UriVersion{"Assets/Bundles/icons", HashA, BundleResourceType::AtlasSettings}))
      << "the editor's bundles are not versioned";

  auto twice = Bytes(R"(<FilesCollection><resources><res name="a" bundle="b" ver="1" type="Sprite"/>)"
                     R"(<res name="a" bundle="c" ver="2" type="Sprite"/></resources></FilesCollection>)");
  GameXMLContainerLoader duplicate;
  ASSERT_TRUE(duplicate.DeserializeXML(twice));
  log.ExpectErrors(2);  // the name listed twice, and the text that is no XML
  // The parser accepts a name listed twice. Only building the map by name rejects it, so that
  // neither entry silently replaces the other.
  EXPECT_THROW(duplicate.GetUriVersions("", false), ArgumentError);
  EXPECT_EQ(GameXMLContainerLoader().DeserializeXML(Bytes("<FilesCollection")), std::nullopt);
  // A loader that has read nothing lists nothing and does not throw.
  EXPECT_TRUE(GameXMLContainerLoader().GetUriVersions("", false).empty());

  auto cut = Gzip(xml);
  // Half a gzip stream still has a good header but never reaches its end, which must count as
  // damage and not as a shorter manifest.
  cut.resize(cut.size() / 2);
  EXPECT_THROW(GameXMLContainerLoader().DecompressAndDeserializeBytes(cut), DataError);
  EXPECT_THROW(GameXMLContainerLoader().DecompressAndDeserializeBytes(xml), DataError) << "plain text is no gzip";
  EXPECT_THROW(GameXMLContainerLoader().DeserializeFile("/nonexistent/manifest.xml"), IoError);
}

// A bundle may hold a picture and a sound of one name: the resource's type says which entry it is.
TEST(Manifest, AResourceTypeSaysWhichEntryOfItsBundleItLoads) {
  const auto archive = BundleArchive::Open(testing::MakeZip({{"Horn.png", "picture"}, {"horn.wav", "sound"}}));
  const auto find = [&](BundleResourceType type) {
    return archive->Find("horn", BundleResourceTypeEx::ToType(type)).value_or("none");
  };
  // The lookup ignores case, so "horn" matches "Horn.png", and the type then chooses between
  // picture and sound.
  EXPECT_EQ(find(BundleResourceType::Sprite), "Horn.png");
  EXPECT_EQ(find(BundleResourceType::AudioClip), "horn.wav");
  EXPECT_EQ(find(BundleResourceType::AtlasSettings), "none");
  EXPECT_EQ(find(BundleResourceType::Other), "Horn.png");  // any asset: the first of the name
  // Type byte 9 is unknown and becomes Other, which places no limit on the kind of asset.
  EXPECT_EQ(BundleResourceTypeEx::ToType(BundleResourceTypeOf(9)), AssetType::Any);
  EXPECT_EQ(BundleResourceTypeEx::ToType(BundleResourceType::AudioClipCollection), AssetType::AudioCollection);
}

TEST(BundleTables, FirstResourceSpeaksForItsBundleAndCyclesResolveOnce) {
  LogCapture log;
  ResourceContainer container;
  using Deps = std::vector<std::optional<std::string>>;
  container.list = std::vector<Resource>{
      Entry("a1", "a", HashA, 0, Deps{"b", "a"}),
      Entry("a2", "a", HashB, 0, Deps{}),
      Entry("b1", "b", HashB, 0, Deps{"a", "ghost"}),
      Entry("evil", "../up", HashA),
      Entry("query", "c", "x?y=1"),
  };
  log.ExpectErrors(3);
  BundleResourceProvider tables(container, BundleResourceProvider::DefaultFormat("http://h/ob_bundles_1/Bundles/p"));
  const UriBundle* a = tables.GetBundle("a");
  const UriBundle* b = tables.GetBundle("b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Hash(), HashA);
  EXPECT_EQ(a->Uri(), "http://h/ob_bundles_1/Bundles/p/a/" + HashA + "/a");
  // The tables keep a bundle's reference to itself, so whoever loads from this list has to skip
  // it. For b below, "ghost" drops out because no bundle has that name.
  EXPECT_EQ(a->Dependencies(), (std::vector<const IUriBundle*>{b, a}));
  EXPECT_EQ(b->Dependencies(), (std::vector<const IUriBundle*>{a}));
  // A resource's address uses its own hash, here HashB, although it points to the shared bundle
  // object, which holds HashA.
  EXPECT_EQ(tables.GetResource("a2")->Uri, "http://h/ob_bundles_1/Bundles/p/a/" + HashB + "/a");
  EXPECT_EQ(tables.GetResource("a2")->Bundle, a);
  // A bundle name that climbs out of its folder and a hash with a query in it are both dropped, so
  // 3 of the 5 resources remain.
  EXPECT_EQ(tables.GetResource("evil"), nullptr);
  EXPECT_EQ(tables.GetBundle("c"), nullptr);
  EXPECT_EQ(tables.Resources().size(), 3u);
}

TEST(BundleTables, TheUrlsAreBuiltFromTheVersionRoot) {
  const BundleSettings settings{.bundleRoot = "https://cdn.test/ob_bundles_{0}/", .version = "1.4"};
  // The version replaces {0} in the root.
  EXPECT_EQ(BundleUrls::GetCloudManifestUrl(settings), "https://cdn.test/ob_bundles_1.4/");
  EXPECT_EQ(BundleUrls::GetCloudBundlesRootUrl(settings), "https://cdn.test/ob_bundles_1.4/Bundles/");
  EXPECT_EQ(BundleUrls::GetBundlesSubUrl(), std::string(BundleSettings::PlatformSubPath));
  // The base has no slash at its end, unlike the bundles root above, so whoever appends a bundle
  // name must add one.
  EXPECT_EQ(settings.BundleBase(), "https://cdn.test/ob_bundles_1.4/Bundles/" + BundleUrls::GetBundlesSubUrl());
  EXPECT_EQ(settings.ManifestUrl(),
            "https://cdn.test/ob_bundles_1.4/" + BundleUrls::GetBundlesSubUrl() + "/manifest_binary.bytes");
  // Parts are joined by exactly one slash, even where a part already ends in one.
  EXPECT_EQ(BundleUrls::CombinePath({"a", "b/", "c"}), "a/b/c");
  EXPECT_EQ(BundleUrls::CombinePath({}), "");
}

}  // namespace
}  // namespace orbisk::assets
