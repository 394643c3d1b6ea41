// Moving the player's city on the kingdom map: the free cell's popup, which offers a teleport card (used from the
// inventory or bought and used at once) and asks before the move, and the checklist that tells why a move cannot go
// (marches out, other players' troops in the city, a joint attack being prepared).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "screens/kingdom/map_object_popup_content.h"
#include "ui/popup_content.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

// One row of a checklist: the text of a term, and whether the condition holds (no checker: it holds).
class RestrictionItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<RestrictionItem>& members);

  RestrictionItem& Init(std::string localizeKey, std::function<bool()> checker);
  std::string RestrictionText() const;
  bool CompleteRestriction() const { return !_checker || _checker(); }

 private:
  std::string _restrictionText;
  std::function<bool()> _checker;
};

class EmptyCellContent : public MapObjectPopupContent {
 public:
  static void Describe(engine::Members<EmptyCellContent>& members);

  engine::Handle<GenericItemWidget> teleportItem;

  std::string LocationText() const;
  bool CanApplyTeleport() const;
  std::uint64_t GoldPrice() const;
  std::string GoldPriceText() const;
  bool CanBuy() const;
  void Move();

  // Whether the city may move now: no march out, no other player's troops in the city, no joint-attack march.
  bool MayMove();

 protected:
  void Show(const std::any& data) override;

 private:
  void CheckMove();
  void MoveCityCommand(KingdomLocation location);

  Ref<InventoryItem> _item;
  bool _locked = false;
};

class MoveCityRestrictionsContent : public PopupContent {
 public:
  static void Describe(engine::Members<MoveCityRestrictionsContent>& members);

  engine::Handle<engine::SceneObject> restrictionPanel;
  engine::Handle<RestrictionItem> restrictionItem;

  bool CanMove() const noexcept { return _canMove; }
  void SetCanMove(bool value);
  void MoveCity();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  RestrictionItem& CreateRestrictionItem();
  void UpdateState();

  std::vector<engine::Handle<RestrictionItem>> _restrictonItems;
  bool _canMove = false;
  Ref<KingdomLocation> _location;
};

}  // namespace orbisk
