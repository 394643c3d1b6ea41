// The chief's screens for running the alliance: admission, the join requests
// and sent invitations, name and tag, banner, description and language, the
// hand-over of the leadership and the disbanding; and the popups that change
// them. A name and a banner are changed with a card of their kind, bought for
// gold while the player owns none. Every popup waits for the server's answer: a
// refusal is shown and the popup keeps what the player typed.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/popup_content.h"
#include "ui/tab.h"

namespace orbisk {

class GenericAllianceMemberWidget;
class GenericItemWidget;

class Alliance_ManagementTab : public Tab {
 public:
  static void Describe(engine::Members<Alliance_ManagementTab>& members);

  bool IamChief() const;
  bool CanChangeAdmissionType() const;
  bool CanViewIncomingRequests() const;
  bool CanViewOutcomingRequests() const { return CanViewIncomingRequests(); }
  bool ShowIncomingRequestsNotifications() const;
  std::string IncomingRequestsCount() const;
  bool CanChangeAllianceName() const;
  bool CanChangeAllianceBanner() const;
  bool CanChangeAllianceDescription() const;
  bool CanTransferPower() const { return IamChief(); }
  bool CanDisbandAlliance() const;

  void ChangeAllianceAdmission();
  void ViewIncomingRequests();
  void ViewSentInvitations();
  void ChangeAllianceName();
  void ChangeAllianceBanner();
  void ChangeAllianceDescription();
  void TransferPower();
  void DisbandAlliance();
  void OnBannerChanged(const Ref<AllianceBanner>& newBanner);

  bool AvailableToShow(const std::any& data) const override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  bool Allowed(AllianceManagementActionType action) const;
  void OnAllianceInfoChange();
};

// The members to whom the chief can hand the leadership, lowest rank first.
class Alliance_TransferPowerTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Alliance_TransferPowerTab>& members);

  Alliance_TransferPowerTab() = default;
  Alliance_TransferPowerTab(const Alliance_TransferPowerTab& other)
      : AnItemsTab(other), MemberTemplate(other.MemberTemplate) {}

  engine::Handle<GenericAllianceMemberWidget> MemberTemplate;
  bool CantTransferPowerActive = false;

  // Opens the window; `onAppointChief` runs once a new chief is appointed.
  static void Open(std::function<void()> onAppointChief);
  bool ShowLoading() const noexcept { return _loading; }
  // The members that may lead, lowest rank first (equal ranks keep the given
  // order), without the chief.
  static std::vector<Ref<UserInfoCropped>> Candidates(const std::vector<Ref<UserInfoCropped>>& members);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void OnMembersInfoChanged(const Ref<AllianceMembersList>& list);

  std::function<void()> _onAppointChiefCallback;
  bool _loading = false;
};

class AllianceChangeNameContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceChangeNameContent>& members);

  AllianceChangeNameContent() = default;
  AllianceChangeNameContent(const AllianceChangeNameContent& other)
      : PopupContent(other), RenameAllianceItem(other.RenameAllianceItem) {}

  engine::Handle<GenericItemWidget> RenameAllianceItem;
  std::string TagInput;
  std::string NameInput;

  void Rename();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void Show(const std::any& data) override;

 private:
  void InitCard();

  std::string _oldTag;
  std::string _oldName;
  bool _sending = false;
};

class AllianceChangeDescriptionContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceChangeDescriptionContent>& members);

  std::string Input;
  IconPreloader::Sprite AllianceLanguageFlag() const;
  std::string AllianceLanguageName() const;
  bool CanApply() const noexcept { return !_sending; }

  void ChangeLanguage();
  void OnLanguageChange(int selected);
  void Apply();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void Show(const std::any& data) override;

 private:
  LanguageKind _selectedLanguage = LanguageKind::English;
  bool _sending = false;
};

class AllianceAdmissionContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceAdmissionContent>& members);

  bool IsAllianceOpen = false;
  void SetOpen() { SetIsAllianceOpen(true); }
  void SetClosed() { SetIsAllianceOpen(false); }
  void SetIsAllianceOpen(bool open);

  void Save();
  void Dismiss() { CloseSelf(); }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void Show(const std::any& data) override;

 private:
  bool _sending = false;
};

}  // namespace orbisk
