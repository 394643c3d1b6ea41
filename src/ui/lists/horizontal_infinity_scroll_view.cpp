/*
 * Keeps a row of cells in left-to-right order in `_cells` and moves the cells themselves while the
 * content stays still. Initialize stores the entries and fills the row; drags, the next and
 * previous steps and the glide in OnUpdate then go through ApplyDragDelta, which passes cells
 * round the ends. The end of a gesture or a tap sets `m_TargetSnap` and reports the entry, and
 * OnUpdate brings that cell to x = 0. A new drag or fill drops the target.
 */
#include "ui/lists/horizontal_infinity_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"

namespace orbisk {

using engine::Handle;
using engine::SceneObject;

void HorizontalInfinityScrollView::Describe(engine::Members<HorizontalInfinityScrollView>& members) {
  members.Field("m_Content", &HorizontalInfinityScrollView::m_Content)
      .Field("m_ViewArea", &HorizontalInfinityScrollView::m_ViewArea)
      .Field("m_ContentTemplate", &HorizontalInfinityScrollView::m_ContentTemplate)
      .Property(
          "m_ItemSize", [](const HorizontalInfinityScrollView& v) { return v.m_ItemSize.x; },
          [](HorizontalInfinityScrollView& v, float width) { v.m_ItemSize.x = width; })
      .Property("m_HorizontalSpacing", &HorizontalInfinityScrollView::m_HorizontalSpacing)
      .Action("DragToNext", &HorizontalInfinityScrollView::DragToNext)
      .Action("DragToPrev", &HorizontalInfinityScrollView::DragToPrev);
}

// A copy takes the settings but not the entries, callback or cells, so it needs its own Initialize
// before it shows anything.
HorizontalInfinityScrollView::HorizontalInfinityScrollView(const HorizontalInfinityScrollView& other)
    : Component(other),
      m_Content(other.m_Content),
      m_ViewArea(other.m_ViewArea),
      m_ContentTemplate(other.m_ContentTemplate),
      m_ItemSize(other.m_ItemSize),
      m_HorizontalSpacing(other.m_HorizontalSpacing) {}

void HorizontalInfinityScrollView::Initialize(std::vector<Ref<InfinityScrollData>> data, int selectedIndex,
                                              std::function<void(int)> onItemSelected) {
  _data = std::move(data);
  _selectedIndex = selectedIndex;
  _onItemSelected = std::move(onItemSelected);
  FillItems();
}

// Maps an index onto the ring: with 5 entries, -1 gives (-1 + 5) % 5 = 4 and 5 gives 0. `_data`
// must not be empty, since the count is the divisor.
int HorizontalInfinityScrollView::Wrap(int index) const {
  int count = static_cast<int>(_data.size());
  return ((index % count) + count) % count;
}

void HorizontalInfinityScrollView::Show(InfinityScrollContent& cell, int entry) {
  cell.SetIndex(entry);
  cell.InitContent(_data[static_cast<size_t>(entry)], [this](InfinityScrollContent& tapped) { OnItemClick(tapped); });
}

float HorizontalInfinityScrollView::VisibleWidth() const {
  return m_ViewArea ? m_ViewArea->Transform().Size().x : Transform().Size().x;
}

// With a step of 100, a width of 450 needs 5 cells and 2 spares make 7; a width of 600 gives 8,
// raised to 9. An odd count leaves one cell exactly in the middle. A step of 0 or less cannot be
// divided by, so it counts as one cell and gives 3.
int HorizontalInfinityScrollView::CellsFor(float visible) const {
  const float step = m_ItemSize.x + m_HorizontalSpacing;
  const int n = step > 0 ? static_cast<int>(std::ceil(visible / step)) : 1;
  const int count = n + 2;
  return count % 2 == 0 ? count + 1 : count;
}

int HorizontalInfinityScrollView::CentreEntry() const {
  if (_cells.empty()) return _selectedIndex;
  const auto nearest = std::ranges::min_element(_cells, {}, [](const Handle<InfinityScrollContent>& cell) {
    return cell ? std::abs(cell->Transform().AnchoredPosition().x) : std::numeric_limits<float>::max();
  });
  return *nearest ? (*nearest)->Index() : _selectedIndex;
}

void HorizontalInfinityScrollView::FillItems() {
  if (!m_Content) return;
  for (const auto& child : m_Content->Children()) child->Destroy();
  for (const auto& child : m_Content->Children()) child->SetParent({});
  _cells.clear();
  m_TargetSnap.Reset();
  if (_data.empty() || !m_ContentTemplate) return;
  float width = m_ItemSize.x, step = width + m_HorizontalSpacing;
  // A strip filled in the frame its screen was made has not been laid out yet: lay it out first, so that its width
  // is the one it shows at.
  if (Object().IsRect())
    engine::ui::LayoutRebuilder::ForceRebuild(Object().Parent() ? Object().Parent() : ObjectHandle());
  const int count = CellsFor(VisibleWidth());
  // Starts half a row before the selected entry: with 7 cells, 5 entries and entry 0 selected, -3
  // becomes 2, and the row reads 2 3 4 0 1 2 3 with entry 0 in the middle.
  int entry = _selectedIndex - count / 2;
  while (entry < 0) entry += static_cast<int>(_data.size());
  entry = Wrap(entry);
  // Centres the row on x = 0: 7 cells of width 100 without spacing start at 50 - 350 = -300, so
  // the fourth stands at 0.
  float x =
      width * 0.5f - (static_cast<float>(count) * width + static_cast<float>(count - 1) * m_HorizontalSpacing) * 0.5f;
  for (int i = 0; i < count; ++i) {
    auto object = engine::SceneCloner::Clone(m_ContentTemplate->Object(), m_Content);
    object->SetActive(true);
    object->Transform().SetAnchoredPosition({x, 0});
    auto cell = object->GetComponent<InfinityScrollContent>();
    Show(*cell, entry);
    _cells.push_back(cell);
    x += step;
    entry = Wrap(entry + 1);
  }
}

void HorizontalInfinityScrollView::ApplyDragDelta(Vector2 delta) {
  if (_cells.empty()) return;
  for (const auto& cell : _cells) {
    Vector2 p = cell->Transform().AnchoredPosition();
    cell->Transform().SetAnchoredPosition({p.x + delta.x, p.y});
  }
  Handle<SceneObject> area = m_ViewArea ? m_ViewArea : ObjectHandle();
  Rect view = area->Transform().WorldRect();
  Vector2 step{m_ItemSize.x + m_HorizontalSpacing, 0};
  // A long move passes several cells from one side to the other; each pass moves one.
  for (size_t moved = 0; moved < _cells.size(); ++moved) {
    // The cell that left goes one step beyond the opposite end and takes the neighbouring entry.
    // `_cells` and the sibling order change with it, because the next pass relies on front and
    // back being the outermost cells.
    auto first = _cells.front(), last = _cells.back();
    if (first->Transform().WorldRect().Right() < view.x) {
      first->Transform().SetAnchoredPosition(last->Transform().AnchoredPosition() + step);
      first->Object().SetAsLastSibling();
      Show(*first, Wrap(last->Index() + 1));
      _cells.erase(_cells.begin());
      _cells.push_back(first);
    } else if (last->Transform().WorldRect().x > view.Right()) {
      last->Transform().SetAnchoredPosition(first->Transform().AnchoredPosition() - step);
      last->Object().SetAsFirstSibling();
      Show(*last, Wrap(first->Index() - 1));
      _cells.pop_back();
      _cells.insert(_cells.begin(), last);
    } else {
      break;
    }
  }
}

// Reports the choice at once, before the glide has finished; of two cells equally near, the left
// one wins.
void HorizontalInfinityScrollView::GetSnapTarget() {
  Handle<InfinityScrollContent> nearest;
  float best = 0;
  for (const auto& cell : _cells) {
    Vector2 p = cell->Transform().AnchoredPosition();
    float distance = std::hypot(p.x, p.y);
    if (!nearest || distance < best) {
      nearest = cell;
      best = distance;
    }
  }
  m_TargetSnap = nearest;
  if (nearest && _onItemSelected) _onItemSelected(nearest->Index());
}

void HorizontalInfinityScrollView::OnItemClick(InfinityScrollContent& cell) {
  m_TargetSnap = engine::HandleOf(cell);
  if (_onItemSelected) _onItemSelected(cell.Index());
}

// Moves by the cell width without the spacing, and the snap covers the rest: with width 100 and
// spacing 20, a centred row leaves the next cell at 20, the nearest, and OnUpdate glides it in.
void HorizontalInfinityScrollView::DragToNext() {
  ApplyDragDelta({-m_ItemSize.x, 0});
  m_Dragging = false;
  GetSnapTarget();
}

void HorizontalInfinityScrollView::DragToPrev() {
  ApplyDragDelta({m_ItemSize.x, 0});
  m_Dragging = false;
  GetSnapTarget();
}

bool HorizontalInfinityScrollView::IsActive() const { return IsActiveAndEnabled() && m_Content; }

std::optional<Vector2> HorizontalInfinityScrollView::PointerInContent(const engine::PointerEvent& event) const {
  auto canvas = GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  if (!canvas || !m_Content) return std::nullopt;
  Vector2 point = canvas->ScreenToCanvas(event.position);
  Vector3 local = m_Content->Transform().InverseTransformPoint({point.x, point.y, 0});
  return Vector2{local.x, local.y};
}

void HorizontalInfinityScrollView::OnBeginDrag(engine::PointerEvent& event) {
  if (!IsActive()) return;
  auto point = PointerInContent(event);
  if (!point) return;
  m_currentPoint = *point;
  m_TargetSnap.Reset();
  m_Dragging = true;
}

void HorizontalInfinityScrollView::OnDrag(engine::PointerEvent& event) {
  if (!IsActive() || !m_Dragging) return;
  auto point = PointerInContent(event);
  if (!point) return;
  // The content's own space moves with nothing here: the cells move, not the content.
  ApplyDragDelta(*point - m_currentPoint);
  m_currentPoint = *point;
}

void HorizontalInfinityScrollView::OnEndDrag(engine::PointerEvent& event) {
  (void)event;
  // DragToNext or DragToPrev may have ended the drag already; then the choice is not reported a
  // second time.
  if (!m_Dragging) return;
  m_Dragging = false;
  GetSnapTarget();
}

void HorizontalInfinityScrollView::OnUpdate() {
  // A strip that has grown wider than its cells cover is filled again around the entry at its centre.
  if (!m_Dragging && !m_TargetSnap && !_cells.empty() && CellsFor(VisibleWidth()) > static_cast<int>(_cells.size())) {
    // `_selectedIndex` is not updated by drags or taps, so the entry now in the middle is read
    // from the cells before they are replaced.
    _selectedIndex = CentreEntry();
    FillItems();
  }
  if (m_Dragging || !m_TargetSnap || _data.empty()) return;
  Vector2 p = m_TargetSnap->Transform().AnchoredPosition();
  // Covers a share of the remaining way each frame: at 1/60 s, t is about 0.27 and a cell at 100
  // moves to about 73. The clamp keeps a frame longer than 1/16 s from overshooting the centre.
  float t = std::clamp(Stage().Clock().DeltaTime() * 16.0f, 0.0f, 1.0f);
  Vector2 next = p + (Vector2{} - p) * t;
  ApplyDragDelta(next - p);
  if (m_TargetSnap && std::abs(m_TargetSnap->Transform().AnchoredPosition().x) < 0.01f) m_TargetSnap.Reset();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HorizontalInfinityScrollView)
