// DestroyBuildingContent: asks how to demolish a building: in time (a deconstruction timer of half the building's
// build time) or at once with a demolition card, offered for sale when the player has none. It shows the gem
// fragments that the demolition gives back.
#pragma once

#include <optional>
#include <string>

#include "core/ref.h"
#include "gamedata/validation_result.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/popup_content.h"
#include "ui/widgets/game/generic_item_hint.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class DestroyBuildingContent : public PopupContent {
 public:
  static void Describe(engine::Members<DestroyBuildingContent>& members);

  engine::Handle<GenericItemWidget> gemFragmentWidget;
  // The bubble that names the fragments (kept hidden, cloned for each tap) and where it shows.
  engine::Handle<GenericItemHint> _itemHint;
  engine::Handle<engine::SceneObject> _hintParent;
  static constexpr float kHintSeconds = 2;

  void DestryImmediate();
  void DestroyInTime();
  // A tap on the fragments' card: a bubble names them for a moment.
  void OnClickGemFragments();

  std::string TimeCost() const;
  IconPreloader::Sprite BoostIcon() const;
  std::string CardHaveCount() const;
  bool IsShowGemFragments() const noexcept { return _tempGemFragment != nullptr; }
  const Ref<InventoryItem>& GemFragments() const noexcept { return _tempGemFragment; }

  // The gem fragments the levels 1 to `level` of the type took, which its demolition gives back; null for none.
  static Ref<InventoryItem> GemFragmentsOf(BuildingType type, int level);

 protected:
  void Show(const std::any& data) override;

 private:
  void SendImmediate();
  void LogDestroyed(const char* how) const;

  Ref<CityCellId> _cellId;
  Ref<BuildingWithLevel> _building;
  std::optional<ValidationResult> _validationResult;
  ItemId _card = ItemId::Make(ItemKind::CardDeleteBuilding);
  Ref<InventoryItem> _tempGemFragment;
};

}  // namespace orbisk
