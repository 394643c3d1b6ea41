/*
 * Exercises the text service from both ends: lookups through the static LocalizationTerms, which
 * read from the service that TestTexts sets up, and loading from a folder of JSON files. The first
 * tests cover fallback to English, reporting of missing terms, change of language and text
 * direction. The TextFolder tests write small language folders to a temporary directory, load
 * them, and check the merged terms or the error raised. They end the service's lifetime themselves
 * before the folder is removed.
 */
#include "model/localization/localization_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "model/localization/localization_terms.h"
#include "model/test_texts.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Russian has just one term, so reading Yes or the nested error text in Russian has to fall back
// to English. Nested objects are addressed with a slash, as in ErrorMessages/NotEnoughGold.
const std::map<std::string, std::string> kTexts{
    {"en", R"({"Ok": "OK", "Yes": "Yes", "ErrorMessages": {"NotEnoughGold": "You do not have enough gold."}})"},
    {"ru", R"({"Ok": "Хорошо"})"},
};

TEST(LocalizationService, ReadsTheCurrentLanguageAndFallsBackToEnglish) {
  TestTexts texts(kTexts, "ru");
  EXPECT_EQ(LocalizationTerms::Ok(), "Хорошо");
  EXPECT_EQ(LocalizationTerms::Yes(), "Yes");
  EXPECT_EQ(LocalizationTerms::Get("ErrorMessages/NotEnoughGold"), "You do not have enough gold.");

  // A language without texts of its own reads wholly in English.
  LogCapture log;
  // No texts exist for this code, yet the switch is accepted; exactly one warning covers the
  // switch and the read after it.
  texts.Service().SetLanguage("sv");
  EXPECT_EQ(LocalizationTerms::Ok(), "OK");
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(LocalizationService, ReportsAMissingTermUnlessProbed) {
  TestTexts texts(kTexts, "ru");
  LogCapture log;
  std::vector<std::string> missing;
  texts.Service().MissingTerm().Subscribe(Lifetime::Eternal(), [&](const std::string& term, const std::string& lang) {
    missing.push_back(term + "@" + lang);
  });

  // TryGet is the probing form: an unknown term gives nullopt and raises no event, while Yes still
  // goes through the English fallback.
  EXPECT_EQ(texts.Service().TryGet("Nowhere"), std::nullopt);
  EXPECT_EQ(LocalizationTerms::TryGet("Yes"), "Yes");
  EXPECT_TRUE(missing.empty());

  // Get gives an empty string for an unknown term and raises the event on both calls, with the
  // current language "ru" and not the fallback.
  EXPECT_EQ(LocalizationTerms::Get("Nowhere"), "");
  EXPECT_EQ(LocalizationTerms::Get("Nowhere"), "");
  EXPECT_EQ(missing, (std::vector<std::string>{"Nowhere@ru", "Nowhere@ru"}));
  // Logged once per term, so a screen redrawn every frame does not flood the log.
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST(LocalizationService, FiresTheChangeOfLanguageOnceAndShowsItOnTheNextRead) {
  TestTexts texts(kTexts);
  std::vector<std::string> changes;
  // The subscription gets a lifetime of its own, so the test can end it while the service goes on.
  auto subscriber = Lifetimes::Define(Lifetime::Eternal());
  texts.Service().LanguageChanged().Subscribe(subscriber.Lifetime(),
                                              [&](const std::string& code) { changes.push_back(code); });
  // Reading once in English first proves that the read after the switch does not return a
  // remembered text.
  EXPECT_EQ(LocalizationTerms::Ok(), "OK");
  texts.Service().SetLanguage("ru");
  // Setting the language already in use raises no event, which is why a single "ru" is expected at
  // the end.
  texts.Service().SetLanguage("ru");
  EXPECT_EQ(LocalizationTerms::Ok(), "Хорошо");
  EXPECT_EQ(LocalizationTerms::Language(), "ru");
  // From here the handler is detached, so the switch back to English is not recorded.
  subscriber.Terminate();
  texts.Service().SetLanguage("en");
  EXPECT_EQ(changes, std::vector<std::string>{"ru"});
}

TEST(LocalizationService, KnowsWhichLanguagesRunRightToLeft) {
  TestTexts texts(kTexts);
  EXPECT_FALSE(LocalizationTerms::IsRightToLeft());
  LogCapture log;
  // None of these codes has texts in kTexts, so the direction follows from the language code and
  // not from loaded texts.
  for (const char* code : {"he", "fa", "ar"}) {
    texts.Service().SetLanguage(code);
    EXPECT_TRUE(LocalizationTerms::IsRightToLeft()) << code;
  }
  texts.Service().SetLanguage("ru");
  EXPECT_FALSE(texts.Service().IsRightToLeft());
}

// No TestTexts is created here, so the static accessors must cope without a service: empty text,
// and "en" as the language.
TEST(LocalizationService, WithoutAServiceEveryTermIsMissing) {
  LogCapture log;
  EXPECT_EQ(LocalizationTerms::Get("Ok"), "");
  EXPECT_EQ(LocalizationTerms::Language(), "en");
}

class TextFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests do not share a folder; leftovers of an
    // interrupted run are removed before the test writes its own files.
    _root = std::filesystem::temp_directory_path() /
            ("orbisk-texts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(_root);
  }
  void TearDown() override { std::filesystem::remove_all(_root); }

  void Write(const std::string& relative, const std::string& json) {
    auto path = _root / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(path) << json;
  }

  std::filesystem::path _root;
  LifetimeDefinition _lifetime = Lifetimes::Define(Lifetime::Eternal());
};

TEST_F(TextFolder, LoadsAFilePerAreaAndCategoriesAsNestedObjects) {
  Write("en/common.json", R"({"Ok": "OK"})");
  Write("en/errors.json", R"({"ErrorMessages": {"NotEnoughGold": "Gold!", "Deep": {"Er": "x"}}})");
  Write("en/notes.txt", "not texts");
  Write("ru/common.json", R"({"Ok": "Хорошо"})");
  // The two English JSON files merge into one set of terms, the .txt file is ignored, and the
  // language list comes from the subfolders.
  auto service = LocalizationService::Load(_lifetime.Lifetime(), _root, "ru");
  EXPECT_EQ(service->AvailableLanguages(), (std::vector<std::string>{"en", "ru"}));
  EXPECT_EQ(service->Get("Ok"), "Хорошо");
  EXPECT_EQ(service->Get("ErrorMessages/NotEnoughGold"), "Gold!");
  EXPECT_EQ(service->Get("ErrorMessages/Deep/Er"), "x");
  _lifetime.Terminate();
}

TEST_F(TextFolder, RefusesTextsThatDoNotRead) {
  struct Case {
    std::string second;
    std::string message;
  };
  // A term may be defined once across all files of a language and once within its own object. In
  // the third case Group holds A twice, which is the error; the A outside Group is a different
  // term. The first case needs a.json read before b.json, as the message names a.json as the
  // earlier place.
  for (const auto& [second, message] : {
           Case{R"({"Ok": "again"})", "\"Ok\" is already defined in en/a.json"},
           Case{R"({"Twice": "one", "Other": "x", "Twice": "two"})", "en/b.json: the term \"Twice\" is written twice"},
           Case{R"({"Group": {"A": "x", "A": "y"}, "A": "z"})", "\"A\" is written twice"},
           Case{R"({"Count": 3})", "\"Count\" is not a text but number"},
           Case{R"({"List": ["a"]})", "\"List\" is not a text but array"},
           Case{R"(["Ok"])", "not an object"},
           Case{R"({"Ok": )", "en/b.json"},
       }) {
    std::filesystem::remove_all(_root);
    Write("en/a.json", R"({"Ok": "OK"})");
    Write("en/b.json", second);
    try {
      LocalizationService::Load(_lifetime.Lifetime(), _root);
      // Reached only when Load accepts the bad file; the text is printed to show which case it
      // was.
      ADD_FAILURE() << second;
    } catch (const DataError& error) {
      // The expected text need only occur within the message, so the wording around it can change.
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
  _lifetime.Terminate();
}

TEST_F(TextFolder, AFolderWithoutEnglishIsAnError) {
  Write("ru/common.json", R"({"Ok": "Хорошо"})");
  LogCapture log;
  // Announced before loading: the lack of English is logged as one error, but Load still returns a
  // service that reads Russian.
  log.ExpectErrors(1);
  auto service = LocalizationService::Load(_lifetime.Lifetime(), _root, "ru");
  EXPECT_EQ(service->Get("Ok"), "Хорошо");
  _lifetime.Terminate();
}

}  // namespace
}  // namespace orbisk
