// The city's skins: a tab with an item card, a row and a group container for the skins of the city. No window shows
// it and nothing fills it yet: activating it and its Init change nothing.
#pragma once

#include <any>
#include <string>

#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

// One skin's row: its picture, its name and its value.
class Town_SkinTabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Town_SkinTabItem>& members);

  IconPreloader::Sprite Icon = nullptr;
  std::string Name;
  std::string Value;

  void Init() {}
};

class Town_SkinTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Town_SkinTab>& members);

  Town_SkinTab() = default;
  Town_SkinTab(const Town_SkinTab& other)
      : AnItemsTab(other),
        _itemTemplate(other._itemTemplate),
        _rowTemplate(other._rowTemplate),
        _groupContainer(other._groupContainer) {}

  engine::Handle<GenericItemWidget> _itemTemplate;
  engine::Handle<Town_SkinTabItem> _rowTemplate;
  engine::Handle<engine::SceneObject> _groupContainer;

  void Init() {}

 protected:
  void ActivateCore(const std::any&) override {}
};

}  // namespace orbisk
