/*
 * Holds one TermTable per language and answers a term from the current language's table, then from
 * the English one. The tables are filled before construction and stay as they are; a change of
 * language only points _current at another table. Get and TryGet share the lookup in Find and
 * differ in what they do on a miss. Code without a service at hand goes through Current, which a
 * CurrentScope sets.
 */
#include "model/localization/localization_service.h"

#include <algorithm>
#include <array>

#include "assets/bundles/content_root.h"
#include "core/log.h"
#include "core/text_format.h"

namespace orbisk {
namespace {

// Codes are compared whole, so "he" matches and "he-IL" does not.
constexpr std::array<std::string_view, 9> kRightToLeft{"ar", "dv", "fa", "he", "ku", "ps", "sd", "ur", "yi"};

std::atomic<LocalizationService*> CurrentService{nullptr};

// Stands in while no scope is alive, so that Current can return a reference even then.
LocalizationService& EmptyService() {
  static LocalizationService service(Lifetime::Eternal(), {});
  return service;
}

const TermTable* TableOf(const LocalizationService::Languages& languages, std::string_view code) {
  auto it = languages.find(code);
  return it == languages.end() ? nullptr : &it->second;
}

}  // namespace

// The tables are looked up in _languages, since the parameter has been moved from by then.
// _languages must stay declared before the two pointers, and its entries must stay in place while
// the service lives.
LocalizationService::LocalizationService(const Lifetime& lifetime, Languages languages, std::string language)
    : _languages(std::move(languages)),
      _language(std::move(language)),
      _current(TableOf(_languages, _language)),
      _fallback(TableOf(_languages, kFallbackLanguage)),
      _languageChanged(lifetime),
      _missingTerm(lifetime) {}

std::unique_ptr<LocalizationService> LocalizationService::Load(const Lifetime& lifetime,
                                                               const std::filesystem::path& root,
                                                               std::string language) {
  Languages languages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root, error))
    if (entry.is_directory()) languages.emplace(entry.path().filename().string(), TermTable::LoadFolder(entry.path()));
  if (error) throw IoError(Format("Cannot list the texts in {0}: {1}", root.string(), error.message()));
  // Missing English is logged, not thrown: the service then works without a fallback.
  if (!languages.contains(kFallbackLanguage))
    Log::Error(Format("No English texts in {0}: every term will read as empty", root.string()));
  return std::make_unique<LocalizationService>(lifetime, std::move(languages), std::move(language));
}

std::filesystem::path LocalizationService::DefaultRoot() { return assets::ContentRoot::Path() / "texts"; }

// A term defined with an empty text counts as found and does not go on to English. The second test
// saves a repeated search when English is the current language.
const std::string* LocalizationService::Find(std::string_view term) const {
  if (_current)
    if (const std::string* text = _current->Find(term)) return text;
  if (_fallback && _fallback != _current) return _fallback->Find(term);
  return nullptr;
}

std::optional<std::string> LocalizationService::TryGet(std::string_view term) const {
  if (const std::string* text = Find(term)) return *text;
  return std::nullopt;
}

std::string LocalizationService::Get(std::string_view term) const {
  if (const std::string* text = Find(term)) return *text;
  // _reported holds terms without their language, so a term logged once stays quiet after a switch
  // of language too. The signal below fires on every miss.
  if (_reported.emplace(term).second) Log::Warning(Format("Missing term \"{0}\" (language {1})", term, _language));
  _missingTerm.Fire(std::string(term), _language);
  return {};
}

void LocalizationService::SetLanguage(std::string code) {
  if (code == _language) return;
  _language = std::move(code);
  // Set before LanguageChanged fires, so that a listener that reads its texts again gets the new
  // language.
  _current = TableOf(_languages, _language);
  if (!_current) Log::Warning(Format("No texts for the language \"{0}\": showing English", _language));
  _languageChanged.Fire(_language);
}

bool LocalizationService::IsRightToLeftLanguage(std::string_view code) {
  return std::ranges::find(kRightToLeft, code) != kRightToLeft.end();
}

bool LocalizationService::IsRightToLeft() const { return IsRightToLeftLanguage(_language); }

std::vector<std::string> LocalizationService::AvailableLanguages() const {
  std::vector<std::string> codes;
  for (const auto& [code, table] : _languages) codes.push_back(code);
  return codes;
}

const TermTable& LocalizationService::Table(std::string_view code) const {
  if (const TermTable* table = TableOf(_languages, code)) return *table;
  throw KeyNotFoundError(Format("No texts for the language \"{0}\"", code));
}

LocalizationService& LocalizationService::Current() {
  LocalizationService* service = CurrentService.load(std::memory_order_acquire);
  return service ? *service : EmptyService();
}

// Scopes must end in the reverse order of their start, because each puts back the pointer it
// found, whatever is installed by then.
LocalizationService::CurrentScope::CurrentScope(LocalizationService& service)
    : _previous(CurrentService.exchange(&service, std::memory_order_acq_rel)) {}

LocalizationService::CurrentScope::~CurrentScope() { CurrentService.store(_previous, std::memory_order_release); }

}  // namespace orbisk
