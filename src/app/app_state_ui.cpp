#include "app/app_state_ui.h"

#include <utility>

#include "core/errors.h"
#include "engine/scene/routine.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "model/localization/localization_ext.h"
#include "screens/chat/private_chat.h"
#include "screens/profile/event_info_tabs.h"
#include "state/alliances_manager.h"
#include "state/client_hero_manager.h"
#include "state/kingdoms_map_manager.h"
#include "state/player_state.h"
#include "state/prize_lists.h"
#include "tutorial/overlays/tutorial_big_popup.h"
#include "tutorial/tutorial_manager.h"
#include "ui/frames/ui_root.h"
#include "ui/generic_window.h"
#include "ui/navigation/navigator.h"
#include "ui/ok_content.h"
#include "ui/top_window.h"
#include "ui/ui_controller.h"
#include "ui/ui_manager.h"

namespace orbisk {

UIRoot& AppStateUi::Root() const {
  if (!_root) throw ObjectDisposedError("The interface is gone");
  return *_root;
}

void AppStateUi::OpenTab(WindowId window, const std::any& data) const {
  Navigator(engine::HandleOf(Root().Manager())).OpenTab(window, 0, data);
}

void AppStateUi::OpenTopWindow(WindowId window, const std::any& data) const {
  if (auto top = Root().GetTopWindow(window)) top->Open(data);
}

// With the level the hero had before: levels reached while the window waits or shows join it from the first.
void AppStateUi::OpenHeroLevelUp(std::int32_t level) {
  const std::uint32_t before = Game::HasState() ? Game::State().Hero().LevelBeforeChange() : 0;
  OpenTopWindow(WindowId::LevelUp, LevelUpWindow::Levels{.level = level, .before = before});
}

void AppStateUi::OpenVipLevelUp(const Ref<VipStatus>& status) { OpenTopWindow(WindowId::VipLevelUp, status); }

void AppStateUi::ShowError(ErrorMessageId error) {
  if (error == ErrorMessageId::NotEnoughGold) {
    Root().OpenPopup(PopupId::NotEnoughGoldPopup);
    return;
  }
  Root().Manager().ShowError(LocalizationExt::GetErrorMessage(error));
}

void AppStateUi::OpenSocialLinkConflict(std::int32_t kind, const Ref<LinkedUserResponse>& response) {
  Root().OpenPopup(PopupId::SocialLinkConflictPopup, std::make_pair(kind, response));
}

// The conversation shown in the window on top: the private chat's own window, or the mail's contacts beside their
// list. A popup over it, or the conversation's tab left for another, shows no partner.
Ref<UserId> AppStateUi::OpenPrivateChatPartner() const {
  if (!_root) return nullptr;
  const auto* window = dynamic_cast<const GenericWindow*>(_root->Manager().GetCurrentController());
  if (!window) return nullptr;
  for (const auto& chat : window->Object().GetComponentsInChildren<Chat_PrivateTab>())
    if (chat->IsActiveAndEnabled() && chat->Responder()) return chat->Responder();
  return nullptr;
}

void AppStateUi::OpenAllianceCreate() { OpenTab(WindowId::AllianceCreate, {}); }

void AppStateUi::OpenAlliance(const Ref<AllianceInfo>& alliance) { OpenTab(WindowId::Alliance, alliance); }

void AppStateUi::ReloadAllianceInterface() {
  UIManager& manager = Root().Manager();
  // The alliance's windows, and that of a player without one, who has just founded or joined one.
  const std::string alliance(EnumName(WindowId::Alliance));
  const std::string creation(EnumName(WindowId::AllianceCreate));
  bool shown = false;
  for (const HistoryUIItem& entry : manager.History()) {
    const std::string name = entry.Controller ? entry.Controller->Object().Name() : std::string();
    shown = shown || name == alliance || name == creation;
  }
  if (!shown) return;
  manager.CloseAll();
  // On the player's alliance, as OpenAlliance: each of the window's tabs reads it from the data the window is opened
  // with, its name the window's title.
  OpenTab(WindowId::Alliance, Game::HasState() ? Game::State().AlliancesManager().UserAllianceInfo() : nullptr);
}

void AppStateUi::OpenMarketResourcesHelp(const Ref<UserInfoCropped>& user) {
  OpenTab(WindowId::MarketResourcesHelp, user);
}

void AppStateUi::ShowOk(const std::string& text) {
  Root().OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = text});
}

void AppStateUi::OpenKingdomInfo(const Ref<KingdomInfoCropped>& kingdom,
                                 const std::vector<CantMigrateReason>& reasons) {
  Root().OpenPopup(PopupId::KingdomInfoPopup,
                   KingdomsMapManager::KingdomInfoAndReasons{.kingdomInfo = kingdom, .cantMigrateReasons = reasons});
}

void AppStateUi::OpenDailyBonus() { OpenTab(WindowId::DailyBonus, {}); }

void AppStateUi::OpenBundleDetail(const Ref<BankOffer>& offer) { OpenTab(WindowId::BundleDetail, offer); }

// The guided tutorial, about to start in the city or showing its big message, has the screen first: a popup opened
// meanwhile would lie beneath the message.
bool AppStateUi::TutorialHoldsTheScreen() {
  const TutorialManager* tutorial = TutorialManager::Current();
  if (!tutorial || !tutorial->TutorialInProgress()) return false;
  if (tutorial->WaitsForTheCity()) return true;
  const auto message =
      engine::Stage::HasCurrent() ? TutorialBigPopup::ExistingInstance() : engine::Handle<TutorialBigPopup>();
  return message && message->IsVisible();
}

void AppStateUi::OpenCustomPrizePopup(const Ref<UserCustomPrizesList>& prizes) {
  UIRoot& root = Root();
  if (!TutorialHoldsTheScreen()) {
    root.OpenPopup(PopupId::CustomPrizePopup, prizes);
    return;
  }
  // The popup waits for the message, with each chest asked for once, at its last state.
  const bool waiting = !_waitingPrizes.empty();
  KeepPrizeList(_waitingPrizes, prizes);
  if (waiting) return;
  root.StartRoutine([](AppStateUi& self) -> engine::Routine {
    while (TutorialHoldsTheScreen()) co_await engine::NextFrame{};
    for (const auto& waited : std::exchange(self._waitingPrizes, {}))
      self.Root().OpenPopup(PopupId::CustomPrizePopup, waited);
  }(*this));
}

void AppStateUi::OpenMaintenanceChest() { Root().OpenPopup(PopupId::MaintenanceChestPopUp); }

}  // namespace orbisk
