// Sending resources to another player, or to an NPC citadel that a quest asks to supply, as a trade convoy: one
// slider row per sendable resource, the convoy's capacity shared between them, the tax, the amount that arrives, the
// travel time and the send button. The server owns the transfer; the convoy then shows among the player's marches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/navigation/market_navigation.h"
#include "ui/widgets/game/convoy_amount_row.h"

namespace orbisk {

class Market_ResourcesHelpTabItem : public ConvoyAmountRow {
 public:
  static void Describe(engine::Members<Market_ResourcesHelpTabItem>& members);

  Market_ResourcesHelpTabItem() = default;
  Market_ResourcesHelpTabItem(const Market_ResourcesHelpTabItem& other) : ConvoyAmountRow(other) {}

 protected:
  // The player's own stock of the resource.
  Ref<InventoryItem> ReadStock() const override;
};

class Market_ResourcesHelpTab : public AnItemsTab {
 public:
  using Data = ResourcesHelpTarget;

  static void Describe(engine::Members<Market_ResourcesHelpTab>& members);

  Market_ResourcesHelpTab() = default;
  Market_ResourcesHelpTab(const Market_ResourcesHelpTab& other)
      : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  engine::Handle<Market_ResourcesHelpTabItem> _itemTemplate;

  static bool Open(const Ref<UserInfoCropped>& userInfo) { return OpenForUser(userInfo); }
  static bool OpenForUser(const Ref<UserInfoCropped>& userInfo);
  static bool OpenForNpc(const Ref<KingdomLocation>& location, std::uint64_t neededAmound);
  static bool Open(const Data& data);

  IconPreloader::Sprite PlayerIcon() const;
  std::string PlayerName() const;
  bool IsNPC() const noexcept { return _data.IsNpc; }
  std::string TimerText() const;
  std::string SelectedValueText() const;
  std::string RateValueText() const;
  std::string TotalBeSentValueText() const;
  bool SendButtonIsActive() const noexcept { return _totalBeSentValue != 0; }
  bool EnableSend() const noexcept { return _totalBeSentValue != 0 && _enableSend; }
  void SetEnableSend(bool value);
  std::string RateText(const std::string& localeId) const;
  std::string CapacityText() const;

  void SendResources();
  void ResetResources();

  int Rate() const noexcept { return _rate; }
  std::uint64_t CanSendCount() const noexcept { return _canSendCount; }
  std::uint64_t SelectedCount() const noexcept { return _selectedCount; }
  std::uint64_t TotalBeSentValue() const noexcept { return _totalBeSentValue; }
  std::uint64_t RateValue() const noexcept { return _rateValue; }
  const Data& Target() const noexcept { return _data; }
  std::vector<engine::Handle<ConvoyAmountRow>> Rows() const;

  // The capacity rule after a row changed: the excess over the convoy's capacity is taken from the other rows, the
  // row that changed keeping its value as far as they can give; then the tax and the amount that arrives.
  void OnValueChanged(ConvoyAmountRow& sender);

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void RefreshResources(const Ref<InventoryItems>& changed);
  void Recount();

  int _rate = 26;
  std::uint64_t _rateValue = 0;
  std::uint64_t _selectedCount = 0;
  std::uint64_t _totalBeSentValue = 0;
  bool _enableSend = true;
  bool _lockedToUpdate = false;
  std::uint64_t _canSendCount = 0;
  SpeedContainer _speedContainer;
  Data _data;
};

}  // namespace orbisk
