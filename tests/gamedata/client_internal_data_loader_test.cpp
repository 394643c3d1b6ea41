/*
 * Checks how game data get from packed files into lists, and what remains when a file is damaged
 * or missing. A bundle file is gzip around a length-prefixed header and a length-prefixed bundle;
 * the first tests read such bytes directly, the next ones go through the loader that keeps one
 * bundle in memory and one file on disk. A shared table of damaged files feeds both the download
 * path and the start-up path, so that the two refuse the same inputs. The last tests cover the
 * loader that reads separate binary files from the working directory and XML texts from a folder.
 */
#include "gamedata/client_internal_data_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "gamedata/client_external_data_loader.h"
#include "gamedata/gd_bundle_file.h"
#include "gd_file_builder.h"
#include "protocol/our_serializer.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using test::BundleWithConst;
using test::Content;
using test::File;
using test::Gzip;
using test::Header;

// Gives a test an empty folder and deletes it at the end of the scope. The path is built from the
// run's seed and the current test's name, so it can only be made inside a running test. Two of
// them alive in one test would share a path, and the second would wipe the first; the loops below
// therefore create one per round.
class TempFolder {
 public:
  TempFolder() {
    _path = std::filesystem::temp_directory_path() /
            ("orbisk-gd-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted earlier run may have left under the same name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() { std::filesystem::remove_all(_path); }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// Reads in binary mode, so that comparisons with the written bytes are exact on platforms that
// translate line ends. A file that cannot be opened gives empty bytes.
Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& path, ByteView bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Tells which bundle a loader holds, because the test bundles use different keys such as "Old",
// "New" and "BuiltIn". An empty list throws through at().
std::string FirstConstKey(IExternalDataLoader& loader) { return loader.LoadGameConsts().at(0)->Key; }

TEST(GdBundleFile, ReadsHeaderAndBundleAndIgnoresWhatFollows) {
  auto content = Content(Header(7, 3), BundleWithConst("A", "1"));
  content.push_back(0xff);  // after the bundle: never looked at
  const auto file = GdBundleFile::Read(Gzip(content));
  ASSERT_TRUE(file.Complete());
  EXPECT_EQ(file.Header->GDVersion, 7);
  EXPECT_EQ(file.Header->GDLevel, 3);
  EXPECT_EQ(file.Bundle->Consts.at(0)->Key, "A");
}

// Content that ends at a boundary between parts is not an error for the reader; it returns what it
// found, and the caller has to ask Complete(). The loader does so and refuses both of these forms,
// as the damaged cases show.
TEST(GdBundleFile, EmptyAndHeaderOnlyContentsAreIncompleteWithoutError) {
  EXPECT_FALSE(GdBundleFile::Read(Gzip({})).Header);
  Bytes headerOnly;
  test::AppendPrefixed(headerOnly, Header(2, 1));
  const auto file = GdBundleFile::Read(Gzip(headerOnly));
  ASSERT_TRUE(file.Header);
  EXPECT_EQ(file.Header->GDVersion, 2);
  EXPECT_FALSE(file.Bundle);
}

// A length prefix of 0 is a bundle that is present but empty, unlike a file that ends before the
// prefix. All its lists are then empty, and the file counts as complete.
TEST(GdBundleFile, ABundleOfZeroBytesHoldsEmptyLists) {
  Bytes content;
  test::AppendPrefixed(content, Header(1, 1));
  test::AppendLength(content, 0);
  const auto file = GdBundleFile::Read(Gzip(content));
  ASSERT_TRUE(file.Complete());
  EXPECT_TRUE(file.Bundle->BuildingRequirements.empty());
}

// Elements of a repeated field may be split up, mixed with other fields and written packed or
// unpacked. They must all land in the same list, in the order of the file.
TEST(GdBundleFile, ListsInAnyWireFormReadInFileOrder) {
  const Bytes building = OurSerializer::Serialize(BuildingDescriptor{.BuildingType = BuildingType::Farm});
  Bytes body;
  const auto field1 = [&] {
    body.push_back(0x0a);
    // One byte is enough for the length only while the record stays under 128 bytes; a longer one
    // would need a multi-byte varint.
    body.push_back(static_cast<std::uint8_t>(building.size()));
    body.insert(body.end(), building.begin(), building.end());
  };
  field1();
  // The key is the field number shifted by three bits plus the wire type: 19 × 8 + 0 = 152, which
  // as a varint is 0x98 0x01. The packed form has wire type 2, giving 154 and so 0x9a 0x01.
  body.insert(body.end(), {0x98, 0x01, 0x01});              // field 19 unpacked: BuildingSpeedPercent
  body.insert(body.end(), {0x9a, 0x01, 0x02, 0x06, 0x07});  // field 19 packed: MiningSpeedPercent, MarchSpeedPercent
  body.insert(body.end(), {0x88, 0x01, 0x05});              // field 17, which no one declares
  field1();
  Bytes content;
  test::AppendPrefixed(content, Header(1, 1));
  test::AppendLength(content, static_cast<std::uint32_t>(body.size()));
  content.insert(content.end(), body.begin(), body.end());

  const auto file = GdBundleFile::Read(Gzip(content));
  ASSERT_TRUE(file.Complete());
  EXPECT_EQ(file.Bundle->BuildingRequirements.size(), 2u);
  EXPECT_EQ(
      file.Bundle->HeroReliableBoosts,
      (std::vector{BoostKind::BuildingSpeedPercent, BoostKind::MiningSpeedPercent, BoostKind::MarchSpeedPercent}));
  // An undeclared field neither stops the reading nor gets lost; it is kept with the record.
  EXPECT_FALSE(file.Bundle->UnknownFields.empty());
}

// Each of these files is damaged; each must throw, and the loader must keep the good data it had.
struct DamagedCase {
  // Shown in the trace, so a failure in the loop tells which case it belongs to.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; each call
  // builds the bytes afresh.
  Bytes (*make)();
};

// Returns the content before compression, so a case can damage either the content or the gzip file
// around it. Version 9.2 and the key "New" differ from the stored data, so anything taken over
// from a damaged download would show.
Bytes GoodContent() { return Content(Header(9, 2), BundleWithConst("New", "1")); }

// The cases go from the outside in: the gzip stream, the length prefixes, the size limits, and
// then the records themselves. Both tests that use the table expect the same limits, because some
// cases are only damaged in relation to them.
const DamagedCase kDamaged[] = {
    {"not gzip", [] { return BytesOf("this is not a gzip stream"); }},
    {"empty download", [] { return Bytes{}; }},
    {"empty content", [] { return Gzip({}); }},
    {"header only",
     [] {
       // Reads without error as far as it goes, but without a bundle there is nothing to use.
       Bytes content;
       test::AppendPrefixed(content, Header(9, 2));
       return Gzip(content);
     }},
    {"gzip cut short",
     [] {
       // Cuts the compressed bytes, so the stream ends before its data and its closing checksum.
       auto file = Gzip(GoodContent());
       file.resize(file.size() / 2);
       return file;
     }},
    {"gzip bit flipped",
     [] {
       // Changes one byte in the middle and keeps the size, so the damage has to be noticed while
       // unpacking or through the checksum.
       auto file = Gzip(GoodContent());
       file[file.size() / 2] ^= 0x55;
       return file;
     }},
    {"first length cut short", [] { return Gzip(BytesOf("\x05\x00")); }},
    {"header runs past the end",
     [] {
       // The prefix promises 50 bytes and one follows.
       Bytes content;
       test::AppendLength(content, 50);
       content.push_back(0x10);
       return Gzip(content);
     }},
    {"bundle runs past the end",
     [] {
       // Shortened before compression: the gzip stream is intact, and only the bundle's length
       // prefix shows that bytes are lacking.
       auto content = GoodContent();
       content.resize(content.size() - 3);
       return Gzip(content);
     }},
    {"header length above the limit",
     [] {
       // Nearly the largest 32-bit number, against a limit of 1024 in the tests; adding it to a
       // position in 32 bits would wrap around.
       Bytes content;
       test::AppendLength(content, 0xfffffff0u);
       return Gzip(content);
     }},
    {"bundle length above the limit",
     [] {
       // The header is good, so the reader gets as far as the second prefix, which lies far above
       // the 2 MiB allowed for a bundle.
       Bytes content;
       test::AppendPrefixed(content, Header(9, 2));
       test::AppendLength(content, 0x7fffffffu);
       return Gzip(content);
     }},
    {"malformed bundle",
     [] {
       // The prefix of 2 matches the two bytes that follow, so the framing holds and the error has
       // to come from parsing the record.
       Bytes content;
       test::AppendPrefixed(content, Header(9, 2));
       test::AppendLength(content, 2);
       content.push_back(0x0a);  // field 1, length-delimited, length 200: past the body
       content.push_back(0xc8);
       return Gzip(content);
     }},
    {"undeclared boost kind",
     [] {
       // Well formed on the wire; the value is refused because the enumeration has no such member.
       Bytes content;
       test::AppendPrefixed(content, Header(9, 2));
       test::AppendLength(content, 3);
       content.insert(content.end(), {0x98, 0x01, 0x7f});  // field 19, varint 127: no such boost kind
       return Gzip(content);
     }},
    {"unpacks past the size limit",
     [] {
       // The 1 MiB bundle is within its own limit of 2 MiB, but the whole content exceeds the 512
       // KiB allowed for unpacked data. Zeros compress well, so the size of the packed file gives
       // no hint of this.
       Bytes content;
       test::AppendPrefixed(content, Header(9, 2));
       test::AppendLength(content, 1 << 20);
       content.resize(content.size() + (1 << 20), 0);
       return Gzip(content);
     }},
};

// Whatever the damage, saving reports a DataError and changes nothing: the version, the lists in
// memory and the bytes on disk are all compared afterwards.
TEST(ClientInternalDataLoader, EveryDamagedDownloadLeavesTheGoodDataInPlace) {
  // The unpacked limit is set below the bundle limit on purpose, so that it can be exceeded by a
  // bundle whose own length is still allowed.
  const GdBundleLimits limits{
      .MaxHeaderBytes = 1024, .MaxBundleBytes = 2 << 20, .MaxUnpackedBytes = std::size_t{512} * 1024};
  for (const auto& damaged : kDamaged) {
    SCOPED_TRACE(damaged.name);
    TempFolder folder;
    const auto good = File(Header(5, 1), BundleWithConst("Old", "1"));
    WriteAll(folder.Path() / ClientInternalDataLoader::FileName, good);
    ClientInternalDataLoader loader(folder.Path(), nullptr, limits);
    // Makes sure the good file was really loaded; otherwise the checks after the failed save would
    // prove nothing.
    ASSERT_EQ(loader.GetGdVersion(), (GDVersionFull{5, 1}));

    EXPECT_THROW(loader.SaveGD(damaged.make()), DataError);

    EXPECT_EQ(loader.GetGdVersion(), (GDVersionFull{5, 1}));
    EXPECT_EQ(FirstConstKey(loader), "Old");
    EXPECT_EQ(ReadAll(loader.FilePath()), good);
  }
}

// The same damage found at start-up does not throw from the constructor or the version calls. The
// loader reports version 0.0 and an empty API version, which differs from any real version and so
// counts as obsolete.
TEST(ClientInternalDataLoader, AStoredFileThatDoesNotReadHoldsNoVersion) {
  for (const auto& damaged : kDamaged) {
    SCOPED_TRACE(damaged.name);
    TempFolder folder;
    WriteAll(folder.Path() / ClientInternalDataLoader::FileName, damaged.make());
    // Created before the loader, so that a warning logged during its construction is captured as
    // well.
    LogCapture log;
    const GdBundleLimits limits{
        .MaxHeaderBytes = 1024, .MaxBundleBytes = 2 << 20, .MaxUnpackedBytes = std::size_t{512} * 1024};
    // Set by the built-in source when it is called. A stored file that exists but does not read
    // must not be covered up by the built-in bundle, so this has to stay false.
    bool builtInRead = false;
    ClientInternalDataLoader loader(
        folder.Path(),
        [&] {
          builtInRead = true;
          return std::optional<Bytes>(File(Header(1, 1), BundleWithConst("BuiltIn", "1")));
        },
        limits);
    EXPECT_EQ(loader.GetGdVersion(), (GDVersionFull{0, 0}));
    EXPECT_EQ(loader.GetApiVersion(), "");
    EXPECT_FALSE(builtInRead);
    // Without data a list is refused and not returned empty, so a caller cannot mistake missing
    // data for an empty table.
    EXPECT_THROW(loader.LoadGameConsts(), InvalidOperationError);
    // Several calls have been made by now, yet the failed read is reported once.
    ASSERT_EQ(log.Warnings().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(log.Warnings()[0].rfind("ERROR on deserialize GD:", 0), 0u);
  }
}

TEST(ClientInternalDataLoader, ReadsTheBuiltInBundleWhenNoFileIsStored) {
  TempFolder folder;
  ClientInternalDataLoader loader(
      folder.Path(), [] { return std::optional<Bytes>(File(Header(3, 4, "api-7"), BundleWithConst("BuiltIn", "1"))); });
  EXPECT_EQ(loader.GetGdVersion(), (GDVersionFull{3, 4}));
  EXPECT_EQ(loader.GetApiVersion(), "api-7");
  EXPECT_EQ(FirstConstKey(loader), "BuiltIn");
  // The built-in bundle is used from memory and not copied to the folder; only a download creates
  // the file.
  EXPECT_FALSE(std::filesystem::exists(loader.FilePath()));
}

// No source and a source that returns nothing are the same ordinary first start and log a plain
// message. A built-in bundle that exists but does not read is unexpected and logs a warning. All
// three leave the loader without data, at version 0.0.
TEST(ClientInternalDataLoader, AFirstStartWithoutDataIsAMessageAndADamagedBuiltInBundleAWarning) {
  struct Case {
    const char* name;
    ClientInternalDataLoader::BuiltInSource builtIn;
    std::size_t warnings;
  };
  const Case cases[] = {
      {"nothing stored, nothing built in", nullptr, 0},
      {"nothing stored, the built-in source has none", [] { return std::optional<Bytes>(); }, 0},
      {"nothing stored, the built-in bundle is damaged",
       [] {
         // Begins with the gzip signature and then breaks off, so it fails in unpacking and not as
         // an unknown format.
         return std::optional<Bytes>(Bytes{0x1f, 0x8b, 1});
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    LogCapture log;
    ClientInternalDataLoader loader(folder.Path(), c.builtIn);
    EXPECT_FALSE(loader.HasData());
    EXPECT_EQ(loader.GetGdVersion(), (GDVersionFull{0, 0}));
    EXPECT_EQ(log.Warnings().size(), c.warnings);
    if (c.warnings == 0) {
      EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                    "No game data are stored yet and none are built in; the login downloads them"});
    }
  }
}

TEST(ClientInternalDataLoader, ADownloadReplacesDataAndFileByteForByte) {
  TempFolder folder;
  ClientInternalDataLoader loader(folder.Path(), [] { return std::optional<Bytes>(File(Header(1, 1), {})); });
  // The reference points into the current bundle. It is not used after SaveGD, which replaces that
  // bundle.
  auto& firstList = loader.LoadGameConsts();
  EXPECT_EQ(&firstList, &loader.LoadGameConsts());  // the bundle's own list, not a copy

  const auto download = File(Header(8, 2), BundleWithConst("New", "1"));
  loader.SaveGD(download);

  EXPECT_EQ(loader.GetGdVersion(), (GDVersionFull{8, 2}));
  EXPECT_EQ(FirstConstKey(loader), "New");
  EXPECT_EQ(ReadAll(loader.FilePath()), download);
  // No file with the .new suffix may stay beside the real one once the save is complete.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "gd_bundle.bytes.new"));

  // This loader has no built-in source, so version 8.2 can only come from the file on disk.
  ClientInternalDataLoader restarted(folder.Path(), nullptr);
  EXPECT_EQ(restarted.GetGdVersion(), (GDVersionFull{8, 2}));
}

// A regular file stands where the folder should be, so nothing can be written below it. The
// download itself is good, hence an IoError and not a DataError. The data in memory must not move
// on to 8.2 when the disk could not follow.
TEST(ClientInternalDataLoader, AFolderThatCannotBeWrittenKeepsTheOldData) {
  TempFolder folder;
  const auto blocker = folder.Path() / "file-not-folder";
  WriteAll(blocker, BytesOf("x"));
  ClientInternalDataLoader loader(blocker, [] { return std::optional<Bytes>(File(Header(1, 1), {})); });
  EXPECT_THROW(loader.SaveGD(File(Header(8, 2), {})), IoError);
  EXPECT_EQ(loader.GetGdVersion(), (GDVersionFull{1, 1}));
}

// These lists have no data in the bundle, yet asking for them gives an empty list and not an
// error, provided some data are loaded.
TEST(ClientInternalDataLoader, ListsItNeverHasAreNewAndEmpty) {
  TempFolder folder;
  ClientInternalDataLoader loader(folder.Path(), [] { return std::optional<Bytes>(File(Header(1, 1), {})); });
  EXPECT_TRUE(loader.LoadPushCategories().empty());
  EXPECT_TRUE(loader.LoadRuinYieldPlaceDescriptors().empty());
  EXPECT_TRUE(loader.LoadAllianceActionPoints().empty());
}

// The comparison is for inequality, not for newer or older: a lower version and a higher level
// both count. Version 0.0, which a loader without data reports, is obsolete against 1.1 by the
// same rule.
TEST(GdVersioning, ADifferenceEitherWayIsObsolete) {
  EXPECT_FALSE(IsGdObsolete({5, 2}, {5, 2}));
  EXPECT_TRUE(IsGdObsolete({5, 2}, {4, 2}));
  EXPECT_TRUE(IsGdObsolete({5, 2}, {5, 3}));
  EXPECT_TRUE(IsGdObsolete({0, 0}, {1, 1}));
}

// The per-file loader reads each list from its own file in the working directory.
TEST(ClientExternalDataLoader, ReadsEachListFromItsFileAndTellsWhichFileIsMissing) {
  TempFolder folder;
  // The working directory belongs to the whole process, so it is remembered here and restored at
  // the end, before the temporary folder is deleted.
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  ClientExternalDataLoader loader;
  BuildingDescriptorList buildings;
  buildings.Descriptors.push_back(MakeRef<BuildingDescriptor>());
  buildings.Descriptors[0]->BuildingType = BuildingType::Farm;
  ClientExternalDataLoader::SaveBinaryData("buildings", buildings);
  // The daily quests are read from a subfolder, which has to exist before the file is saved into
  // it.
  std::filesystem::create_directory("Server");
  ClientExternalDataLoader::SaveBinaryData(std::filesystem::path("Server") / "daily_quests",
                                           DailyQuestTypeDescriptorList{});
  LogCapture log;

  ASSERT_EQ(loader.LoadLevelRequirements().size(), 1u);
  EXPECT_EQ(loader.LoadLevelRequirements()[0]->BuildingType, BuildingType::Farm);
  EXPECT_TRUE(loader.LoadDailyQuestDescriptors().empty());
  // A missing file is an error for this list, unlike the two below.
  EXPECT_THROW(loader.LoadResearchRequirements(), IoError);
  // Two lists stand in empty when their file is missing.
  EXPECT_TRUE(loader.LoadRuinYieldPlaceDescriptors().empty());
  EXPECT_TRUE(loader.LoadStorePrices().empty());
  // Separate files carry no common version, so the loader reports the default one.
  EXPECT_EQ(loader.GetGdVersion(), GDVersionFull{});
  const auto messages = log.Messages();
  // The missing file is logged by name in both cases, whether the call throws or returns an empty
  // list.
  EXPECT_NE(std::ranges::find(messages, "File researches not found in directory"), messages.end());
  EXPECT_NE(std::ranges::find(messages, "File fixed_prices not found in directory"), messages.end());
  std::filesystem::current_path(before);
}

// Records come from the built-in XML texts by the file name alone: nested records and lists of records, enums by
// name or number, plain lists of strings; a resource that is not there is logged and gives nothing.
TEST(ClientExternalDataLoader, ReadsARecordOfNestedListsFromItsXmlText) {
  TempFolder folder;
  WriteAll(folder.Path() / "buildings.xml", BytesOf(R"(<?xml version="1.0"?>
<BuildingDescriptorList>
  <Descriptors>
    <BuildingDescriptor>
      <BuildingType>Farm</BuildingType>
      <MaxLevel>2</MaxLevel>
      <Levels>
        <BuildingLevelDescriptor>
          <Level>1</Level>
          <Gold>120</Gold>
          <Requirements>
            <Requirement>
              <RequirementType>BuildingRequirement</RequirementType>
              <Building><BuildingType>9</BuildingType><Level>3</Level></Building>
            </Requirement>
          </Requirements>
          <Boosts>
            <SimpleBoostValue><Kind>BuildingSpeedPercent</Kind><Value>15</Value></SimpleBoostValue>
            <SimpleBoostValue><Kind>TrainSpeedPercent</Kind><Value>5</Value></SimpleBoostValue>
          </Boosts>
        </BuildingLevelDescriptor>
        <BuildingLevelDescriptor><Level>2</Level><ChestLootId>chest_2</ChestLootId></BuildingLevelDescriptor>
      </Levels>
    </BuildingDescriptor>
    <BuildingDescriptor><BuildingType>Forge</BuildingType><Unknown>kept out</Unknown></BuildingDescriptor>
  </Descriptors>
</BuildingDescriptorList>)"));
  WriteAll(folder.Path() / "help.xml", BytesOf(R"(<HelpEntriesList><Items><HelpEntry>
    <Item>army</Item><IsArticle>true</IsArticle><Links><string>march</string><string>hospital</string></Links>
  </HelpEntry></Items></HelpEntriesList>)"));
  // Given a folder, the loader looks for its XML texts there and the working directory does not
  // matter.
  const ClientExternalDataLoader loader(folder.Path());
  LogCapture log;

  // The leading folders of the requested path are dropped; buildings.xml lies directly in the
  // temporary folder. The request for "help" further down shows that the extension may be left out
  // as well.
  const auto buildings = loader.LoadFromXml<BuildingDescriptorList>("Configs/GD/buildings.xml");
  ASSERT_TRUE(buildings);
  ASSERT_EQ(buildings->Descriptors.size(), 2u);
  const auto& farm = *buildings->Descriptors[0];
  EXPECT_EQ(farm.BuildingType, BuildingType::Farm);
  EXPECT_EQ(farm.MaxLevel, 2);
  ASSERT_EQ(farm.Levels.size(), 2u);
  EXPECT_EQ(farm.Levels[0]->Gold, 120u);
  ASSERT_EQ(farm.Levels[0]->Requirements.size(), 1u);
  EXPECT_EQ(farm.Levels[0]->Requirements[0]->RequirementType, RequirementType::BuildingRequirement);
  // The text gives this type as the number 9, while the outer one is given by name; both forms
  // read into the same enumeration.
  EXPECT_EQ(farm.Levels[0]->Requirements[0]->Building->BuildingType, BuildingType::Villa);
  EXPECT_EQ(farm.Levels[0]->Requirements[0]->Building->Level, 3);
  ASSERT_EQ(farm.Levels[0]->Boosts.size(), 2u);
  EXPECT_EQ(farm.Levels[0]->Boosts[1]->Kind, BoostKind::TrainSpeedPercent);
  EXPECT_EQ(farm.Levels[0]->Boosts[1]->Value, 5u);
  EXPECT_EQ(farm.Levels[1]->ChestLootId, "chest_2");
  EXPECT_TRUE(farm.Levels[1]->Boosts.empty());
  EXPECT_EQ(buildings->Descriptors[1]->BuildingType, BuildingType::Forge);
  // The second record has an element that the type does not know, which is passed over, and no
  // MaxLevel, which therefore stays 0.
  EXPECT_EQ(buildings->Descriptors[1]->MaxLevel, 0);

  const auto help = loader.LoadFromXml<HelpEntriesList>("help");
  ASSERT_TRUE(help);
  ASSERT_EQ(help->Items.size(), 1u);
  EXPECT_TRUE(help->Items[0]->IsArticle);
  EXPECT_EQ(help->Items[0]->Item.Value(), "army");
  // Optional strings keep the difference between given and absent: Item has a value, while Parent
  // does not occur in the text and has none.
  EXPECT_TRUE(help->Items[0]->Item.HasValue());
  EXPECT_FALSE(help->Items[0]->Parent.HasValue());
  EXPECT_EQ(help->Items[0]->Links, (std::vector<std::string>{"march", "hospital"}));

  // A missing text gives an empty result and not an exception. The log entry repeats the path as
  // it was asked for, folder included.
  EXPECT_FALSE(loader.LoadFromXml<ConstsList>("GD/consts.xml"));
  const auto messages = log.Messages();
  EXPECT_NE(std::ranges::find(messages, "File GD/consts.xml not found in GD directory"), messages.end());
}

// Text that does not read as the record is an error, not a record of defaults.
TEST(ClientExternalDataLoader, XmlThatDoesNotReadAsTheRecordThrows) {
  // In order: elements left open, a word where a number belongs, a number above the 32-bit maximum
  // of 2147483647, an enumeration name that does not exist, and "yes" for a boolean.
  for (const std::string_view text : {
           "<BuildingDescriptorList><Descriptors>",
           "<BuildingDescriptorList><Descriptors><D><MaxLevel>two</MaxLevel></D></Descriptors></"
           "BuildingDescriptorList>",
           "<BuildingDescriptorList><Descriptors><D><MaxLevel>3000000000</MaxLevel></D></Descriptors>"
           "</BuildingDescriptorList>",
           "<BuildingDescriptorList><Descriptors><D><BuildingType>NoSuchBuilding</BuildingType></D></Descriptors>"
           "</BuildingDescriptorList>",
           "<HelpEntriesList><Items><HelpEntry><IsArticle>yes</IsArticle></HelpEntry></Items></HelpEntriesList>",
       }) {
    // The record type is a template argument and cannot be picked at run time, so the root element
    // selects one of two calls. The casts to void give both branches the same type, which the
    // conditional operator needs.
    EXPECT_THROW(text.starts_with("<Help") ? (void)ReadXmlRecord<HelpEntriesList>(text)
                                           : (void)ReadXmlRecord<BuildingDescriptorList>(text),
                 DataError)
        << text;
  }
}

}  // namespace
}  // namespace orbisk
