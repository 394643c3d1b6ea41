// The workshop's inlay tab, which leads to the pieces whose gem slots are to be filled.
//
// Workshop_InlayTab (phone): six category buttons, each opening the equipment list of one kind. Its PC twin,
// Workshop_InlayStandaloneTab, is one list of the player's pieces under kind separators, with a kind filter that keeps
// each filter's scroll position; each row (WorkshopEquipmentItemWidget) is an equipment card that also lists the
// boosts of the piece and of its set. The PC fusion tab's side list shares these rows (WorkshopEquipmentRows).
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_kinds.h"
#include "model/icons/icon_preloader.h"
#include "model/items/boost_value_ex.h"
#include "protocol/messages.h"
#include "screens/hero/equipment_widgets.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"
#include "ui/lists/content_filler.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/scroll_position.h"
#include "ui/tab.h"
#include "ui/widgets/game/workshop_type_separator_item.h"

namespace orbisk {

class ClientInventory;
struct CollectionRow;
class GameDataStorage;

class WorkshopEquipmentItemWidget : public Equipment_ItemWidget {
 public:
  static void Describe(engine::Members<WorkshopEquipmentItemWidget>& members);

  void Init(const Ref<EquipmentItem>& item) override;
  void OpenEquipmentInfo() override;

  Collection BoostsCollection() const;
  Collection SetBoostsCollection() const;
  bool IsSetItem() const noexcept { return Set != nullptr; }
  const std::vector<Ref<SimpleBoostValue>>& Bonuses() const noexcept { return _bonuses; }
  const std::vector<Ref<SimpleBoostValue>>& SetBonuses() const noexcept { return _setBonuses; }

  // A boost row: "Name" and "Value" (a per-mille kind in percent with "%").
  virtual void SetupBoost(const CollectionRow& row);
  static std::string BoostValueText(const SimpleBoostValue& boost);

 private:
  void FillBoosts();

  std::vector<Ref<SimpleBoostValue>> _bonuses;
  std::vector<Ref<SimpleBoostValue>> _setBonuses;
};

// The rows of the PC's equipment lists: kinds (separators) and pieces.
namespace WorkshopEquipmentRows {

using Row = std::variant<EquipmentKind, Ref<EquipmentItem>>;
inline constexpr std::int32_t kAllKinds = -1;

// Under each kind in enum order its pieces, the highest level first; set pieces under their own kinds. With a kind,
// that kind alone (for Sets, every set piece).
std::vector<Row> Build(const ClientInventory& inventory, const GameDataStorage& data, std::int32_t kind);
// 0 for a piece, 1 for a separator.
int TypeOf(const Row& row);
// The row's view, made from its type's template when none is given.
engine::Handle<engine::SceneObject> View(const Row& row, engine::Handle<engine::SceneObject> view,
                                         const engine::Handle<WorkshopTypeSeparatorItem>& separatorTemplate,
                                         const engine::Handle<WorkshopEquipmentItemWidget>& itemTemplate,
                                         const engine::Handle<InfiniteScroll>& list);

}  // namespace WorkshopEquipmentRows

class Workshop_InlayTab : public Tab {
 public:
  static void Describe(engine::Members<Workshop_InlayTab>& members);

  struct CategoryButton {
    engine::Handle<engine::SceneObject> button;
    EquipmentKind kind = EquipmentKind::Sets;
  };

  Workshop_InlayTab() = default;
  Workshop_InlayTab(const Workshop_InlayTab& other) : Tab(other), caterories(other.caterories) {}

  std::vector<CategoryButton> caterories;
  // The template names the buttons in the order of the kinds' enum.
  std::vector<engine::Handle<engine::SceneObject>> categoryButtons;

  // Opens the workshop's window on this tab.
  static bool Open();

  void OpenHelmets();
  void OpenArmor();
  void OpenBoots();
  void OpenWeapon();
  void OpenAmulets();
  void OpenSets();
  engine::Handle<engine::SceneObject> GetCategoryButton(EquipmentKind kind) const;

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
};

class Workshop_InlayStandaloneTab : public Workshop_InlayTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Workshop_InlayStandaloneTab>& members);

  Workshop_InlayStandaloneTab() = default;
  Workshop_InlayStandaloneTab(const Workshop_InlayStandaloneTab& other)
      : Workshop_InlayTab(other),
        _infiniteScroll(other._infiniteScroll),
        _itemTemplate(other._itemTemplate),
        _separatorTemplate(other._separatorTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<WorkshopEquipmentItemWidget> _itemTemplate;
  engine::Handle<WorkshopTypeSeparatorItem> _separatorTemplate;

  std::int32_t Filter() const noexcept { return _equipmentKind; }
  bool IsEquipmentKindActive(std::int32_t kind) const noexcept { return kind == _equipmentKind; }
  bool AnyEquipmentAvailable() const noexcept { return !_items.empty(); }
  const std::vector<WorkshopEquipmentRows::Row>& Items() const noexcept { return _items; }

  void OpenEquipmentList(std::int32_t equipmentKind);
  std::function<void()> FilterClick(const std::string& kind);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_items.size()); }
  int GetItemType(int index) override;

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  void RenewPage();
  void SavePosition();

  std::map<std::int32_t, ScrollPosition> _infiniteScrollPositions;
  std::int32_t _equipmentKind = WorkshopEquipmentRows::kAllKinds;
  std::vector<WorkshopEquipmentRows::Row> _items;
};

}  // namespace orbisk
