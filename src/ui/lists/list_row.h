// SetUpListRow: the common part of a recycling list's filler. It takes the pooled view the list hands back, or
// copies the row's template under the list's content, stretches the row across the list's width, fills the row's
// widget, binds it where the widget does not bind itself, and shows the row.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/scene_cloner.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk {

struct ListRowLayout {
  // The row's height; none keeps the height the view already has.
  std::optional<float> height;
  // Whether the row's widget is bound after filling; off for widgets that bind as they are filled.
  bool bind = true;
};

// The height of the row's template, for rows that keep it whatever they show.
template <class Widget>
std::optional<float> TemplateHeight(const engine::Handle<Widget>& rowTemplate) {
  if (!rowTemplate) return std::nullopt;
  return rowTemplate->Transform().Size().y;
}

// `fill(Widget&)` fills the row's widget when the row has one. Returns `view` untouched when there is no template.
template <class Widget, class Fill>
engine::Handle<engine::SceneObject> SetUpListRow(const InfiniteScroll* list, const engine::Handle<Widget>& rowTemplate,
                                                 const engine::Handle<engine::SceneObject>& view,
                                                 const ListRowLayout& layout, Fill&& fill) {
  if (!rowTemplate) return view;
  engine::Handle<engine::SceneObject> row = view;
  if (!row)
    row =
        engine::SceneCloner::Clone(rowTemplate->Object(), list ? list->content : engine::Handle<engine::SceneObject>());
  auto& rect = row->Transform();
  rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  rect.SetSizeDelta({0, layout.height.value_or(rect.SizeDelta().y)});
  if (auto widget = row->template GetComponent<Widget>()) {
    std::forward<Fill>(fill)(*widget);
    if constexpr (std::is_base_of_v<BindableBehaviour, Widget>) {
      if (layout.bind) widget->MakeBindReadyAndRebindAll();
    }
  }
  row->SetActive(true);
  return row;
}

}  // namespace orbisk
