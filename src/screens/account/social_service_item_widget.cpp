/*
 * Shows one service record as a row and passes its buttons on to the social manager. Init stores
 * the record, the function that finds the manager, and the kind. The icon, the name and the
 * actions go by _linkKind, while the link state, mail and time are read from _service. Link and
 * Restore act at once, and Unlink goes through a dialog.
 */
#include "screens/account/social_service_item_widget.h"

#include "core/enum_names.h"
#include "core/time_zone.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = SocialServiceItemWidget;

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Property("Icon", &Self::Icon)
      .Property("Name", &Self::Name)
      .Property("CanLink", &Self::CanLink)
      .Property("CanLinkNot", [](const Self& self) { return !self.CanLink(); })
      .Property("CanRestore", &Self::CanRestore)
      .Property("IsWebGlPlayer", [](const Self&) { return Self::IsWebGlPlayer(); })
      .ForCode()
      .Property("ShowEmail", &Self::ShowEmail)
      .Property("Email", &Self::Email)
      .Property("ShowLinkTime", &Self::ShowLinkTime)
      .Property("LinkTime", &Self::LinkTime)
      .Property("ShowButtons", &Self::ShowButtons)
      .Property("SocialKind", &Self::SocialKind, &Self::SetSocialKind)
      .ForCode()
      .Action("Link", &Self::Link)
      .Action("Restore", &Self::Restore)
      .Action("Unlink", &Self::Unlink);
}

void Self::Init(const Ref<SocialLinkInfo>& service, std::function<SocialManager*()> social) {
  // Leaving before any field is touched keeps record, manager function and kind matched to one
  // another.
  if (!service) return;
  _service = service;
  _social = std::move(social);
  _linkKind = static_cast<SocialLinkKind>(service->SocialLinkKindId);
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite Self::Icon() const {
  return WidgetServices::Icons().LoadExternalSprite(SocialLinkKindEx::GetIconName(_linkKind));
}

// The text's key is made from the enumerator's name, "SocialFB" for FB, so renaming an enumerator
// or adding one needs a matching text.
std::string Self::Name() const { return LocalizationTerms::Get("Social" + EnumName(_linkKind)); }

bool Self::CanLink() const { return !_service || _service->SocialAccountId.Value().empty(); }

bool Self::ShowEmail() const { return _service && !_service->Email.Value().empty(); }

// The dash stands for a missing record. A record with no address gives an empty text, which is the
// case ShowEmail reports as false.
std::string Self::Email() const { return _service ? std::string(_service->Email.Value()) : std::string("-"); }

// Zero or a negative number counts as no link time. LinkTime does not check this itself and would
// format such a value as a date.
bool Self::ShowLinkTime() const { return _service && _service->LinkedAtUTC > 0; }

std::string Self::LinkTime() const {
  if (!_service) return "-";
  return DataFormatEx::ToDateTimeString(_service->LinkedAtUTC, SystemTimeZone::Instance());
}

// Changes the kind alone: icon, name and actions follow it, while the link state, mail and time
// still come from the record of the last Init.
void Self::SetSocialKind(SocialLinkKind kind) {
  _linkKind = kind;
  RebindAll();
}

void Self::Link() {
  // Two checks are needed: calling an empty std::function throws, and a function that is set can
  // still return null.
  if (SocialManager* social = _social ? _social() : nullptr) social->StartLinkingProcess(_linkKind);
}

void Self::Restore() {
  if (SocialManager* social = _social ? _social() : nullptr) social->StartRestoringProcess(_linkKind);
}

// The dialog's accept event holds copies of the kind and the manager function, not the row itself.
// If the list sets this row up for another service while the dialog is open, the service the
// player was asked about is still the one unlinked. The manager is looked up when the player
// agrees.
void Self::Unlink() {
  WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                            OkContent::Data{.content = LocalizationTerms::Get("PrivacyUnlinkWarningPopUpText"),
                                            .title = LocalizationTerms::Get("warning"),
                                            .okText = LocalizationTerms::Get("Unlink"),
                                            .acceptEvent =
                                                [kind = _linkKind, social = _social] {
                                                  if (SocialManager* manager = social ? social() : nullptr)
                                                    manager->UnlinkService(kind);
                                                },
                                            .buttonColor = ButtonColor::Red,
                                            .disableCloseButton = false});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SocialServiceItemWidget)
