/*
 * Shows one account in two steps: what the given record holds at once, and the alliance when the
 * player's public record arrives. Init resets the earlier account, binds the view and sends the
 * request; the reply fills _linkedUserInfoCropped and rebinds. IsAnAlliance is the gate for the
 * alliance fields, so the banner and the tag go through it before reading them. _request ties the
 * reply to the widget's life and to the current account.
 */
#include "screens/account/linked_user_widget.h"

#include "core/time_zone.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void LinkedUserWidget::Describe(engine::Members<LinkedUserWidget>& members) {
  members.Field("bannerWidget", &LinkedUserWidget::bannerWidget)
      .Property("Name", &LinkedUserWidget::Name)
      .Property("Influence", [](const LinkedUserWidget& self) { return std::string(self.Influence().Markup()); })
      .Property("CitadelLevel", &LinkedUserWidget::CitadelLevel)
      .Property("KingdomName", &LinkedUserWidget::KingdomName)
      .Property("Alliance", &LinkedUserWidget::Alliance)
      .Property("IsAnAlliance", &LinkedUserWidget::IsAnAlliance)
      .Property("HasDates", &LinkedUserWidget::HasDates)
      .Property("DateUserRegistered", &LinkedUserWidget::DateUserRegistered)
      .Property("DateUserLinked", &LinkedUserWidget::DateUserLinked)
      .Property("UserInfo", [](const LinkedUserWidget& self) { return self.UserInfo(); })
      .ForCode();
}

void LinkedUserWidget::Init(Ref<LinkedUser> user) {
  _linkedUser = std::move(user);
  // Cleared first, so the new account is not drawn with the previous one's alliance.
  _linkedUserInfoCropped = nullptr;
  if (_request) _request->Terminate();
  _request.reset();
  ShowBanner();
  MakeBindReadyAndRebindAll();
  // Without an id there is nothing to ask for, and the account stays as drawn above.
  if (!_linkedUser || !_linkedUser->UserId) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Defined under the game's lifetime, so the request ends with the game, with the next Init or
  // with this widget, whichever comes first.
  _request.emplace(Lifetimes::Define(Game::Lifetime()));
  rpc->GetUserInfo(_linkedUser->UserId)->Then(_request->Lifetime(), [this](const Ref<UserInfoCropped>& info) {
    // An empty reply is stored too; IsAnAlliance then stays false and ShowBanner passes null.
    _linkedUserInfoCropped = info;
    ShowBanner();
    RaisePropertyChanged("UserInfo");
    MakeBindReadyAndRebindAll();
  });
}

void LinkedUserWidget::SetColorTag(std::string tag) {
  _colorTag = std::move(tag);
  RaisePropertyChanged("Influence");
}

void LinkedUserWidget::OnDestroyed() {
  // The reply's callback holds a plain pointer to this widget, so it must be cut off before the
  // widget goes.
  if (_request) _request->Terminate();
  _request.reset();
  BindableBehaviour::OnDestroyed();
}

void LinkedUserWidget::ShowBanner() {
  if (!bannerWidget) return;
  bannerWidget->SetBanner(IsAnAlliance() ? _linkedUserInfoCropped->AllianceInfo->AllianceBanner : nullptr);
}

std::string LinkedUserWidget::Name() const { return _linkedUser ? std::string(_linkedUser->Name) : std::string(); }

namespace {

// The colour names the account screens use, in the theme's shades; any other name is passed on as it is.
std::string_view ThemeShade(std::string_view tag) {
  if (tag == "green") return "#4f9a4a";
  if (tag == "red") return "#c8503f";
  return tag;
}

}  // namespace

RichText LinkedUserWidget::Influence() const {
  // Without an account the influence reads as 0, where the name and the citadel level are empty.
  const std::string number = DataFormatEx::ToCommaString(_linkedUser ? _linkedUser->Influence : 0);
  if (_colorTag.empty()) return RichText::Plain(number);
  return RichText::Colored(number, ThemeShade(_colorTag));
}

std::string LinkedUserWidget::CitadelLevel() const {
  return _linkedUser ? std::to_string(_linkedUser->CitadelLevel) : std::string();
}

std::string LinkedUserWidget::KingdomName() const {
  return _linkedUser ? LocalizationExt::GetKingdomLocalizedName(_linkedUser->Kingdom) : std::string();
}

bool LinkedUserWidget::IsAnAlliance() const { return _linkedUserInfoCropped && _linkedUserInfoCropped->AllianceInfo; }

std::string LinkedUserWidget::Alliance() const {
  if (!IsAnAlliance()) return LocalizationTerms::Get("have_not_clan");
  return std::string(_linkedUserInfoCropped->AllianceInfo->AllianceTag);
}

bool LinkedUserWidget::HasDates() const { return _linkedUser && _linkedUser->DateUserCreated != 0; }

std::string LinkedUserWidget::DateUserRegistered() const {
  if (!_linkedUser || _linkedUser->DateUserCreated == 0) return "-";
  return DataFormatEx::ToDayMonthYearString(_linkedUser->DateUserCreated, SystemTimeZone::Instance());
}

std::string LinkedUserWidget::DateUserLinked() const {
  // Checked on its own, because HasDates looks only at the creation date: a card with dates can
  // still lack a linking date and shows "-" for it.
  if (!_linkedUser || _linkedUser->DateUserLinked == 0) return "-";
  return DataFormatEx::ToDayMonthYearString(_linkedUser->DateUserLinked, SystemTimeZone::Instance());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LinkedUserWidget)
