/*
 * Builds a row for each listed language, follows which row is on, and hands the final choice to
 * the opener. FillList pairs each spawned item with its language in _togglesList; a row that is
 * switched on comes back through SelectValue, which passes the language to the derived picker's
 * Choose. Choose edits only the picker's stored copy of the data, and Apply gives that copy's
 * value to the callback. The data must be stored before FillList runs, because IsSelected reads
 * it.
 */
#include "screens/account/language_selector.h"

#include <algorithm>
#include <array>

#include "core/enum_names.h"
#include "engine/templates/component_members.h"
#include "model/icons/icon_preloader.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_service.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {
namespace {

// Every language in the order of its enumeration, with the code its texts are kept under.
struct LanguageCode {
  LanguageKind language;
  const char* code;
};
// The rows appear in this order. The array size must equal the number of entries: a larger one
// would add entries whose code is null, and CodeOf could not make a string of that.
constexpr std::array<LanguageCode, 18> kLanguages{{
    {LanguageKind::English, "en"},
    {LanguageKind::Russian, "ru"},
    {LanguageKind::Spanish, "es"},
    {LanguageKind::German, "de"},
    {LanguageKind::French, "fr"},
    {LanguageKind::Italian, "it"},
    {LanguageKind::Japanese, "ja"},
    {LanguageKind::Korean, "ko"},
    {LanguageKind::Turkish, "tr"},
    {LanguageKind::Swedish, "sv"},
    {LanguageKind::Norwegian, "no"},
    {LanguageKind::Ukrainian, "uk"},
    {LanguageKind::Portuguese, "pt"},
    {LanguageKind::Filipino, "fil"},
    {LanguageKind::Persian, "fa"},
    {LanguageKind::Hindi, "hi"},
    {LanguageKind::Hebrew, "he"},
    {LanguageKind::Belarusian, "be"},
}};

}  // namespace

void LanguageSelector::Describe(engine::Members<LanguageSelector>& members) {
  members.Base<PopupContent>()
      .Field("_listContainer", &LanguageSelector::_listContainer)
      .Field("_itemTemplate", &LanguageSelector::_itemTemplate)
      .Action("ApplyLanguage", &LanguageSelector::ApplyLanguage);
}

void LanguageSelector::ClearContainer() {
  AnItemsPanel::ClearContainer(_listContainer);
  _togglesList.clear();
}

std::vector<LanguageKind> LanguageSelector::Listed() const {
  std::vector<LanguageKind> listed;
  listed.reserve(_togglesList.size());
  for (const auto& [item, language] : _togglesList) listed.push_back(language);
  return listed;
}

void LanguageSelector::FillList() {
  // Emptied before the check, so a missing container or template leaves no stale pairs behind.
  ClearContainer();
  if (!_listContainer || !_itemTemplate) return;
  for (const auto& [language, code] : kLanguages) {
    if (!Lists(language)) continue;
    auto item = AnItemsPanel::SpawnWidget(_listContainer, _itemTemplate, true);
    // Set directly rather than through Select, so filling the list does not count as a choice.
    item->IsOn = IsSelected(language);
    item->ImageName = IconPreloader::GetIconName(language);
    item->Value = LocalizationExt::GetLocalizedLocalName(language);
    item->onSwitchedOn = [this](LanguageItem& on) { SelectValue(on); };
    // Bound only once the fields are filled, so the first binding shows them.
    item->MakeBindReadyAndRebindAll();
    _togglesList.emplace_back(item, language);
  }
}

void LanguageSelector::SelectValue(LanguageItem& item) {
  if (!item.IsOn) return;
  // Compared by address: an item that is not in the current list changes nothing.
  auto found = std::ranges::find_if(_togglesList, [&](const auto& entry) { return entry.first.Get() == &item; });
  if (found == _togglesList.end()) return;
  Choose(found->second);
  // One language is on at a time.
  for (auto& [other, language] : _togglesList) {
    // The others are switched off without their callback. With English on and Russian selected,
    // Russian is chosen first, then English alone passes this test and has its three properties
    // raised.
    if (!other || other.Get() == &item || !other->IsOn) continue;
    other->IsOn = false;
    other->RaisePropertyChanged("IsOn");
    other->RaisePropertyChanged("IsOff");
    other->RaisePropertyChanged("Tone");
  }
}

void LanguageSelector::ApplyLanguage() {
  if (!AcceptsInput()) return;
  // The opener's action runs before the popup closes, and also when the choice was not changed.
  Apply();
  CloseSelf();
}

void ChatLanguageSelectorContent::Describe(engine::Members<ChatLanguageSelectorContent>& members) {
  members.Base<LanguageSelector>();
}

void ChatLanguageSelectorContent::Show(const std::any& data) { ShowWith(data, _data); }

bool ChatLanguageSelectorContent::IsSelected(LanguageKind language) const {
  return _data && _data->Selected == static_cast<std::int32_t>(language);
}

void ChatLanguageSelectorContent::Choose(LanguageKind language) {
  if (_data) _data->Selected = static_cast<std::int32_t>(language);
}

void ChatLanguageSelectorContent::Apply() {
  if (_data && _data->OnSelectAction) _data->OnSelectAction(_data->Selected);
}

void GameLanguageSelectorContent::Describe(engine::Members<GameLanguageSelectorContent>& members) {
  members.Base<LanguageSelector>();
}

std::string GameLanguageSelectorContent::CodeOf(LanguageKind language) {
  auto found = std::ranges::find(kLanguages, language, &LanguageCode::language);
  return found == kLanguages.end() ? std::string() : found->code;
}

void GameLanguageSelectorContent::Show(const std::any& data) { ShowWith(data, _data); }

// A language is there when the texts have its code, or a regional variant of it ("pt-BR" for "pt").
bool GameLanguageSelectorContent::Lists(LanguageKind language) const {
  const std::string code = CodeOf(language);
  const auto available = LocalizationService::Current().AvailableLanguages();
  // For "es", both "es" and "es-MX" match, while "est" does not: its character at index 2 is 't',
  // not a separator. The length test keeps that index inside the text.
  return std::ranges::any_of(available, [&](const std::string& have) {
    return have == code || (have.size() > code.size() && have.starts_with(code) &&
                            (have[code.size()] == '-' || have[code.size()] == '_'));
  });
}

bool GameLanguageSelectorContent::IsSelected(LanguageKind language) const {
  // Names are compared as text, so a stored name that matches no language leaves no row on.
  return _data && _data->Selected == EnumName(language);
}

void GameLanguageSelectorContent::Choose(LanguageKind language) {
  if (_data) _data->Selected = std::string(EnumName(language));
}

void GameLanguageSelectorContent::Apply() {
  if (_data && _data->OnSelectAction) _data->OnSelectAction(_data->Selected);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ChatLanguageSelectorContent)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceLanguageSelectorContent)
ORBISK_REGISTER_COMPONENT(orbisk::GameLanguageSelectorContent)
