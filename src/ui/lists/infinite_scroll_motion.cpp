// How an infinite scroll moves: under a drag, frame by frame (a refill put off to a later frame, a scroll to an item),
// with its scroll bars and under the wheel. What it shows and how it recycles its rows is in infinite_scroll.cpp.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "engine/ui/scrollbar.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk {

using engine::Handle;
using engine::SceneObject;

// ---- Moving under a drag.

void InfiniteScroll::ShiftContentBy(float amount) {
  if (!content) return;
  DragSuspension pause(*this);
  ShiftAnchoredPosition(*content, amount);
  for (const auto& info : _visibleObjs) {
    if (info.obj) ShiftAnchoredPosition(*info.obj, -amount);
  }
  Vector2 delta;
  SetAlong(delta, amount);
  ContentShifted(delta);
}

void InfiniteScroll::ShiftScrollBy(float distance) { ShiftContentBy(-Sign() * distance); }

InfiniteScroll::DragSuspension::DragSuspension(InfiniteScroll& list) : _list(list) { _list.SuspendDrag(); }
InfiniteScroll::DragSuspension::~DragSuspension() { _list.ResumeDrag(); }

void InfiniteScroll::SuspendDrag() {
  if (!_lastDragEventData) return;
  if (_endDragTempCount++ == 0) ScrollView::OnEndDrag(*_lastDragEventData);
}

void InfiniteScroll::ResumeDrag() {
  if (!_lastDragEventData || _endDragTempCount == 0) return;
  if (--_endDragTempCount == 0) ScrollView::OnBeginDrag(*_lastDragEventData);
}

void InfiniteScroll::OnBeginDrag(engine::PointerEvent& event) {
  ScrollView::OnBeginDrag(event);
  _lastDragEventData = event;
  _endDragTempCount = 0;
  _listInfo.Reset();
  DragChanged(event, true);
}

void InfiniteScroll::OnDrag(engine::PointerEvent& event) {
  // The player's hand takes over from an animated scroll.
  if (IsScrollingTo()) {
    _listInfo.Reset();
    ScrollView::OnBeginDrag(event);
  }
  ScrollView::OnDrag(event);
  _lastDragEventData = event;
}

void InfiniteScroll::OnEndDrag(engine::PointerEvent& event) {
  ScrollView::OnEndDrag(event);
  _lastDragEventData.reset();
  _endDragTempCount = 0;
  DragChanged(event, false);
}

// ---- Frames.

void InfiniteScroll::OnStart() {
  if (initializeOnStart) Initialize();
}

void InfiniteScroll::OnDisabled() {
  // A drag cut off by hiding the list is over: a later refill must not start it again.
  _lastDragEventData.reset();
  _endDragTempCount = 0;
  ScrollView::OnDisabled();
}

void InfiniteScroll::OnDestroyed() {
  if (_subscriptions) _subscriptions->Terminate();
}

void InfiniteScroll::OnResized() {
  float before = std::exchange(_viewLength, ViewportSize());
  if (before < 0 || std::abs(_viewLength - before) < 0.5f || isEndless || !content || IsScrollingTo() ||
      _delayedRefreshFrame)
    return;
  const ListItemInfo* last = MaxItem();
  if (!last || last->index != _itemCount - 1) return;
  float end = ItemEnd(*last->obj) + PaddingEnd(), at = ScrollDistance();
  // Resting at its end: scrolled away from its start, with the end padding's far side at the viewport's end.
  if (at < 0.5f || std::abs(at + before - end) > 0.5f) return;
  DragSuspension pause(*this);
  SetScrollDistance(std::max(0.0f, end - _viewLength));
  UpdateListItems();
  KeepWithinEnds();
}

double InfiniteScroll::NowMs() const { return Stage().Clock().UnscaledTime() * 1000.0; }

void InfiniteScroll::OnUpdate() {
  if (_delayedRefreshFrame && Stage().Clock().FrameCount() > *_delayedRefreshFrame) {
    _delayedRefreshFrame.reset();
    RefreshContent(_scrollIndexOnDelayedRefreshContent, 0.0f);
    _scrollIndexOnDelayedRefreshContent = 0;
    ScrollInitialized();
  }
  if (_markForRefresh) {
    _markForRefresh = false;
    RefreshContent();
  }
  ScrollStep();
  UpdateScrollBars();
  // With no refill waiting, no scroll to an item and no bar of its own to follow its rows, it has nothing to do
  // until one of those comes, which wakes it.
  if (!_delayedRefreshFrame && !_markForRefresh && !IsScrollingTo() &&
      !(_isVertical ? verticalScrollbar : horizontalScrollbar))
    SleepCalls(Calls::Update);
}

void InfiniteScroll::ScrollToListItem(int itemIndex, ListAnchor anchor, float offset, float scrollDelta,
                                      std::function<void()> onComplete) {
  if (!Initialize()) return;
  if (!isEndless) {
    if (itemIndex < 0)
      throw ArgumentOutOfRangeError("itemIndex",
                                    "The index " + std::to_string(itemIndex) + " must be greater than or equal to 0");
    if (itemIndex >= _itemCount)
      throw ArgumentOutOfRangeError("itemIndex", "The index " + std::to_string(itemIndex) +
                                                     " must be less than the item count " + std::to_string(_itemCount));
  }
  _listInfo.Reset();
  _listInfo.scrollAnchor = anchor;
  _listInfo.scrollOffset = offset;
  _listInfo.scrollDelta = scrollDelta;
  _listInfo.scrollToIndex = itemIndex;
  _listInfo.scrollingStart = NowMs();
  _listInfo.onEndScroll = std::move(onComplete);
  WakeCalls();
}

void InfiniteScroll::EndScroll() {
  auto done = std::move(_listInfo.onEndScroll);
  _listInfo.Reset();
  if (done) done();
}

std::optional<float> InfiniteScroll::ScrollTarget() const {
  for (const auto& info : _visibleObjs) {
    if (info.index != _listInfo.scrollToIndex || !info.obj) continue;
    float length = Length(*info.obj), view = ViewportSize();
    // The offset moves the item's place up in a vertical list and left in a horizontal one, from either edge.
    float offset = _listInfo.scrollOffset * (Axis() == 1 ? -Sign() : Sign());
    float target = ItemStart(*info.obj) + offset;
    if (_listInfo.scrollAnchor == ListAnchor::End) target += length + PaddingEnd() - view;
    if (_listInfo.scrollAnchor == ListAnchor::Middle) target += (length - view) * 0.5f;
    return target;
  }
  return std::nullopt;
}

void InfiniteScroll::ScrollStep() {
  if (!IsScrollingTo() || !content) return;
  std::optional<float> target = ScrollTarget();
  float current = ScrollDistance();
  float distance = target && !std::isnan(*target) ? std::abs(*target - current) : 0.0f;
  if (!target || distance <= 0.5f) {
    EndScroll();
    return;
  }
  _listInfo.scrollTo = *target;
  double elapsed = NowMs() - _listInfo.scrollingStart;
  double t = elapsed / std::max(1.0f, _listInfo.scrollDelta) * Stage().Clock().UnscaledDeltaTime() * 100.0;
  float step = distance * static_cast<float>(std::clamp(t, 0.0, 1.0));
  SetScrollDistance(current + (*target < current ? -step : step));
  UpdateListItems();
  float reached = ScrollDistance(), limit = MaxScrollDistance();
  if (reached >= 0 && reached <= limit) return;
  KeepWithinEnds();
  // A target beyond the end that the content can reach is never met: the scroll stops at that end instead of
  // pulling against it for ever.
  target = ScrollTarget();
  bool pastEnd = reached > limit && (!target || *target >= MaxScrollDistance() - 0.5f);
  bool pastStart = reached < 0 && (!target || *target <= 0.5f);
  if (pastEnd || pastStart) EndScroll();
}

void InfiniteScroll::FinishScrollAtOnce() {
  // Rows made before the first move the content's coordinates, and with them the target: a round per item settles
  // it, as in KeepWithinEnds.
  for (int round = 0; round <= std::max(_itemCount, 1) && IsScrollingTo(); ++round) {
    std::optional<float> target = ScrollTarget();
    if (!target || std::isnan(*target) || std::abs(*target - ScrollDistance()) <= 0.5f) break;
    SetScrollDistance(*target);
    UpdateListItems();
    float reached = ScrollDistance();
    KeepWithinEnds();
    if (std::abs(ScrollDistance() - reached) > 0.001f) break;  // the content ends before the target
  }
  if (IsScrollingTo()) EndScroll();
}

// ---- Scroll bars and wheel.

void InfiniteScroll::UpdateScrollBars() {
  Handle<engine::ui::Scrollbar> bar = _isVertical ? verticalScrollbar : horizontalScrollbar;
  if (bar) SetScrollBarPosition(*bar);
}

void InfiniteScroll::SetScrollBarPosition(engine::ui::Scrollbar& bar) {
  auto show = [&bar](bool visible) {
    if (bar.Object().ActiveSelf() != visible) bar.Object().SetActive(visible);
  };
  if (_visibleObjs.empty()) {
    show(false);
    return;
  }
  using engine::ui::SliderDirection;
  bool heights = bar.Direction() == SliderDirection::BottomToTop || bar.Direction() == SliderDirection::TopToBottom;
  float sum = 0;
  int counted = 0;
  for (const auto& info : _visibleObjs) {
    if (!info.obj) continue;
    Vector2 size = info.obj->Transform().Size();
    sum += heights ? size.y : size.x;
    ++counted;
  }
  float step = (counted ? sum / static_cast<float>(counted) : 0) + spacing;
  float total = step * static_cast<float>(_itemCount);
  float view = ViewportSize();
  if (view > total || total <= 0) {
    show(false);
    return;
  }
  show(true);
  bar.SetSize(view / total);
  ScrollPosition position = GetCurrentScrollPosition();
  float hidden = total - view;
  float value =
      hidden > 0 ? (std::abs(position.contentOffset) + step * static_cast<float>(position.scrolToIndex)) / hidden : 0;
  bar.SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

void InfiniteScroll::OnScroll(engine::PointerEvent& event) {
  if (!content || !ContentFillerInterface() || IsScrollingTo() || _lastDragEventData) return;
  Vector2 delta = WheelDelta(event);
  _scrollDelta = _isVertical ? delta.y : delta.x;
  TrimContainerSize();
  ScrollView::OnScroll(event);
}

void InfiniteScroll::TrimContainerSize() {
  if (_visibleObjs.empty()) {
    SetContentSize(0);
    return;
  }
  float amount = std::abs(2 * _scrollDelta * WheelStep(_isVertical ? 1 : 0));
  bool towardStart = Sign() < 0 ? _scrollDelta < 0 : _scrollDelta >= 0;
  const ListItemInfo* first = MinItem();
  const ListItemInfo* last = MaxItem();
  bool atFirst = !isEndless && first->index == 0;
  bool atLast = !isEndless && last->index == _itemCount - 1;
  if ((towardStart && atFirst) || (!towardStart && atLast)) amount = 0;
  float farthest = 0;
  for (const auto& info : _visibleObjs) {
    if (info.obj) farthest = std::max(farthest, ItemEnd(*info.obj));
  }
  float length = std::max(farthest, ViewportSize()) + PaddingEnd();
  if (!towardStart) {
    length += amount;
  } else if (!atFirst && amount > ScrollDistance()) {
    // Room before the first view, so that the wheel can move into the items not generated yet.
    ShiftScrollBy(amount);
    length += amount;
  }
  SetContentSize(length);
}

}  // namespace orbisk
