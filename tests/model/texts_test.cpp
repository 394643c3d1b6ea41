// Checks the real texts of content/texts: the terms that the code builds must all be there.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/test_texts.h"
#include "protocol/enum_info.h"
#include "protocol/messages.h"
#include "state/city_buttons_manager.h"
#include "support/build_paths.h"

namespace orbisk {
namespace {

// The loader of the sample game data, unpacked into a fresh folder.
std::unique_ptr<ClientInternalDataLoader> SampleDataLoader(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  return std::make_unique<ClientInternalDataLoader>(folder, [] {
    std::ifstream in(test_paths::GdBundle(), std::ios::binary);
    return in ? std::optional<Bytes>(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
              : std::nullopt;
  });
}

TEST(Texts, EveryErrorHasItsEnglishText) {
  auto texts = TestTexts::Real();
  const TermTable& english = texts->Service().Table("en");
  for (const auto& entry : EnumValues<ErrorMessageId>())
    EXPECT_TRUE(english.Contains(LocalizationExt::ErrorMessageKey(entry.Value))) << entry.Name;
#define ORBISK_CHECK_TERM(Name, Key) EXPECT_TRUE(english.Contains(Key)) << (Key);
  ORBISK_LOCALIZATION_ERROR_TERMS(ORBISK_CHECK_TERM)
#undef ORBISK_CHECK_TERM
}

// A feature button's hint is the text of "HINT_" and its kind.
TEST(Texts, EveryFeatureButtonHasItsHint) {
  auto texts = TestTexts::Real();
  const TermTable& english = texts->Service().Table("en");
  for (const auto& entry : EnumEntries<ButtonKind>()) {
    if (entry.value != ButtonKind::Empty)
      EXPECT_TRUE(english.Contains("HINT_" + std::string(entry.name))) << entry.name;
  }
}

TEST(Texts, EveryUnitOfTimeHasItsFormsInEnglishAndRussian) {
  auto texts = TestTexts::Real();
  for (const char* language : {"en", "ru"}) {
    const TermTable& table = texts->Service().Table(language);
    for (const char* unit : {"Week", "Day", "Hour", "Minute", "Second"})
      for (const char* form : {"Format", "FormatLong", "FormatLongSingle", "FormatLongFew"}) {
        const std::string key = std::string(unit) + form;
        ASSERT_TRUE(table.Contains(key)) << language << " " << key;
        EXPECT_FALSE(table.Find(key)->empty()) << language << " " << key;
      }
  }
}

// A requirement names its research alone ("Needs the research {0}, level {1}."), so no two researches of the sample
// game data may share a name; and a research's details page tells what that research gives, so no two may share a
// description either (a text said of every research tells the player nothing).
TEST(Texts, EveryResearchOfTheSampleDataHasANameAndADescriptionOfItsOwn) {
  auto texts = TestTexts::Real();
  const TermTable& english = texts->Service().Table("en");
  const auto folder = std::filesystem::temp_directory_path() / "orbisk-gd-research-names";
  auto loader = SampleDataLoader(folder);
  ASSERT_TRUE(loader->HasData()) << test_paths::GdBundle();
  const GameDataStorage storage(*loader);
  for (const char* suffix : {"_Name", "_Desc"}) {
    std::map<std::string, std::string> researchByText;
    for (const auto& research : storage.GetAllResearches()) {
      const std::string id(research->ResearchId.Value());
      const std::string* text = english.Find(id + suffix);
      if (!text) continue;  // a research without a text of its own is another check's business
      auto [named, first] = researchByText.emplace(*text, id);
      EXPECT_TRUE(first || named->second == id)
          << id << " and " << named->second << " share the " << suffix << " \"" << *text << "\"";
    }
    EXPECT_GT(researchByText.size(), 10u) << suffix;
  }
  std::filesystem::remove_all(folder);
}

// One description serves a material at every rarity it comes in ("Wyvern scale", common or legendary), while the card
// names the rarity beside it: a description that calls the material rare or precious contradicts a common one.
TEST(Texts, AMaterialsDescriptionNamesNoRarity) {
  auto texts = TestTexts::Real();
  const TermTable& english = texts->Service().Table("en");
  const auto folder = std::filesystem::temp_directory_path() / "orbisk-gd-material-texts";
  auto loader = SampleDataLoader(folder);
  ASSERT_TRUE(loader->HasData()) << test_paths::GdBundle();
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::vector<std::string> rarityWords = {"rare", "precious"};
  for (const auto& entry : EnumValues<ItemRarityKind>()) {
    const std::string name = LocalizationExt::GetLocalizedName(entry.Value);
    if (!name.empty()) rarityWords.push_back(lower(name));
  }
  int checked = 0;
  for (const auto& material : loader->LoadMaterialDescriptors()) {
    if (material->Levels.size() < 2) continue;
    const std::string key = material->CroppedId.Value() + "_Desc";
    const std::string* text = english.Find(key);
    ASSERT_TRUE(text) << key;
    ++checked;
    for (const std::string& word : rarityWords)
      EXPECT_EQ(lower(*text).find(word), std::string::npos) << key << " \"" << *text << "\" says " << word;
  }
  EXPECT_GT(checked, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orbisk
