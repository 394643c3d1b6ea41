// Term to text in the player's language, with English behind every other language.
//
// The texts live in <content>/texts/<language>/*.json, a file per area (see TermTable). A term that the current
// language lacks reads in English; a term that English lacks too reads as the empty string and is reported: it
// fires MissingTerm, which a journey turns into a failure, and is logged as a warning once per term. TryGet is
// the probe that asks without reporting, for code that has a fallback of its own.
//
// Main thread only, like the UI it serves. Texts are not copied out at load: every read asks again, so a change
// of language shows on the next read.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"
#include "model/localization/term_table.h"

namespace orbisk {

class LocalizationService {
 public:
  static constexpr std::string_view kFallbackLanguage = "en";

  using Languages = std::map<std::string, TermTable, std::less<>>;

  // The signals belong to `lifetime`.
  LocalizationService(const Lifetime& lifetime, Languages languages,
                      std::string language = std::string(kFallbackLanguage));
  LocalizationService(const LocalizationService&) = delete;
  LocalizationService& operator=(const LocalizationService&) = delete;

  // Every language folder below `root`. DataError or IoError for a text file that does not read.
  static std::unique_ptr<LocalizationService> Load(const Lifetime& lifetime, const std::filesystem::path& root,
                                                   std::string language = std::string(kFallbackLanguage));
  // <content>/texts, the content found from the program's location or ORBISK_CONTENT_ROOT.
  static std::filesystem::path DefaultRoot();

  // The text in the current language, else in English, else "" (reported).
  std::string Get(std::string_view term) const;
  // The same without the report: nullopt when no language has the term.
  std::optional<std::string> TryGet(std::string_view term) const;

  // The code of the current language ("en", "ru").
  const std::string& Language() const { return _language; }
  // Fires LanguageChanged when the code differs. A language without texts reads wholly in English.
  void SetLanguage(std::string code);
  // Whether the current language is written right to left.
  bool IsRightToLeft() const;
  static bool IsRightToLeftLanguage(std::string_view code);
  // The codes of the languages that have texts, in order of code.
  std::vector<std::string> AvailableLanguages() const;
  // One language's own texts, without the fallback. KeyNotFoundError for a language without texts.
  const TermTable& Table(std::string_view code) const;

  // The new language's code.
  ISignalSubsribe<std::string>& LanguageChanged() { return _languageChanged; }
  // The term that no language has, and the language asked for.
  ISignalSubsribe<std::string, std::string>& MissingTerm() { return _missingTerm; }

  // The service that LocalizationTerms reads: the one installed last by a CurrentScope still alive, else an empty
  // one that reports every term missing.
  static LocalizationService& Current();

  // Makes a service the current one for as long as the scope lives; the one before comes back after it.
  class [[nodiscard]] CurrentScope {
   public:
    explicit CurrentScope(LocalizationService& service);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    LocalizationService* _previous;
  };

 private:
  const std::string* Find(std::string_view term) const;

  Languages _languages;
  std::string _language;
  const TermTable* _current = nullptr;
  const TermTable* _fallback = nullptr;
  mutable std::set<std::string, std::less<>> _reported;
  Signal<std::string> _languageChanged;
  Signal<std::string, std::string> _missingTerm;
};

}  // namespace orbisk
