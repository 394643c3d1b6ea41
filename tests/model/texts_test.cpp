// Checks the real texts of content/texts: the terms that the code builds must all be there.
#include <gtest/gtest.h>

#include <string>

#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/test_texts.h"
#include "protocol/enum_info.h"
#include "protocol/messages.h"
#include "state/city_buttons_manager.h"

namespace orbisk {
namespace {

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

}  // namespace
}  // namespace orbisk
