/*
 * Runs the form that founds an alliance: it holds the three texts, the language and the banner,
 * and sends them in one request. Activation prepares the form and draws a banner if there is none
 * yet. The popups for banner and language report back through callbacks that store the choice and
 * raise the bound properties. CreateAlliance runs the check first and then locks the form with
 * _sending until the reply arrives.
 */
#include "screens/alliance/alliance_create_tab.h"

#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "net/action_service_client.h"
#include "screens/alliance/alliance_banner_editor.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/navigation/language_navigation.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = Alliance_CreateTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_bannerWidget", &Self::_bannerWidget)
      .Property("AllianceName", &Self::AllianceName)
      .Property("AllianceTag", &Self::AllianceTag)
      .Property("AllianceDesc", &Self::AllianceDesc)
      .Property("AllianceLanguageFlag", &Self::AllianceLanguageFlag)
      .Property("AllianceLanguageName", &Self::AllianceLanguageName)
      .Property("AllianceBanner", &Self::Banner)
      .Property("CreateAllianceCost", [](const Self&) { return CreateAllianceCost(); })
      .Property("CanCreate", [](const Self& self) { return !self._sending; })
      .Action("RandomCrest", &Self::RandomCrest)
      .Action("EditAllianceBanner", &Self::EditAllianceBanner)
      .Action("ChangeLanguage", &Self::ChangeLanguage)
      .Action("CreateAlliance", &Self::CreateAlliance);
}

// For display only: the request built in CreateAlliance carries no price.
std::string Self::CreateAllianceCost() { return DataFormatEx::ToCommaString(std::uint64_t{1'000}); }

void Self::Open() { WidgetServices::OpenTab(WindowId::AllianceCreate, 0, {}); }

IconPreloader::Sprite Self::AllianceLanguageFlag() const {
  return WidgetServices::Icons().LoadLanguageIcon(_selectedLanguage);
}

std::string Self::AllianceLanguageName() const { return LocalizationExt::GetLocalizedName(_selectedLanguage); }

void Self::ActivateCore(const std::any&) {
  // The stored showing tells a new opening from a return to the same one. Even in a new opening
  // the texts are cleared only when the history moves forward, so going back to the form keeps
  // them.
  if (GenericWindow* window = ParentWindow(); window && !Same(window->Showing(), _openedIn)) {
    _openedIn = window->Showing();
    if (HistoryMovingForward()) {
      AllianceName.clear();
      AllianceTag.clear();
      AllianceDesc.clear();
    }
  }
  // The reply handler is tied to the activation it was sent in, so a new activation cannot count
  // on it to release the lock.
  _sending = false;
  if (!_banner) RandomizeBanner();
  MakeBindReadyAndRebindAll();
}

void Self::RandomizeBanner() {
  // Without the widget _banner stays as it was; while it is still null, EditAllianceBanner does
  // nothing.
  if (_bannerWidget) _banner = _bannerWidget->GetRandomBanner();
}

void Self::RandomCrest() {
  RandomizeBanner();
  RaisePropertyChanged("AllianceBanner");
}

void Self::EditAllianceBanner() {
  if (!_banner) return;
  // The editor changes the banner it is given at once, so it gets a copy. Leaving it without
  // finishing keeps _banner as it was.
  WidgetServices::OpenPopup(PopupId::AllianceBannerEditorPopup,
                            AllianceBannerEditorContent::Data{
                                .Banner = MakeRef<orbisk::AllianceBanner>(*_banner),
                                .OnEndEdit =
                                    [self = engine::HandleOf(*this)](const Ref<orbisk::AllianceBanner>& banner) {
                                      if (self) self->OnFinishEdit(banner);
                                    },
                                .IsEditMode = false});
}

void Self::OnFinishEdit(const Ref<orbisk::AllianceBanner>& banner) {
  _banner = banner;
  RaisePropertyChanged("AllianceBanner");
}

void Self::ChangeLanguage() {
  WidgetServices::OpenPopup(PopupId::AllianceLanguageSelectorPopup,
                            LanguageChoice{.Selected = static_cast<std::int32_t>(_selectedLanguage),
                                           .OnSelectAction = [self = engine::HandleOf(*this)](std::int32_t selected) {
                                             if (self) self->OnLanguageChange(selected);
                                           }});
}

void Self::OnLanguageChange(int selected) {
  _selectedLanguage = static_cast<LanguageKind>(selected);
  // Flag and name both derive from the language, so everything is bound again.
  RebindAll();
}

void Self::CreateAlliance() {
  if (_sending) return;
  if (!State().AlliancesManager().CheckAllianceData(AllianceName, AllianceTag)) {
    RebindAll();
    return;
  }
  // Both outcomes of the check rebind, so the inputs show name and tag as the check leaves them.
  RebindAll();
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto params = MakeRef<CreateAllianceParams>();
  params->AllianceBanner = _banner;
  params->AllianceDescription = AllianceDesc;
  params->AllianceName = AllianceName;
  params->AllianceTag = AllianceTag;
  params->Language = _selectedLanguage;
  // Set only after the client is known to exist; otherwise the early return above would leave the
  // button disabled.
  _sending = true;
  RaisePropertyChanged("CanCreate");
  rpc->CreateAlliance(params)->Then(Activation(), [this](const Ref<CreateAllianceResponse>& reply) {
    _sending = false;
    RaisePropertyChanged("CanCreate");
    if (!reply || !reply->Response) return;
    if (reply->Response->Result) {
      // Success only plays the sound here; the handler neither clears the form nor closes the
      // window.
      WidgetServices::PlaySound(assets::AudioId::Gold);
      return;
    }
    WidgetServices::ShowError(reply->Response->ErrorMessageId);
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_CreateTab)
