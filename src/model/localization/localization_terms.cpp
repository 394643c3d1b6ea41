/*
 * Forwards each read to the service that is current at the moment of the call, and defines one
 * function per entry of the term lists.
 */
#include "model/localization/localization_terms.h"

#include "model/localization/localization_service.h"

namespace orbisk::LocalizationTerms {

std::string Get(std::string_view term) { return LocalizationService::Current().Get(term); }

std::optional<std::string> TryGet(std::string_view term) { return LocalizationService::Current().TryGet(term); }

std::string Language() { return LocalizationService::Current().Language(); }

bool IsRightToLeft() { return LocalizationService::Current().IsRightToLeft(); }

// Get is found through the enclosing namespace, so the macro also works inside Campaign and
// ErrorMessages.
#define ORBISK_DEFINE_TERM(Name, Key) \
  std::string Name() { return Get(Key); }
ORBISK_LOCALIZATION_TERMS(ORBISK_DEFINE_TERM)

namespace Campaign {
ORBISK_LOCALIZATION_CAMPAIGN_TERMS(ORBISK_DEFINE_TERM)
}  // namespace Campaign

namespace ErrorMessages {
ORBISK_LOCALIZATION_ERROR_TERMS(ORBISK_DEFINE_TERM)
}  // namespace ErrorMessages

#undef ORBISK_DEFINE_TERM

}  // namespace orbisk::LocalizationTerms
