// GenericItemListWidget: an ingredient that exists in several rarities (forge materials, workshop gems, a craft's
// parts). It counts what the player owns of each rarity, shows one as chosen and tells its screen which one the
// player picked. A pick reaches the screen's handler first; the entry shows itself chosen one dispatcher pump later.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "game/listener_list.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

// What the gem info popup shows, and what its remove and insert buttons do (none when empty).
struct GemInfoData {
  Ref<InventoryItem> Gem;
  std::function<void()> RemoveAction;
  std::function<void(const GemId&)> InsertAction;
};

class GenericItemListWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GenericItemListWidget>& members);
  static constexpr size_t kRarities = 7;
  // The picked entry (id with the picked rarity and the count owned), or null when none is owned.
  using OnPick = std::function<void(const Ref<InventoryItem>&)>;

  // Counts the owned items of every rarity; binds nothing.
  void Init(const ItemId& id, OnPick onPick);
  // Also shows the entry's count.
  void Init(const InventoryItem& item, OnPick onPick);
  void SetCount(uint64_t count);
  void OnClick(int32_t rarity);
  // The tap of a rarity's button as a template binds it.
  std::function<void()> RarityClick(const std::string& rarity);
  void SetActive(bool active, int32_t rarity);
  void SetChoosenRarity(int32_t rarity) noexcept { _choosenRarity = rarity; }
  void ShowInfo();
  // Until `lifetime` or the widget ends.
  void OnPicked(const Lifetime& lifetime, std::function<void()> handler);
  // The rarity button at `index`, or none outside the list.
  engine::Handle<engine::SceneObject> GetRarityTransformByIndex(size_t index) const;
  std::any GetTutorialValue() const;

  IconPreloader::Sprite ItemIcon() const;
  std::string HaveCount() const { return _haveCount; }
  std::string Name() const;
  std::string Description() const;
  bool IsActive() const noexcept { return _isActive; }
  Ref<InventoryItem> GetChoosenItem() const;
  std::string GetRarityCount(int32_t rarity) const;
  bool ItemChoosen(int32_t rarity) const noexcept { return _isActive && rarity == _choosenRarity; }
  bool IsEmpty(int32_t rarity) const { return Owned(rarity) == 0; }
  uint32_t Owned(int32_t rarity) const;
  const std::optional<ItemId>& Item() const noexcept { return _itemId; }
  int32_t ChoosenRarity() const noexcept { return _choosenRarity; }

  bool preferSmallIcon = false;
  std::vector<engine::Handle<engine::SceneObject>> rarityItems;

 private:
  static uint32_t CountOwned(const ItemId& id);

  bool _isActive = false;
  std::string _haveCount;
  std::optional<ItemId> _itemId;
  int32_t _choosenRarity = 0;
  std::array<uint32_t, kRarities> _availableIngredients{};
  OnPick _onClickAction;
  ListenerList<> _click{"Exception while telling a rarity pick: {0}"};
};

}  // namespace orbisk
