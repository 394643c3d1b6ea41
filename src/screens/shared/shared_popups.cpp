/*
 * Popups that act on one tap, and components that follow an item tab. A popup's Show stores the
 * data it was given before the base shows it, and its actions end by closing it. The tab observer
 * subscribes while it is enabled and calls the virtual OnApply for each use, which the particle
 * player overrides.
 */
#include "screens/shared/shared_popups.h"

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "model/text/rich_text.h"
#include "services/analytics/analytics.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void NotEnoughGoldContent::Describe(engine::Members<NotEnoughGoldContent>& members) {
  members.Base<PopupContent>().Action("OnGoToBankClick", &NotEnoughGoldContent::OnGoToBankClick);
}

void NotEnoughGoldContent::OnGoToBankClick() {
  if (!AcceptsInput()) return;
  CloseSelf();
  // The special offers' window is opened only while there are such offers; otherwise the tap leads
  // to the cropped bank.
  const WindowId bank = WidgetServices::HasSpecialBankOffers() ? WindowId::BankOffers : WindowId::CroppedBank;
  WidgetServices::OpenTab(bank, 0, std::any());
  Analytics::LogOpenShop(EnumName(WindowId::BankOffers), "NotEnoughGoldContent");
}

void AllianceTransferPowerContent::Describe(engine::Members<AllianceTransferPowerContent>& members) {
  members.Base<PopupContent>()
      .Field("userInfoWidget", &AllianceTransferPowerContent::userInfoWidget)
      .Property("TextDescription", &AllianceTransferPowerContent::TextDescription)
      .Action("AppointChief", &AllianceTransferPowerContent::AppointChief)
      .Action("Refuse", &AllianceTransferPowerContent::Refuse);
}

void AllianceTransferPowerContent::Show(const std::any& data) {
  const auto* record = std::any_cast<Data>(&data);
  // Data of another type ends here, before the base Show, so the popup never appears without a
  // member to ask about.
  if (!record) return;
  _data = *record;
  if (userInfoWidget && _data->UserInfo) userInfoWidget->Init(_data->UserInfo);
  PopupContent::Show(data);
}

std::string AllianceTransferPowerContent::TextDescription() const {
  if (!_data || !_data->UserInfo) return {};
  // A player's name is text, never markup: it is escaped before it is coloured and put into the question.
  const RichText name = RichText::Colored(RichText::Plain(_data->UserInfo->UserName.Value()), "#DFB961");
  return RichText::Format(RichText::Term("Al_TransferPowerPopup"), name).Markup();
}

void AllianceTransferPowerContent::AppointChief() {
  if (!AcceptsInput()) return;
  // The action comes from whoever opened the popup. Whatever it throws is logged and goes no
  // further, so CloseSelf below is still reached.
  if (_data && _data->AppointAction) {
    try {
      _data->AppointAction();
    } catch (...) {
      Log::Error("Error on call action");
      Log::Exception(std::current_exception());
    }
  }
  CloseSelf();
}

void ObserverTabApplyItem::Describe(engine::Members<ObserverTabApplyItem>& members) {
  members.Field("tab", &ObserverTabApplyItem::tab);
}

void ObserverTabApplyItem::OnEnabled() {
  if (!tab) return;
  // The subscription's lifetime is defined under the component's existence, so it ends with the
  // component even if OnDisabled has not run; the callback captures a bare this and must not
  // outlive it.
  _listening.emplace(Lifetimes::Define(Existence()));
  tab->SubscribeOnApplyItem(_listening->Lifetime(), [this] { OnApply(); });
}

void ObserverTabApplyItem::OnDisabled() {
  if (_listening) _listening->Terminate();
  _listening.reset();
}

void ParticleFXPlayer::Describe(engine::Members<ParticleFXPlayer>& members) {
  members.Base<ObserverTabApplyItem>().Field("particle", &ParticleFXPlayer::particle);
}

void ParticleFXPlayer::OnApply() {
  if (!particle) return;
  // Stopping first lets a use that comes while the effect still plays start it again from the
  // beginning.
  particle->Stop(true);
  particle->Play();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::NotEnoughGoldContent)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceTransferPowerContent)
ORBISK_REGISTER_COMPONENT(orbisk::ObserverTabApplyItem)
ORBISK_REGISTER_COMPONENT(orbisk::ParticleFXPlayer)
