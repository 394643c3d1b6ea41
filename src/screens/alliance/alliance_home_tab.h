// The home of the player's own alliance: its card, a description to fold open,
// the badges of running joint attacks and of pending join requests, the buttons
// to the alliance's other screens, and leaving: a member quits; a chief with
// other members hands the leadership over first and then quits; a chief alone
// disbands the alliance.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/tab.h"

namespace orbisk {

class GenericAllianceInfoWidget;

class Alliance_MyAllianceTab : public Tab {
 public:
  static void Describe(engine::Members<Alliance_MyAllianceTab>& members);

  Alliance_MyAllianceTab() = default;
  Alliance_MyAllianceTab(const Alliance_MyAllianceTab& other) : Tab(other), _infoWidget(other._infoWidget) {}

  engine::Handle<GenericAllianceInfoWidget> _infoWidget;

  // Opens the alliance window on this tab with the record.
  static void Open(const Ref<AllianceInfo>& userAllianceInfo);

  std::string AllianceDescription() const;
  // Unfolded without a description, the panel says there is none yet.
  bool HasDescription() const;
  bool DescriptionIsVisible() const noexcept { return _descriptionIsVisible; }
  bool CanSendMessageToMembers() const;
  bool CanJoinJointAttack() const { return !ShowPunishedAllert(); }
  bool ShowPunishedAllert() const;
  bool ShowJointAttackNotifications() const;
  std::string JointAttacksCount() const;
  bool CanViewIncomingRequests() const;
  bool CanViewOutcomingRequests() const { return CanViewIncomingRequests(); }
  bool ShowIncomingRequestsNotifications() const;
  std::string IncomingRequestsCount() const;
  bool CanManageStore() const;
  IconPreloader::Sprite PunishedIcon() const;
  // A chief with other members, who hands the leadership over before leaving.
  bool LeavesByHandingOver() const;

  void OnDescriptionClick();
  void OpenAllianceStore();
  void OpenMessageWall();
  void OpenStatistic();
  void OpenAllianceMembersBattles();
  void OpenMessageToMembers();
  void OpenHelpAllianceMembers();
  void OpenOnslaughts();
  void ViewIncomingRequests();
  void ViewSentInvitations();
  void QuitAlliance();

  std::uint32_t GetNotificationsCount() const override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void OnAllianceInfoChange(const Ref<AllianceId>& allianceId);
  void ShowAlliance();
  void Ask(const std::string& term, std::function<void()> accepted) const;
  void QuitAllianceConfirmed();
  void DisbandAllianceConfirmed();
  void CloseAll();

  Ref<AllianceInfo> _userAlliance;
  bool _descriptionIsVisible = false;
};

}  // namespace orbisk
