// The player's own invitations and requests, for a player without an alliance: the invitations that alliances sent
// (to accept or decline) and the requests to join that the player sent (to recall), each side with its count. An
// accepted invitation makes the player a member; the tab then closes every screen and opens the alliance's home.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class GenericAllianceInfoWidget;

enum class AllianceRequestType : std::int32_t { Incoming = 0, Outcoming = 1 };
ORBISK_ENUM_NAMES(AllianceRequestType, Incoming, Outcoming)

// One invitation or one request, on the alliance's card.
class Alliance_RequestItem : public BindableBehaviour {
 public:
  using AllianceRequestType = orbisk::AllianceRequestType;
  static void Describe(engine::Members<Alliance_RequestItem>& members);

  Alliance_RequestItem() = default;
  Alliance_RequestItem(const Alliance_RequestItem& other)
      : BindableBehaviour(other), _allianceInfoWidget(other._allianceInfoWidget) {}

  engine::Handle<GenericAllianceInfoWidget> _allianceInfoWidget;

  void Initialize(const Ref<AllianceInvite>& invite, bool isIncoming, std::function<void()> rejectCallback);

  Ref<AllianceBanner> Banner() const;
  std::string AllianceNameWithTag() const;
  IconPreloader::Sprite AllianceLanguageFlag() const;
  std::string AllianceLanguageName() const;
  std::string SentDate() const;
  std::string SentBy() const;
  AllianceRequestType RequestType() const noexcept { return _requestType; }
  bool Busy() const noexcept { return _busy; }

  void CancelRequest();
  void AcceptInvitation();
  void RejectInvitation();

 private:
  Ref<AllianceInvite> _invite;
  AllianceRequestType _requestType = AllianceRequestType::Incoming;
  std::function<void()> _rejectCallback;
  // A request of the row is on its way.
  bool _busy = false;
};

class Alliance_RequestsTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Alliance_RequestsTab>& members);

  Alliance_RequestsTab() = default;
  Alliance_RequestsTab(const Alliance_RequestsTab& other)
      : AnItemsTab(other),
        _incomingCounter(other._incomingCounter),
        _outcomingCounter(other._outcomingCounter),
        _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _incomingCounter;
  engine::Handle<engine::SceneObject> _outcomingCounter;
  engine::Handle<Alliance_RequestItem> _itemTemplate;

  // Opens the creation window on this tab.
  static void Open();

  std::string IncomingRequestsCount() const { return std::to_string(_incomingCount); }
  std::string OutcomingRequestsCount() const { return std::to_string(_outcomingCount); }
  bool ShowIncomingRequestsCounter() const noexcept { return _incomingCount > 0; }
  bool ShowOutcomingRequestsCounter() const noexcept { return _outcomingCount > 0; }
  // The shown side has rows.
  bool ShowNoRequestsPanel() const noexcept { return (_isIncoming ? _incomingCount : _outcomingCount) > 0; }
  bool IsLoadingList() const noexcept { return !_invitesList; }
  bool ShowEmpty() const noexcept { return _invitesList && !ShowNoRequestsPanel(); }
  int RequestsTabIndex() const noexcept { return _isIncoming ? 0 : 1; }
  void SetRequestsTabIndex(int index);
  bool IsIncomingTab() const noexcept { return _isIncoming; }
  void SetIsIncomingTab(bool incoming);
  void ShowIncoming() { SetIsIncomingTab(true); }
  void ShowOutcoming() { SetIsIncomingTab(false); }

  std::uint32_t GetNotificationsCount() const override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  void Init();
  void Received(const Ref<AllianceInvitesList>& list);
  void FillRows();
  void HideCounters();

  int _incomingCount = 0;
  int _outcomingCount = 0;
  bool _isIncoming = true;
  Ref<AllianceInvitesList> _invitesList;
};

}  // namespace orbisk
