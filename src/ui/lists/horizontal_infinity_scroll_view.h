// HorizontalInfinityScrollView: the small endless strip of equal cells from which the player picks one entry by
// swiping or tapping (avatars, banner logos, shields, colours). The entries stand in a ring; the strip keeps an odd
// number of cells that covers the visible width plus a spare cell on each side, moves the cell that leaves one side
// to the other with the next entry, and after a drag glides the cell nearest the centre into it and reports its entry
// as selected. It moves its cells itself: no cell is made or destroyed after filling.
#pragma once

#include <functional>
#include <vector>

#include "core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/lists/infinity_scroll_content.h"

namespace orbisk {

class HorizontalInfinityScrollView : public engine::Component,
                                     public engine::IBeginDragHandler,
                                     public engine::IDragHandler,
                                     public engine::IEndDragHandler {
 public:
  static void Describe(engine::Members<HorizontalInfinityScrollView>& members);

  HorizontalInfinityScrollView() = default;
  HorizontalInfinityScrollView(const HorizontalInfinityScrollView& other);

  engine::Handle<engine::SceneObject> m_Content;
  engine::Handle<engine::SceneObject> m_ViewArea;
  engine::Handle<InfinityScrollContent> m_ContentTemplate;
  Vector2 m_ItemSize{100, 100};
  float m_HorizontalSpacing = 0;

  // Fills the strip with `data` around the entry `selectedIndex`. An empty list leaves the strip empty.
  void Initialize(std::vector<Ref<InfinityScrollData>> data, int selectedIndex,
                  std::function<void(int)> onItemSelected);
  // One cell to the left (the next entry comes to the centre) or to the right, then a snap.
  void DragToNext();
  void DragToPrev();

  const engine::Handle<engine::SceneObject>& Content() const noexcept { return m_Content; }
  const engine::Handle<engine::SceneObject>& ViewArea() const noexcept { return m_ViewArea; }
  const engine::Handle<InfinityScrollContent>& contentTemplate() const noexcept { return m_ContentTemplate; }
  Vector2 ItemSize() const noexcept { return m_ItemSize; }
  float HorizontalSpacing() const noexcept { return m_HorizontalSpacing; }
  // The cells in strip order, left to right.
  const std::vector<engine::Handle<InfinityScrollContent>>& Cells() const noexcept { return _cells; }
  bool IsActive() const;
  bool IsDragging() const noexcept { return m_Dragging; }
  bool IsSnapping() const noexcept { return static_cast<bool>(m_TargetSnap); }

  void OnBeginDrag(engine::PointerEvent& event) override;
  void OnDrag(engine::PointerEvent& event) override;
  void OnEndDrag(engine::PointerEvent& event) override;

 protected:
  void OnUpdate() override;

 private:
  void FillItems();
  float VisibleWidth() const;
  // An odd number of cells covering `visible` and one more on each side.
  int CellsFor(float visible) const;
  int CentreEntry() const;
  void ApplyDragDelta(Vector2 delta);
  void GetSnapTarget();
  void OnItemClick(InfinityScrollContent& cell);
  int Wrap(int index) const;
  void Show(InfinityScrollContent& cell, int entry);
  std::optional<Vector2> PointerInContent(const engine::PointerEvent& event) const;

  std::function<void(int)> _onItemSelected;
  std::vector<Ref<InfinityScrollData>> _data;
  bool m_Dragging = false;
  int _selectedIndex = 0;
  Vector2 m_currentPoint;
  engine::Handle<InfinityScrollContent> m_TargetSnap;
  std::vector<engine::Handle<InfinityScrollContent>> _cells;
};

}  // namespace orbisk
