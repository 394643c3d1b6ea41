// Another alliance's face, or the player's own: its card with the description
// and the leader, and, to a player who may join it, joining an open alliance,
// asking a closed one and writing to the leader. The window's other tabs are
// its statistics, members and wall. Also the officers' list of the players who
// asked to join and of the invitations sent, to accept, reject or recall as
// their rights allow; a player who joined another alliance meanwhile is
// rejected and leaves the list.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"
#include "ui/popup_content.h"
#include "ui/tab.h"

namespace orbisk {

class GenericAllianceInfoWidget;
class InfiniteScroll;

class Alliance_InfoTab : public Tab {
 public:
  static void Describe(engine::Members<Alliance_InfoTab>& members);
  Alliance_InfoTab() = default;
  Alliance_InfoTab(const Alliance_InfoTab& other) : Tab(other), _infoWidget(other._infoWidget) {}

  engine::Handle<GenericAllianceInfoWidget> _infoWidget;

  static void Open(const Ref<AllianceInfo>& info);
  // Fetches the alliance first.
  static void Open(const Ref<AllianceId>& allianceId);

  std::string AllianceDescription() const;
  bool ShowBottomButtons() const;
  bool SendButtonIsEnabled() const;
  bool JoinButtonIsEnabled() const;

  void SendEntryRequest();
  void JoinToAlliance();
  void WriteToAllianceLeader();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  bool RefuseAsMember() const;
  bool InPlayersKingdom() const;

  Ref<AllianceInfo> _info;
  bool _sending = false;
};

class Alliance_InvitationItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Alliance_InvitationItem>& members);

  std::function<void(const Ref<AllianceSubmissionRequest>&)> RemoveItemCallback;

  void Initialize(const Ref<AllianceSubmissionRequest>& request, SubmissionType submissionType,
                  std::function<void(const Ref<AllianceSubmissionRequest>&)> removeItemCallback);

  Ref<UserInfoCropped> UserInfo() const;
  bool InfoIsNull() const { return !UserInfo(); }
  IconPreloader::Sprite Icon() const;
  std::string Name() const;
  std::string Influence() const;
  std::string Coordinates() const;
  std::string SentDate() const;
  bool CanAcceptRequest() const;
  bool CanDeclineRequest() const;
  bool CanRecallRequest() const;
  SubmissionType Type() const noexcept { return _submissionType; }

  void ShowUserInfo();
  void CancelInvitation();
  void RejectRequest();
  void AcceptToAlliance();

 private:
  bool Allowed(AllianceManagementActionType action) const;
  void Reject(const Ref<UserId>& user);

  SubmissionType _submissionType = SubmissionType::Incoming;
  Ref<AllianceSubmissionRequest> _request;
};

// The rows are a recycling list: only the requests in view have rows, and the requests are held by their players, so
// that an answer that comes after its row moved on removes the request it was given for.
class Alliance_InvitationsTab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Alliance_InvitationsTab>& members);
  Alliance_InvitationsTab() = default;
  Alliance_InvitationsTab(const Alliance_InvitationsTab& other)
      : AnItemsTab(other), _infiniteScroll(other._infiniteScroll), _itemTemplate(other._itemTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<Alliance_InvitationItem> _itemTemplate;
  bool HaveRequests = true;
  std::string NoRequestsText;

  static void Open(SubmissionType type);
  bool ShowLoading() const noexcept { return _loading; }
  bool ShowEmpty() const noexcept { return !_loading && !HaveRequests; }
  const std::vector<Ref<AllianceSubmissionRequest>>& List() const noexcept { return _list; }
  // Drops the request of that player from the list.
  void RemoveItem(const Ref<AllianceSubmissionRequest>& request);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_list.size()); }
  int GetItemType(int) override { return 0; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Request();
  void Refresh();

  std::vector<Ref<AllianceSubmissionRequest>> _list;
  SubmissionType _requestsType = SubmissionType::Incoming;
  bool _loading = false;
  // The first rows after an opening are shown from the top; a new answer keeps the place.
  bool _fromTheTop = true;
};

// A yes-or-no question about one alliance, its banner and name beside it.
class AllianceConfirmRejectRequestContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceConfirmRejectRequestContent>& members);

  static void Open(const Ref<AllianceInfoCropped>& info, std::function<void(bool)> callback);

  std::string AllianceName() const;
  Ref<AllianceBanner> Banner() const { return _info ? _info->AllianceBanner : nullptr; }

  void OnYesClick() { Answer(true); }
  void OnNoClick() { Answer(false); }

 protected:
  void Show(const std::any& data) override;

 private:
  void Answer(bool yes);

  Ref<AllianceInfoCropped> _info;
  std::function<void(bool)> _callback;
};

}  // namespace orbisk
