// What the managers ask of the screens, and the front that holds those calls back until a UI exists.
//
// Managers store their state first and then call the front; a push that arrives between the login snapshot and the
// UI's creation is therefore neither lost nor sent to a missing UI: the call waits and runs, in order, when the UI
// attaches. The application attaches the UI for the lifetime of its root; when that ends, calls wait again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk {

class IStateUi {
 public:
  virtual ~IStateUi() = default;
  // The hero reached a new level.
  virtual void OpenHeroLevelUp(std::int32_t level) = 0;
  // The VIP level went up or down; `status` is the new one, already stored.
  virtual void OpenVipLevelUp(const Ref<VipStatus>& status) = 0;
  // A refused request's error, as its popup.
  virtual void ShowError(ErrorMessageId error) = 0;
  // The social account of `kind` is already linked to another game account: offers restoring that one or
  // rewriting the link.
  virtual void OpenSocialLinkConflict(std::int32_t kind, const Ref<LinkedUserResponse>& response) = 0;
  // A question, not a call: the partner of the private chat on top of the screens, or none. Never held: without a
  // UI no chat is shown.
  virtual Ref<UserId> OpenPrivateChatPartner() const = 0;
  // The first tab of the alliance-creation window.
  virtual void OpenAllianceCreate() = 0;
  // The first tab of the alliance window, on the player's alliance.
  virtual void OpenAlliance(const Ref<AllianceInfo>& alliance) = 0;
  // The player's rank changed: when an alliance window is shown or in the history, every screen is closed and the
  // alliance is opened again (AlliancesManager::OpenAllianceTab); otherwise nothing.
  virtual void ReloadAllianceInterface() = 0;
  // The first tab of the market's window for sending resources to `user`.
  virtual void OpenMarketResourcesHelp(const Ref<UserInfoCropped>& user) = 0;
  // The OK dialog with a text already localized.
  virtual void ShowOk(const std::string& text) = 0;
  // The popup of a kingdom on the map of all kingdoms, with what blocks a move there (nothing when empty).
  virtual void OpenKingdomInfo(const Ref<KingdomInfoCropped>& kingdom,
                               const std::vector<CantMigrateReason>& reasons) = 0;
  // The first tab of the daily bonus window.
  virtual void OpenDailyBonus() = 0;
  // The custom prize popup over the whole list; it shows and claims the first prize.
  virtual void OpenCustomPrizePopup(const Ref<UserCustomPrizesList>& prizes) = 0;
  virtual void OpenMaintenanceChest() = 0;
  // The first tab of the bundle-detail window, on that offer alone.
  virtual void OpenBundleDetail(const Ref<BankOffer>& offer) = 0;
};

class StateUiFront final : public IStateUi {
 public:
  // Held calls are dropped when `lifetime` ends.
  explicit StateUiFront(const Lifetime& lifetime);
  ~StateUiFront() override { _own.Terminate(); }
  StateUiFront(const StateUiFront&) = delete;
  StateUiFront& operator=(const StateUiFront&) = delete;

  // Runs the held calls on `ui` now, in order, and passes later calls straight on until `lifetime` ends. The UI
  // must live as long as `lifetime`. A failing call is logged and the rest still run.
  void Attach(const Lifetime& lifetime, IStateUi& ui);
  bool HasUi() const noexcept { return _ui != nullptr; }
  std::size_t HeldCalls() const noexcept { return _held.size(); }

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
  using Call = std::function<void(IStateUi&)>;
  void Run(Call call);

  // Ends with the state's lifetime, or with this object.
  LifetimeDefinition _own;
  IStateUi* _ui = nullptr;
  std::vector<Call> _held;
};

}  // namespace orbisk
