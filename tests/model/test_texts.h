// A localization service for a test, installed as the current one while it lives: made of JSON given in the test,
// or of the real texts of content/texts.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/lifetime.h"
#include "model/localization/localization_service.h"
#include "support/build_paths.h"

namespace orbisk {

class TestTexts {
 public:
  // Language code to the JSON of its one file.
  explicit TestTexts(const std::map<std::string, std::string>& jsonByLanguage, std::string language = "en")
      : _lifetime(Lifetimes::Define(Lifetime::Eternal())) {
    LocalizationService::Languages languages;
    for (const auto& [code, json] : jsonByLanguage) languages[code].AddJson(json, code + "/test.json");
    Install(std::make_unique<LocalizationService>(_lifetime.Lifetime(), std::move(languages), std::move(language)));
  }

  // The texts of content/texts.
  static std::unique_ptr<TestTexts> Real(std::string language = "en") {
    auto texts = std::unique_ptr<TestTexts>(new TestTexts());
    texts->Install(LocalizationService::Load(texts->_lifetime.Lifetime(), test_paths::TextsDir(), std::move(language)));
    return texts;
  }

  ~TestTexts() {
    _scope.reset();
    _lifetime.Terminate();
  }
  TestTexts(const TestTexts&) = delete;
  TestTexts& operator=(const TestTexts&) = delete;

  LocalizationService& Service() { return *_service; }

 private:
  TestTexts() : _lifetime(Lifetimes::Define(Lifetime::Eternal())) {}

  void Install(std::unique_ptr<LocalizationService> service) {
    _service = std::move(service);
    _scope.emplace(*_service);
  }

  LifetimeDefinition _lifetime;
  std::unique_ptr<LocalizationService> _service;
  std::optional<LocalizationService::CurrentScope> _scope;
};

}  // namespace orbisk
