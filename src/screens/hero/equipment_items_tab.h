// Equipment_ItemsTab: the player's pieces of one kind (helmets, armour, weapons, boots, amulets, or the pieces of
// sets) as equipment cards, the worn ones first in the inventory's order, the others after them newest first. A
// card opens its piece's information. The list recycles its rows, so a kind of thousands of pieces sets up only the
// cards in view. It is rebuilt from its top at every showing and on every equipment push while shown; the kind last
// opened stays for a return.
//
// Equipment_ModifyItemTab is a tab without behaviour of its own.
#pragma once

#include <any>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_kinds.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class Equipment_ItemWidget;
class InfiniteScroll;

class Equipment_ItemsTab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Equipment_ItemsTab>& members);

  Equipment_ItemsTab() = default;
  Equipment_ItemsTab(const Equipment_ItemsTab& other)
      : AnItemsTab(other), _infiniteScroll(other._infiniteScroll), _itemTemplate(other._itemTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<Equipment_ItemWidget> _itemTemplate;
  bool AnyEquipmentAvailable = false;

  // Opens the list's window on the pieces of `kind`.
  static bool Open(EquipmentKind kind);
  // The worn pieces first, in the given order, then the others in reverse order.
  static std::vector<Ref<EquipmentItem>> WornFirst(const std::vector<Ref<EquipmentItem>>& pieces);

  EquipmentKind Kind() const noexcept { return _equipmentKind; }
  // The pieces listed, in the order shown.
  const std::vector<Ref<EquipmentItem>>& Shown() const noexcept { return _shown; }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_shown.size()); }
  int GetItemType(int) override { return 0; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void RenewPage();

  EquipmentKind _equipmentKind = EquipmentKind::Sets;
  std::vector<Ref<EquipmentItem>> _shown;
};

class Equipment_ModifyItemTab : public Tab {
 public:
  static void Describe(engine::Members<Equipment_ModifyItemTab>& members) { members.Base<Tab>(); }
};

}  // namespace orbisk
