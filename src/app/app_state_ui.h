// AppStateUi: what the managers ask of the screens, done through the UI root of the game's interface. The player
// state's front holds the calls until the application attaches this for the life of the UI root. A screen that is
// not built yet logs the UI manager's warning and opens nothing. A prize's popup waits while the guided tutorial holds
// the screen.
#pragma once

#include <any>
#include <vector>

#include "engine/scene/handle.h"
#include "state/state_ui.h"
#include "ui/screen_ids.h"

namespace orbisk {

class UIRoot;

class AppStateUi final : public IStateUi {
 public:
  explicit AppStateUi(engine::Handle<UIRoot> root) : _root(std::move(root)) {}

  void OpenHeroLevelUp(std::int32_t level) override;
  void OpenVipLevelUp(const Ref<VipStatus>& status) override;
  void ShowError(ErrorMessageId error) override;
  void OpenSocialLinkConflict(std::int32_t kind, const Ref<LinkedUserResponse>& response) override;
  Ref<UserId> OpenPrivateChatPartner() const override;
  void OpenAllianceCreate() override;
  void OpenAlliance(const Ref<AllianceInfo>& alliance) override;
  void ReloadAllianceInterface() override;
  void OpenMarketResourcesHelp(const Ref<UserInfoCropped>& user) override;
  void ShowOk(const std::string& text) override;
  void OpenKingdomInfo(const Ref<KingdomInfoCropped>& kingdom, const std::vector<CantMigrateReason>& reasons) override;
  void OpenDailyBonus() override;
  void OpenCustomPrizePopup(const Ref<UserCustomPrizesList>& prizes) override;
  void OpenMaintenanceChest() override;
  void OpenBundleDetail(const Ref<BankOffer>& offer) override;

 private:
  UIRoot& Root() const;
  static bool TutorialHoldsTheScreen();
  void OpenTab(WindowId window, const std::any& data) const;
  void OpenTopWindow(WindowId window, const std::any& data = {}) const;

  engine::Handle<UIRoot> _root;
  // The prizes whose popup waits for the tutorial's message, one list a chest.
  std::vector<Ref<UserCustomPrizesList>> _waitingPrizes;
};

}  // namespace orbisk
