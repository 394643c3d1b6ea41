/*
 * Checks PreferenceStore, which keeps typed values in a text file, and PlayerPrefsUtils, which
 * copies the marked properties of a described class to and from such a store. Each test gets an
 * emptied folder of its own, named after the test. Changes stay in memory until a save, so the
 * tests open another store on the same folder to prove what reached the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/errors.h"
#include "engine/members/members.h"
#include "engine/prefs/player_prefs_utils.h"
#include "engine/prefs/preference_store.h"
#include "support/log_capture.h"

namespace orbisk::engine::prefs_test {

// Preference marks the property named just before it. Name has no default, Seen has a type that
// the store does not keep and Unmarked has no mark, so each takes a different path through Fill
// and Save.
struct Settings {
  static void Describe(Members<Settings>& members) {
    members.Property("Volume", &Settings::volume)
        .Preference("Volume", 0.5f)
        .Property("Music", &Settings::music)
        .Preference("Music", true)
        .Property("Quality", &Settings::quality)
        .Preference("Quality", 2)
        .Property("Name", &Settings::name)
        .Preference("Name")
        .Property("Seen", &Settings::seen)
        .Preference("Seen", int64_t{7})
        .Property("Unmarked", &Settings::unmarked);
  }
  // The starting values differ from the defaults given above, so a Fill that skipped a property
  // can't pass unnoticed.
  float volume = -1;
  bool music = false;
  int quality = -1;
  std::string name = "unset";
  int64_t seen = 99;
  int unmarked = 5;
};

// Another class with the same key, and a default of the wrong type after a good one.
struct Other {
  static void Describe(Members<Other>& members) {
    members.Property("Music", &Other::music)
        .Preference("Music", false)
        .Property("Broken", &Other::broken)
        .Preference("Broken", 1.5)
        .Property("After", &Other::after)
        .Preference("After", 3);
  }
  bool music = true;
  int broken = -1;
  int after = -1;
};

namespace {

class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::path(::testing::TempDir()) /
              ("prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since an old file would be loaded by
    // the first store.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
  }
  void TearDown() override { std::filesystem::remove_all(_folder); }
  std::filesystem::path File() const { return _folder / PreferenceStore::kFileName; }
  // Binary mode keeps the line ends as given on every platform. The temporary stream closes at the
  // end of the statement, so the text is on disk before a store reads it.
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  std::string Read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path _folder;
};

TEST_F(Preferences, SaveRoundTripsEveryTypeAndLeavesNoTemporaryFile) {
  {
    // This folder does not exist yet, so saving has to create it.
    PreferenceStore store(_folder / "fresh");
    store.SetInt("count", -7);
    store.SetFloat("gain", 0.1f);
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 19 bytes before it, the zero itself and 6 after it, two of them for the é, make 26.
    store.SetString("odd\tkey\n", std::string("tab\tline\nback\\slash\0nul é", 26));
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    store.Save();
  }
  PreferenceStore store(_folder / "fresh");
  EXPECT_EQ(store.Count(), 3u);
  EXPECT_EQ(store.GetInt("count"), -7);
  // Exact equality, so the text in the file has to carry enough digits to restore the same float.
  EXPECT_EQ(store.GetFloat("gain"), 0.1f);
  EXPECT_EQ(store.GetString("odd\tkey\n"), std::string("tab\tline\nback\\slash\0nul é", 26));
  EXPECT_FALSE(store.HasKey("gone"));
  // Another type under the key gives the fallback.
  EXPECT_EQ(store.GetInt("gain", 4), 4);
  EXPECT_EQ(store.GetString("count", "none"), "none");
  // The one entry is the preference file itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder / "fresh"), {}), 1);
}

TEST_F(Preferences, AFailedSaveLeavesTheOldFile) {
  {
    PreferenceStore store(_folder);
    store.SetInt("kept", 1);
    store.Save();
  }
  std::string before = Read(File());
  PreferenceStore store(_folder);
  store.SetInt("kept", 2);
  std::filesystem::create_directory(_folder / "preferences.new");  // the file aside cannot be made
  EXPECT_THROW(store.Save(), IoError);
  // The new contents go to a file aside before they replace the old one, so a failure there leaves
  // the stored 1 untouched.
  EXPECT_EQ(Read(File()), before);
}

TEST_F(Preferences, ADamagedFileIsSetAsideAndLoggedNeverOverwritten) {
  // In order: a wrong heading, a number that is not one, an unknown escape, an unknown type letter
  // and a line without a value.
  const std::string damaged[] = {
      "not ours\n",
      "orbisk-preferences 1\ni\tcount\tlots\n",
      "orbisk-preferences 1\ns\tbad escape \\q\tx\n",
      "orbisk-preferences 1\nz\tkey\t1\n",
      "orbisk-preferences 1\ni\tno value\n",
  };
  for (size_t i = 0; i < std::size(damaged); ++i) {
    LogCapture log;
    Write(damaged[i]);
    // Opening the store reads the file, moves it aside when it can't be read and starts empty.
    PreferenceStore store(_folder);
    EXPECT_EQ(store.Count(), 0u) << damaged[i];
    ASSERT_EQ(log.Warnings().size(), 1u) << damaged[i];
    EXPECT_NE(log.Warnings()[0].find("damaged"), std::string::npos);
    // The files set aside by earlier rounds stay in the folder, so the names count up:
    // preferences.damaged, then -1, -2 and so on. None may replace another.
    auto aside = _folder / (i == 0 ? "preferences.damaged" : "preferences.damaged-" + std::to_string(i));
    EXPECT_EQ(Read(aside), damaged[i]);
    EXPECT_FALSE(std::filesystem::exists(File()));
    store.SetInt("fresh", 1);
    store.Save();
    EXPECT_EQ(PreferenceStore(_folder).GetInt("fresh"), 1);
    std::filesystem::remove(File());
  }
}

TEST_F(Preferences, FillReadsStoredValuesOrDefaults) {
  PreferenceStore store(_folder);
  Settings settings;
  PlayerPrefsUtils::Fill(TargetOf(settings), store);
  EXPECT_EQ(settings.volume, 0.5f);
  EXPECT_TRUE(settings.music);
  EXPECT_EQ(settings.quality, 2);
  EXPECT_EQ(settings.name, "");
  EXPECT_EQ(settings.seen, 0);  // not a stored type: its empty value
  EXPECT_EQ(settings.unmarked, 5);

  const std::string key = "orbisk.engine.prefs_test.Settings:Music";
  EXPECT_EQ(PlayerPrefsUtils::GetKey(settings, "Music"), key);
  // A bool is stored as an int, and any number but 0 reads as true.
  for (auto [stored, expected] : {std::pair{0, false}, {1, true}, {2, true}, {-1, true}}) {
    store.SetInt(key, stored);
    PlayerPrefsUtils::Fill(TargetOf(settings), store);
    EXPECT_EQ(settings.music, expected) << stored;
  }
}

TEST_F(Preferences, SaveWritesEveryMarkedPropertyUnderItsClassAndFlushes) {
  PreferenceStore store(_folder);
  Settings settings;
  settings.music = false;
  settings.name = "Ann";
  PlayerPrefsUtils::Save(TargetOf(settings), store);
  // The fallback of 5 tells a stored 0 from a missing key.
  EXPECT_EQ(store.GetInt("orbisk.engine.prefs_test.Settings:Music", 5), 0);
  EXPECT_EQ(store.GetFloat("orbisk.engine.prefs_test.Settings:Volume"), -1.0f);
  EXPECT_EQ(store.GetInt("orbisk.engine.prefs_test.Settings:Quality"), -1);
  EXPECT_FALSE(store.HasKey("orbisk.engine.prefs_test.Settings:Seen"));
  // Music, Volume, Quality and Name. Seen and Unmarked write nothing.
  EXPECT_EQ(store.Count(), 4u);
  settings.music = true;
  PlayerPrefsUtils::Save(TargetOf(settings), store);
  // On disk, not only in memory.
  PreferenceStore reread(_folder);
  EXPECT_EQ(reread.GetInt("orbisk.engine.prefs_test.Settings:Music"), 1);
  EXPECT_EQ(reread.GetString("orbisk.engine.prefs_test.Settings:Name"), "Ann");

  // The same key in another class is another entry.
  Other other;
  other.music = false;
  PlayerPrefsUtils::Save(TargetOf(other), reread);
  EXPECT_EQ(reread.GetInt("orbisk.engine.prefs_test.Other:Music", 5), 0);
  EXPECT_EQ(reread.GetInt("orbisk.engine.prefs_test.Settings:Music"), 1);
}

TEST_F(Preferences, AWrongDefaultStopsFillAtThatPropertyAndResetClearsAll) {
  PreferenceStore store(_folder);
  // Belongs to no described class, so the count of 0 below shows that Reset empties the whole
  // store and not just known keys.
  store.SetString("unowned", "x");
  Other other;
  // The default 1.5 is a double and Broken is an int. Properties are filled in the order they are
  // described, so Music already has its default by then and After is never reached.
  EXPECT_THROW(PlayerPrefsUtils::Fill(TargetOf(other), store), InvalidCastError);
  EXPECT_FALSE(other.music);   // set before the bad one
  EXPECT_EQ(other.after, -1);  // left after it

  PlayerPrefsUtils::Reset(store);
  EXPECT_EQ(store.Count(), 0u);
  // No main store has been set up in this test, and asking for it throws instead of creating one.
  EXPECT_THROW(PreferenceStore::Main(), InvalidOperationError);
}

}  // namespace
}  // namespace orbisk::engine::prefs_test
