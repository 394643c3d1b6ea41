// The two popups about a gem in a piece of equipment.
//
// GemInfoContent: a gem's bonuses at its rarity, with the action that fits where it opened: insert the gem (the gem
// stash's pick), take it out (a slot's gem) or only look. Insert closes the popup and the screen under it before
// it acts; Remove closes the popup.
//
// GemExtractContent: a gem in a slot destroyed, or taken out intact with a gem knife bought or owned in the item
// shop, which is opened with the popup's record. A back step into the popup (from the shop) closes it instead.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/popup_content.h"
#include "ui/widgets/game/generic_item_list_widget.h"

namespace orbisk {

class BoostItemWidget;

enum class GemInfoPopupState : std::int32_t { Fuse = 0, Remove = 1, Insert = 2, Info = 3 };
ORBISK_ENUM_NAMES(GemInfoPopupState, Fuse, Remove, Insert, Info)

class GemInfoContent : public PopupContent {
 public:
  static void Describe(engine::Members<GemInfoContent>& members);
  using Data = GemInfoData;

  GemInfoContent() = default;
  GemInfoContent(const GemInfoContent& other)
      : PopupContent(other), _itemsContainer(other._itemsContainer), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<BoostItemWidget> _itemTemplate;

  // The state a record opens in: Insert with an insert action, else Remove with a remove action, else Info.
  static GemInfoPopupState StateOf(const Data& data);
  // The boosts of the gem's level, in order; none for an unknown gem or level.
  static std::vector<SimpleBoostValue> GemBoosts(const GameDataStorage& gameData, const ItemId& gem);

  IconPreloader::Sprite GemIcon() const;
  std::string GemName() const;
  std::string GemCount() const;
  bool CanFuse() const { return _data.Gem && _data.Gem->Count > 3; }
  ItemRarityKind Rarity() const;
  GemInfoPopupState WindowState() const noexcept { return _state; }
  const std::vector<SimpleBoostValue>& Bonuses() const noexcept { return _bonuses; }

  void Remove();
  void Insert();
  // The popup's fuse button has no action of its own: the workshop fuses.
  void Fuse() {}

 protected:
  void Show(const std::any& data) override;

 private:
  Data _data;
  GemInfoPopupState _state = GemInfoPopupState::Info;
  std::vector<SimpleBoostValue> _bonuses;
};

class GemExtractContent : public PopupContent {
 public:
  static void Describe(engine::Members<GemExtractContent>& members);
  using Data = GemExtractData;

  // A knife's rarity: the last character of its id as a digit, 0 when it is none.
  static std::int32_t KnifeRarity(std::string_view knifeId);
  // The knives of at least that rarity among the items.
  static std::uint64_t UsableKnives(const std::vector<Ref<InventoryItem>>& items, ItemRarityKind gemRarity);

  std::string Name() const;
  IconPreloader::Sprite Icon() const;
  ItemRarityKind Rarity() const { return _gem ? _gem->Rarity() : ItemRarityKind::None; }
  std::string Count() const;

  void OnDestroyGemClicked();
  void OnExtractGem();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  Data _data;
  std::optional<ItemId> _gem;
  std::uint64_t _knives = 0;
};

}  // namespace orbisk
