// InputEventScript: the one entry through which the city's screens send the player's economic orders: build,
// upgrade, research, train troops or beasts, resurrect and dismiss. Each order is first checked against the
// player's state with the requirements manager. When it cannot go, the player is shown why (the busy-queue popup,
// the shop with the missing items, the not-enough-gold popup) and nothing is sent; otherwise the request goes, the
// analytics event is logged and the reply is handled. The change itself arrives later as pushes.
//
// A caller's callback runs exactly once: when the order was refused locally, or once the request's reply has been
// handled, whatever it said. Replies belong to the game's lifetime, not to the screen that sent them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "gamedata/action_kind.h"
#include "protocol/messages.h"

namespace orbisk {

class ValidationResult;

class InputEventScript {
 public:
  using Callback = std::function<void()>;

  InputEventScript() = delete;

  static void Build(BuildingType type, ActionKind actionKind, Callback callback = {});
  static void UpgradeBuilding(const CityCellId& cellId, ActionKind actionKind, Callback callback = {});
  static void StartResearch(const std::string& researchId, ActionKind actionKind, Callback callback = {});
  static void TrainRequest(const CombatUnitType& unitType, std::uint64_t amount, ActionKind actionKind,
                           Callback callback = {});
  static void BeastTrainRequest(const CombatUnitType& unitType, std::uint64_t amount, ActionKind actionKind,
                                Callback callback = {});
  // Always paid in gold.
  static void ResurectTroops(const Ref<MultipleTroopsRequest>& request);
  static void DismissRequest(const CombatUnitType& unitType, std::uint64_t amount);

  // A build (or demolition) timer runs; a research timer runs.
  static bool HaveBuildProcess();
  static bool HaveResearchProcess();

  // The items of a price that the player holds less of than it asks, each at the price's full amount.
  static std::vector<Ref<InventoryItem>> MissingItems(const LootBag& price);

 private:
  // The common check: runs `success` when the order may go; otherwise shows the shop with the missing items (for
  // resources) or the not-enough-gold popup (for gold) and runs `failure`. Returns whether the order may go.
  static bool DoRequest(ActionKind actionKind, const ValidationResult& result, const std::function<void()>& success,
                        const Callback& failure);
  static void Train(const CombatUnitType& unitType, std::uint64_t amount, ActionKind actionKind, Callback callback,
                    bool beasts);
};

}  // namespace orbisk
