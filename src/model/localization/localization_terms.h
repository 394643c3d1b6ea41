// The one entry through which the client reads its texts: LocalizationTerms::Get(term), and a function per term
// that the code reads by name (LocalizationTerms::AttentionTitle()). Every read asks the current
// LocalizationService again, so nothing here keeps a text across a change of language.
//
// Texts read here are plain: a label shows them as written. A text that carries markup of our own is read as
// RichText::Term.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/localization/localization_term_list.h"

namespace orbisk::LocalizationTerms {

// The text in the current language; "" for a term that no language has, which is reported.
std::string Get(std::string_view term);
// The same without the report, for code that has a fallback of its own.
std::optional<std::string> TryGet(std::string_view term);
// The current language's code and direction.
std::string Language();
bool IsRightToLeft();

#define ORBISK_DECLARE_TERM(Name, Key) std::string Name();
ORBISK_LOCALIZATION_TERMS(ORBISK_DECLARE_TERM)

namespace Campaign {
ORBISK_LOCALIZATION_CAMPAIGN_TERMS(ORBISK_DECLARE_TERM)
}  // namespace Campaign

namespace ErrorMessages {
ORBISK_LOCALIZATION_ERROR_TERMS(ORBISK_DECLARE_TERM)
}  // namespace ErrorMessages

#undef ORBISK_DECLARE_TERM

}  // namespace orbisk::LocalizationTerms
