// ClientAllianceShopManager: the alliance's prestige points and the shop's items as the server last sent them. The
// shop has two faces: the Shop, where a member buys for loyalty points (the inventory's "LoyaltyPoints"), and the
// Store, where the alliance stocks limited items for prestige points. Listeners are plain signal subscriptions for
// the caller's lifetime; the signals end with the manager's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum_names.h"
#include "core/signal.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/rpc_source.h"

namespace orbisk {

class ActionServiceClient;
class ClientInventory;
class IStateUi;

enum class AllianceShopKind : std::int32_t { Shop = 0, Store = 1 };
ORBISK_ENUM_NAMES(AllianceShopKind, Shop, Store)

class ClientAllianceShopManager final : public AClientManager {
 public:
  // The inventory, the UI, and the requests when given, must live as long as the manager.
  ClientAllianceShopManager(const Lifetime& lifetime, const ClientInventory& inventory, IStateUi& ui, RpcSource rpc);

  // The snapshot's prestige points; fires nothing.
  void SetState(std::uint64_t prestigePoints) noexcept { _prestigePoints = prestigePoints; }
  std::uint64_t PrestigePoints() const noexcept { return _prestigePoints; }
  void SetPrestigePoints(std::uint64_t points) noexcept { _prestigePoints = points; }
  // The count of the player's loyalty points; 0 when the player has none.
  std::uint64_t LoyaltyPoints() const;
  // Prestige points for the Store, loyalty points for any other kind.
  std::uint64_t GetPoints(AllianceShopKind kind) const;

  // What the Shop offers: the unlimited items, and the limited ones still in stock, in server order.
  std::vector<Ref<AllianceShopItem>> ShopItems() const;
  // What the Store can stock: the limited items, in server order.
  std::vector<Ref<AllianceShopItem>> StoreItems() const;
  // The first item of that id among all items, or none.
  Ref<AllianceShopItem> GetShopItem(std::string_view id) const;
  const std::vector<Ref<AllianceShopItem>>& AllItems() const noexcept { return _shopItems; }

  // The history as last fetched; empty until then.
  const std::vector<Ref<AllianceShopEvent>>& History() const noexcept { return _shopEvent; }

  // A fetched item list replaces the held one; the items signal fires.
  void SetShopItems(std::vector<Ref<AllianceShopItem>> items);
  // Fetches the items; the reply replaces the list and fires the items signal. InvalidOperationError without
  // requests.
  void UpdateShopItems();
  // Fetches the history; the reply replaces it and fires the history signal with it. InvalidOperationError without
  // requests.
  void GetHistory();
  // Buys in the Shop for loyalty points; a success fetches the items anew, a refusal shows its error. Analytics hears
  // the click and its outcome, with the price of the held item (-1 for an item not held).
  void BuyItems(const std::string& itemId, std::uint64_t count);
  // Stocks the Store for prestige points; a success fetches the items anew, a refusal shows its error.
  void AddItemsToAllianceShop(const std::string& itemId, std::uint64_t count);

  // The push PrestigePointsAmountChangedNotification.
  void OnPrestigePointsChanged(const Ref<orbisk::PrestigePoints>& points);
  // The push AllianceShopItemsQuantityChangedNotification: the item of that id is replaced in place, or appended.
  void OnAllianceShopItemsQuantityChanged(const Ref<AllianceShopItem>& item);

  void ListenOnPrestigePoinsChanged(const Lifetime& lifetime, std::function<void()> listener);
  void ListenOnShopItemsChanged(const Lifetime& lifetime, std::function<void()> listener);
  void ListenOnShopHistoryChanged(const Lifetime& lifetime,
                                  std::function<void(const std::vector<Ref<AllianceShopEvent>>&)> listener);

 private:
  ActionServiceClient& Rpc() const;

  const ClientInventory& _inventory;
  IStateUi& _ui;
  RpcSource _rpc;
  std::uint64_t _prestigePoints = 0;
  Signal<> _onPrestigePoinsChanged;
  Signal<> _onItemsListChanged;
  Signal<std::vector<Ref<AllianceShopEvent>>> _onEventListChanged;
  std::vector<Ref<AllianceShopItem>> _shopItems;
  std::vector<Ref<AllianceShopEvent>> _shopEvent;
};

}  // namespace orbisk
