// AnItemsPanel: the base of panels that show a short list of widgets made from a template, and the fill helpers
// that any code may use on any container.
//
// A fill spawns one widget per entry from the template (kept inactive, so copies start inactive), hands it to the
// caller's fill function, rebinds it when it is a view-model and shows it; a separator template, when given, stands
// between every two widgets. A reset reuses the container's children instead, so that a list that shrinks and grows
// again makes nothing new. Containers get an invisible touch catcher so that drags between the widgets still scroll.
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/templates/scene_cloner.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class AnItemsPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AnItemsPanel>& members);

  template <class TC, class TData>
  using SetItemWidget = std::function<void(TC&, const TData&)>;

  engine::Handle<engine::SceneObject> _itemsContainer;

  // A copy of the template's object under `container`, inactive unless `activate`; the template is left inactive.
  template <class TC>
    requires std::derived_from<TC, engine::Component>
  static engine::Handle<TC> SpawnWidget(const engine::Handle<engine::SceneObject>& container,
                                        const engine::Handle<TC>& widgetTemplate, bool activate) {
    widgetTemplate->Object().SetActive(false);
    auto copy = engine::SceneCloner::Clone(widgetTemplate->Object(), container);
    if (activate) copy->SetActive(true);
    return copy->template GetComponent<TC>();
  }

  // Empties the container at once; the children are destroyed at the end of the frame. The objects in `keep` (a row
  // template or a separator standing among the children) stay where they are.
  static void ClearContainer(const engine::Handle<engine::SceneObject>& container,
                             std::initializer_list<engine::Handle<engine::SceneObject>> keep = {});

  // Appends a widget per entry. A separator goes between every two widgets, or after every `separatorMultiple`-th
  // when that is above 0; never after the last.
  template <class TC, class TData>
  static void FillItems(const engine::Handle<engine::SceneObject>& itemsContainer, const engine::Handle<TC>& widget,
                        const std::vector<TData>& itemsData, const SetItemWidget<TC, TData>& setItemWidget,
                        const engine::Handle<engine::SceneObject>& separator = {}, int separatorMultiple = -1) {
    AddEmptySpriteToViewport(itemsContainer);
    std::vector<TData> entries = itemsData;
    for (size_t i = 0; i < entries.size(); ++i) {
      auto spawned = SpawnWidget(itemsContainer, widget, false);
      Show(*spawned, entries[i], setItemWidget);
      if (!separator || i + 1 == entries.size()) continue;
      if (separatorMultiple > 0 && (i + 1) % static_cast<size_t>(separatorMultiple) != 0) continue;
      auto line = engine::SceneCloner::Clone(*separator, itemsContainer);
      line->SetActive(true);
    }
  }

  // Clears the container and fills it anew; the template and the separator are kept when they stand in it.
  template <class TC, class TData>
  static void RefillItems(const engine::Handle<engine::SceneObject>& itemsContainer, const engine::Handle<TC>& widget,
                          const std::vector<TData>& itemsData, const SetItemWidget<TC, TData>& setItemWidget,
                          const engine::Handle<engine::SceneObject>& separator = {}, int separatorMultiple = -1) {
    ClearContainer(itemsContainer, {widget ? widget->ObjectHandle() : nullptr, separator});
    FillItems(itemsContainer, widget, itemsData, setItemWidget, separator, separatorMultiple);
  }

  // Fills the container's children that carry a TC in order, spawning more when they run out and hiding the rest;
  // nothing is destroyed. The template itself, when it stands among the children, is never a row: it stays hidden.
  template <class TC, class TData>
  static void ResetItems(const engine::Handle<engine::SceneObject>& itemsContainer, const engine::Handle<TC>& widget,
                         const std::vector<TData>& itemsData, const SetItemWidget<TC, TData>& setItemWidget) {
    itemsContainer->SetActive(false);
    AddEmptySpriteToViewport(itemsContainer);
    std::vector<engine::Handle<engine::SceneObject>> children = itemsContainer->Children();
    const engine::Handle<engine::SceneObject> templateObject = widget ? widget->ObjectHandle() : nullptr;
    size_t next = 0;
    for (const TData& entry : itemsData) {
      engine::Handle<TC> found;
      while (next < children.size() && !found) {
        auto& child = children[next++];
        if (child != templateObject) found = child->template GetComponent<TC>();
        if (!found) child->SetActive(false);
      }
      if (!found) found = SpawnWidget(itemsContainer, widget, false);
      Show(*found, entry, setItemWidget);
    }
    for (; next < children.size(); ++next) children[next]->SetActive(false);
    itemsContainer->SetActive(true);
  }

  template <class TC>
  static void PrefillItems(const engine::Handle<engine::SceneObject>& itemsContainer, const engine::Handle<TC>& widget,
                           int count) {
    itemsContainer->SetActive(false);
    AddEmptySpriteToViewport(itemsContainer);
    for (int i = 0; i < count; ++i) SpawnWidget(itemsContainer, widget, false);
    itemsContainer->SetActive(true);
  }

  // Puts an invisible touch catcher on the container's parent when a scroll view sits there (or one level up) and
  // the parent draws nothing of its own.
  static void AddEmptySpriteToViewport(const engine::Handle<engine::SceneObject>& itemsContainer);

  // Hangs a scrolled container from the top of its viewport, so that a short list starts at the top and grows down.
  static void PinToTop(const engine::Handle<engine::SceneObject>& itemsContainer);

  template <class TC, class TData>
  void FillItems(const engine::Handle<TC>& widget, const std::vector<TData>& itemsData,
                 const SetItemWidget<TC, TData>& setItemWidget,
                 const engine::Handle<engine::SceneObject>& separator = {}) {
    FillItems(_itemsContainer, widget, itemsData, setItemWidget, separator, -1);
  }
  template <class TC, class TData>
  void RefillItems(const engine::Handle<TC>& widget, const std::vector<TData>& itemsData,
                   const SetItemWidget<TC, TData>& setItemWidget,
                   const engine::Handle<engine::SceneObject>& separator = {}) {
    RefillItems(_itemsContainer, widget, itemsData, setItemWidget, separator, -1);
  }

 protected:
  AnItemsPanel() = default;
  AnItemsPanel(const AnItemsPanel& other) : BindableBehaviour(other), _itemsContainer(other._itemsContainer) {}

 private:
  template <class TC, class TData>
  static void Show(TC& widget, const TData& entry, const SetItemWidget<TC, TData>& setItemWidget) {
    setItemWidget(widget, entry);
    if constexpr (std::derived_from<TC, BindableBehaviour>) widget.MakeBindReadyAndRebindAll();
    widget.Object().SetActive(true);
  }
};

}  // namespace orbisk
