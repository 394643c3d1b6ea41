// ToggleListSelectorContent: a popup that lists entries to choose one of; the chosen one is marked. A tap on an
// entry closes the popup and hands its index to the caller.
#pragma once

#include <any>

#include "ui/navigation/list_selector_navigation.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericBindableWidget;

class ToggleListSelectorContent : public PopupContent {
 public:
  static void Describe(engine::Members<ToggleListSelectorContent>& members);

  ToggleListSelectorContent() = default;
  ToggleListSelectorContent(const ToggleListSelectorContent& other)
      : PopupContent(other), _itemsContainer(other._itemsContainer), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericBindableWidget> _itemTemplate;

  void Select(int index);

 protected:
  void Show(const std::any& data) override;

 private:
  ToggleListSelectorData _currentData;
};

}  // namespace orbisk
