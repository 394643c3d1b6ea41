// Sending resources out of an alliance hall's storage: the members of the player's alliance by rank, found by name,
// each with a send action; and for one member the amounts of each resource, within the hall's shared limit per
// convoy, with the convoy's travel time from the hall. The convoy marches from the hall as the alliance's.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "gamedata/messages/speed_containers.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/widgets/game/convoy_amount_row.h"

namespace orbisk {

class AllianceRankItem;
class GenericAllianceMemberWidget;

class AllianceHallResourcesAidTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<AllianceHallResourcesAidTab>& members);

  AllianceHallResourcesAidTab() = default;
  AllianceHallResourcesAidTab(const AllianceHallResourcesAidTab& other)
      : AnItemsTab(other), MemberTemplate(other.MemberTemplate), RankTemplate(other.RankTemplate) {}

  engine::Handle<GenericAllianceMemberWidget> MemberTemplate;
  engine::Handle<AllianceRankItem> RankTemplate;
  std::string SearchText;

  static void Open(const std::any& data, const Ref<AllianceHallId>& hallId);

  bool IsLoading() const { return !_list; }
  bool NoMembersShown() const { return _list && _shownMembers.empty(); }
  void Search();

  // The members in the order shown, headers left out.
  const std::vector<Ref<UserInfoOnlineStatus>>& ShownMembers() const noexcept { return _shownMembers; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void FillMembersList(const std::vector<Ref<UserInfoOnlineStatus>>& members);

  std::optional<std::vector<Ref<UserInfoOnlineStatus>>> _list;
  std::vector<Ref<UserInfoOnlineStatus>> _shownMembers;
  Ref<AllianceHallId> _hallId;
};

// A resource of the hall's convoy: its amount within what the hall stores and the limit.
class AllianceHall_ResourcesHelpTabItem : public ConvoyAmountRow {
 public:
  static void Describe(engine::Members<AllianceHall_ResourcesHelpTabItem>& members);

  AllianceHall_ResourcesHelpTabItem() = default;
  AllianceHall_ResourcesHelpTabItem(const AllianceHall_ResourcesHelpTabItem& other) : ConvoyAmountRow(other) {}

  void Initialize(ResourceType resourceType, std::function<void(ConvoyAmountRow&)> onValueChange,
                  std::uint64_t maxToSend, const Ref<AllianceHallId>& hallId);

 protected:
  Ref<InventoryItem> ReadStock() const override;

 private:
  Ref<AllianceHallId> _hallId;
};

class AllianceHall_ResourcesHelpTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<AllianceHall_ResourcesHelpTab>& members);

  AllianceHall_ResourcesHelpTab() = default;
  AllianceHall_ResourcesHelpTab(const AllianceHall_ResourcesHelpTab& other)
      : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  engine::Handle<AllianceHall_ResourcesHelpTabItem> _itemTemplate;

  static void Open(const Ref<UserInfoCropped>& userInfo, const Ref<AllianceHallId>& hallId);

  IconPreloader::Sprite PlayerIcon() const;
  std::string PlayerName() const;
  std::string TimerText() const;
  std::string SelectedValueText() const;
  std::string TotalBeSentValueText() const;
  std::string LimitText() const;
  bool SendButtonIsActive() const noexcept { return _totalBeSentValue != 0; }
  bool EnableSend() const noexcept { return _totalBeSentValue != 0 && _enableSend; }
  void SetEnableSend(bool value);

  void SendResources();
  void ResetResources();
  void OnValueChanged(ConvoyAmountRow& sender);

  std::uint64_t CanSendCount() const noexcept { return _canSendCount; }
  std::uint64_t SelectedCount() const noexcept { return _selectedCount; }
  std::uint64_t TotalBeSentValue() const noexcept { return _totalBeSentValue; }
  std::vector<engine::Handle<ConvoyAmountRow>> Rows() const { return ConvoyRows(_itemsContainer); }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void RefreshResources(const Ref<AllianceHallId>& hallId);

  std::uint64_t _selectedCount = 0;
  std::uint64_t _totalBeSentValue = 0;
  Ref<UserInfoCropped> _userInfo;
  bool _enableSend = true;
  bool _lockedToUpdate = false;
  std::uint64_t _canSendCount = 0;
  SpeedContainer _speedContainer;
  Ref<AllianceHallId> _currentHallId;
};

}  // namespace orbisk
