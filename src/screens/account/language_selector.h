// LanguageSelector: the body of both language pickers: a list of languages to switch between, applied only by
// ApplyLanguage, which hands the chosen value to the opener's action and closes the popup. Closing it any other
// way applies nothing. Each showing builds the list afresh.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/forward.h"
#include "screens/account/language_item.h"
#include "ui/navigation/language_navigation.h"
#include "ui/popup_content.h"

namespace orbisk {

class LanguageSelector : public PopupContent {
 public:
  static void Describe(engine::Members<LanguageSelector>& members);

  engine::Handle<engine::SceneObject> _listContainer;
  engine::Handle<LanguageItem> _itemTemplate;

  void FillList();
  void ClearContainer();
  // The item's value becomes the choice, when the item is switched on and belongs to this list.
  void SelectValue(LanguageItem& item);
  void ApplyLanguage();
  // The languages listed, in order.
  std::vector<LanguageKind> Listed() const;

 protected:
  LanguageSelector() = default;
  // Whether the picker lists the language.
  virtual bool Lists(LanguageKind language) const = 0;
  virtual bool IsSelected(LanguageKind language) const = 0;
  virtual void Choose(LanguageKind language) = 0;
  virtual void Apply() = 0;
  // Keeps the argument and shows the list when it is a `D`; anything else clears it and shows nothing.
  template <class D>
  void ShowWith(const std::any& data, std::optional<D>& stored) {
    const auto* given = std::any_cast<D>(&data);
    if (!given) {
      stored.reset();
      return;
    }
    stored = *given;
    FillList();
    PopupContent::Show(data);
  }

 private:
  std::vector<std::pair<engine::Handle<LanguageItem>, LanguageKind>> _togglesList;
};

// The language of the chat's translations, any of all eighteen.
class ChatLanguageSelectorContent : public LanguageSelector {
 public:
  using Data = LanguageChoice;
  static void Describe(engine::Members<ChatLanguageSelectorContent>& members);
  const std::optional<Data>& Current() const noexcept { return _data; }

 protected:
  void Show(const std::any& data) override;
  bool Lists(LanguageKind) const override { return true; }
  bool IsSelected(LanguageKind language) const override;
  void Choose(LanguageKind language) override;
  void Apply() override;

 private:
  std::optional<Data> _data;
};

// An alliance's language, any of all eighteen: the same list.
class AllianceLanguageSelectorContent : public ChatLanguageSelectorContent {
 public:
  static void Describe(engine::Members<AllianceLanguageSelectorContent>& members) {
    members.Base<ChatLanguageSelectorContent>();
  }
};

// The interface's language: those that have texts, by name ("Russian").
class GameLanguageSelectorContent : public LanguageSelector {
 public:
  struct Data {
    std::string Selected;
    std::function<void(const std::string&)> OnSelectAction;
  };
  static void Describe(engine::Members<GameLanguageSelectorContent>& members);
  const std::optional<Data>& Current() const noexcept { return _data; }
  // The code under which the texts of a language are kept ("ru").
  static std::string CodeOf(LanguageKind language);

 protected:
  void Show(const std::any& data) override;
  bool Lists(LanguageKind language) const override;
  bool IsSelected(LanguageKind language) const override;
  void Choose(LanguageKind language) override;
  void Apply() override;

 private:
  std::optional<Data> _data;
};

}  // namespace orbisk
