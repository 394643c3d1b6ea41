// InfiniteScroll: the recycling list of most screens. A scroll view that keeps views only for the items inside its
// viewport (plus at most one spacing beyond each edge), asks its IContentFiller for each item as it comes into view
// and pools the views that leave it, per item type, so that scrolling a long list makes no views once the pool
// holds a screenful. Items may differ in length: each view is measured after its filler has filled it, and placed
// from its neighbour's edge plus one spacing; no lengths are kept between refills.
//
// The list runs along one axis, starts at one edge (top or bottom, left or right), has paddings and a spacing, and
// can be endless (indices run on in both directions; the filler wraps them). A rebuild destroys every view and
// refills from its start index a frame later; a refresh refills at once at a position, by default the current one,
// without a visible jump. Programmatic moves of the content end a user drag and start it again from the moved
// spot, so that the drag does not jump.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "core/lifetime.h"
#include "engine/members/members.h"
#include "engine/ui/scroll_view.h"
#include "ui/lists/content_filler.h"
#include "ui/lists/list_enums.h"
#include "ui/lists/scroll_position.h"

namespace orbisk {

// One item view, owned by the list, moved between the visible and the pooled list.
struct ListItemInfo {
  int index = 0;
  int itemType = 0;
  engine::Handle<engine::SceneObject> obj;
};

// The visible window, in item coordinates relative to the content's anchor edge.
struct ContentOffset {
  Vector2 offsetMax, offsetMin;
};

class InfiniteScroll : public engine::ui::ScrollView {
 public:
  static void Describe(engine::Members<InfiniteScroll>& members);

  static constexpr int kNoScroll = std::numeric_limits<int>::min();

  InfiniteScroll() = default;
  // A copy has the settings only.
  InfiniteScroll(const InfiniteScroll& other);

  // ---- Settings (the template's).
  bool initializeOnStart = true;
  engine::Handle<engine::SceneObject> contentFillerInterface;
  ScrollDirection scrollDir = ScrollDirection::Vertical;
  VerticalAnchor verticalAnchor = VerticalAnchor::Top;
  HorizontalAnchor horizontalAnchor = HorizontalAnchor::Left;
  // Left, right, top, bottom.
  std::array<float, 4> padding{};
  float spacing = 0;
  bool isEndless = false;
  // The list's own bars, driven by its item estimate rather than by the content's size.
  engine::Handle<engine::ui::Scrollbar> horizontalScrollbar, verticalScrollbar;

  // ---- Set-up and refills.
  // True when the list is (or already was) initialized; false with an error logged when it has no filler.
  bool Initialize();
  bool Initialized() const noexcept { return _initialized; }
  void RebuildContent();
  void RebuildContent(IContentFiller& contentFiller);
  void RebuildContent(ScrollDirection direction);
  void RebuildContent(float paddingLeft, float paddingRight, float paddingTop, float paddingBottom, float spacingValue);
  void RebuildContent(ScrollDirection direction, float paddingLeft, float paddingRight, float paddingTop,
                      float paddingBottom, float spacingValue);
  void RebuildContent(IContentFiller& contentFiller, ScrollDirection direction, float paddingLeft, float paddingRight,
                      float paddingTop, float paddingBottom, float spacingValue);
  void RefreshContent();
  // A missing position means the current one.
  void RefreshContent(const std::optional<ScrollPosition>& position);
  void RefreshContent(int startListPosition);
  void RefreshContent(int itemIndex, float contentOffset);
  void RefreshContent(float paddingLeft, float paddingRight, float paddingTop, float paddingBottom, float spacingValue);
  // Jumps without animation to the item at the viewport's start edge. The first item of a finite list comes with the
  // padding before it; an item of the last screenful cannot reach the start edge, and the list ends at the
  // viewport's end with its end padding instead.
  void GoToListItem(int itemIndex);
  // Starts an animated scroll that puts the item at the anchor. In a finite list an index outside the items is an
  // ArgumentOutOfRangeError ("itemIndex"). `offset` moves the item's place up (vertical) or left (horizontal), from
  // either edge. `scrollDelta` divides the speed: 500 is quick, 10000 slow.
  void ScrollToListItem(int itemIndex, ListAnchor anchor = ListAnchor::Beginning, float offset = 0,
                        float scrollDelta = 1000, std::function<void()> onComplete = {});
  bool IsScrollingTo() const noexcept { return _listInfo.scrollToIndex != kNoScroll; }

  ScrollPosition GetCurrentScrollPosition() const;
  ScrollPosition SaveScrollPosition() const { return GetCurrentScrollPosition(); }
  void SetScrollIndexOnDelayedRefreshContent(int scrollIndex) { _scrollIndexOnDelayedRefreshContent = scrollIndex; }
  bool MarkForRefresh() const noexcept { return _markForRefresh; }
  void SetMarkForRefresh(bool value) noexcept {
    _markForRefresh = value;
    if (value) WakeCalls();
  }
  // Runs `action` after each delayed refresh that follows a rebuild, until `lifetime` or the list ends.
  void ListenInfiniteScrollInitialized(const Lifetime& lifetime, std::function<void()> action);
  // Runs `began` as the player starts dragging the list and `ended` as the drag ends, with the pointer's event,
  // until `lifetime` or the list ends: a list that snaps to an item after a drag hangs on these.
  using DragAction = std::function<void(const engine::PointerEvent&)>;
  void ListenDrag(const Lifetime& lifetime, DragAction began, DragAction ended);

  // ---- What it shows.
  std::vector<int> GetVisibleIndexList() const;
  const std::vector<ListItemInfo>& VisibleObjs() const noexcept { return _visibleObjs; }
  size_t PooledCount() const noexcept { return _pooledObjs.size(); }
  // Whether `view` shows item `index` now: a reply asked for by a row is dropped when the row has moved on.
  bool ShowsItem(const engine::Handle<engine::SceneObject>& view, int index) const;
  int ItemCount() const noexcept { return _itemCount; }
  // The position and length of an item that has a view; NaN and 0 for one without.
  float GetItemPosition(int itemIndex, float& size) const;
  ContentOffset Offset() const;

  engine::Handle<engine::SceneObject> ContentFillerSceneObject() const { return contentFillerInterface; }
  IContentFiller* ContentFillerInterface() const;
  ScrollDirection ScrollDir() const noexcept { return scrollDir; }
  float Spacing() const noexcept { return spacing; }
  float PaddingLeft() const noexcept { return padding[0]; }
  float PaddingRight() const noexcept { return padding[1]; }
  float PaddingTop() const noexcept { return padding[2]; }
  float PaddingBottom() const noexcept { return padding[3]; }
  float VerticalPadding() const;
  float HorizontalPadding() const;
  float PaddingBegin() const;
  float PaddingEnd() const;
  float ContentPosition() const;
  void SetContentPosition(float value);
  float ContentSize() const;
  void SetContentSize(float value);
  float ViewportSize() const;
  float ViewportPosition() const { return -ContentPosition(); }
  float SpaceAbove() const { return -ContentPosition(); }
  float SpaceBelow() const { return ContentSize() + ContentPosition() - ViewportSize(); }

  // ---- Drag and wheel, on the scroll view's way.
  void OnBeginDrag(engine::PointerEvent& event) override;
  void OnDrag(engine::PointerEvent& event) override;
  void OnEndDrag(engine::PointerEvent& event) override;
  void OnScroll(engine::PointerEvent& event) override;

 protected:
  void OnStart() override;
  void OnDisabled() override;
  void OnUpdate() override;
  void OnDestroyed() override;
  // A list resting at its end keeps its end at the viewport's end when the viewport changes length (a row pinned
  // below it comes or goes), where the content would stay put and its end go out of view.
  void OnResized() override;

 private:
  struct ListInfo {
    int scrollToIndex = kNoScroll;
    double scrollingStart = 0;  // milliseconds of the frame clock
    float scrollTo = 0, scrollDelta = 0, scrollOffset = 0;
    ListAnchor scrollAnchor = ListAnchor::Beginning;
    std::function<void()> onEndScroll;
    void Reset() { *this = ListInfo(); }
  };
  // Ends a user drag for a programmatic move and starts it again when it goes out of scope, on every path.
  class DragSuspension {
   public:
    explicit DragSuspension(InfiniteScroll& list);
    ~DragSuspension();
    DragSuspension(const DragSuspension&) = delete;
    DragSuspension& operator=(const DragSuspension&) = delete;

   private:
    InfiniteScroll& _list;
  };

  int Axis() const noexcept { return scrollDir == ScrollDirection::Vertical ? 1 : 0; }
  // +1 for lists that grow along the axis (Bottom, Left), -1 for those that grow against it (Top, Right, Middle).
  float Sign() const noexcept;
  float LeadingSpacing(int index) const { return index != 0 || isEndless ? spacing : 0; }
  float Along(Vector2 v) const { return Axis() == 1 ? v.y : v.x; }
  void SetAlong(Vector2& v, float value) const { (Axis() == 1 ? v.y : v.x) = value; }
  float OffsetMin(const engine::SceneObject& element) const;
  float OffsetMax(const engine::SceneObject& element) const;
  float Length(const engine::SceneObject& element) const;
  // Distance of a view's near and far edges from the content's start edge.
  float ItemStart(const engine::SceneObject& element) const;
  float ItemEnd(const engine::SceneObject& element) const { return ItemStart(element) + Length(element); }
  // How far the content is scrolled from its start: 0 at the start, growing towards the end.
  float ScrollDistance() const;
  void SetScrollDistance(float distance);
  float MaxScrollDistance() const;
  // Brings the content back within its ends, with no empty room past either: the content's end meets the viewport's
  // end, its start the viewport's start. A row made before the first one moves the content on (the views keep their
  // places), so it settles again until the window rests inside the content.
  void KeepWithinEnds();

  void SetupAnchors(engine::SceneObject& element) const;
  void Rebuild();
  bool GenerateListItem(int index, float position, bool topItem);
  void ReturnPooledObj(size_t visibleIndex);
  ListItemInfo TakePooledObj(int itemType);
  void PositionListItem(ListItemInfo& info, float listPos, bool addedItemAtBeginning);
  void UpdateContentLength();
  void UpdateListItems();
  void Recycle();
  // Each makes the view beyond that edge of the window when the window reaches past the edge's view, and gives how
  // far it goes (its length and one spacing); none when no view was made.
  std::optional<float> GrowAtStart();
  std::optional<float> GrowAtEnd();
  const ListItemInfo* MinItem() const;
  const ListItemInfo* MaxItem() const;
  void ShiftContentBy(float amount);
  // Shifts so that the content is scrolled `distance` further while the views stay on screen.
  void ShiftScrollBy(float distance);
  void SetAnchoredPosition(engine::SceneObject& element, float position) const;
  void ShiftAnchoredPosition(engine::SceneObject& element, float amount) const;
  void Scrolled();
  void SuspendDrag();
  void ResumeDrag();
  void ScrollStep();
  // Where the scroll distance must come to for the running scroll; none while its item has no view.
  std::optional<float> ScrollTarget() const;
  void EndScroll();
  // Ends the running scroll where it was going at once, or where the content ends before that.
  void FinishScrollAtOnce();
  void UpdateScrollBars();
  void SetScrollBarPosition(engine::ui::Scrollbar& bar);
  void TrimContainerSize();
  void ScrollInitialized();
  void DragChanged(const engine::PointerEvent& event, bool began);
  double NowMs() const;

  bool _initialized = false;
  engine::Handle<engine::Component> _filler;
  // The filler whose views are shown and pooled.
  engine::Handle<engine::Component> _viewsFiller;
  int _itemCount = 0;
  bool _isVertical = true;
  engine::Handle<engine::SceneObject> _pooledObjContainer;
  std::vector<ListItemInfo> _visibleObjs;
  std::vector<ListItemInfo> _pooledObjs;
  std::optional<engine::PointerEvent> _lastDragEventData;
  int _endDragTempCount = 0;
  ListInfo _listInfo;
  bool _markForRefresh = false;
  // The viewport's length at the last refill or resize; below 0 before either.
  float _viewLength = -1;
  float _scrollDelta = 0;
  int _scrollIndexOnDelayedRefreshContent = 0;
  // The frame of the rebuild whose refresh is still to come; the refresh runs in a later frame while the list is
  // shown, so a list hidden meanwhile fills when it is shown again.
  std::optional<int64_t> _delayedRefreshFrame;
  std::vector<std::pair<int, std::function<void()>>> _scrollInitializedListeners;
  struct DragListener {
    int id;
    DragAction began, ended;
  };
  std::vector<DragListener> _dragListeners;
  int _nextListenerId = 0;
  std::optional<LifetimeDefinition> _subscriptions;
};

// Refills `list` at once: from its first item while `fromTheStart` holds, which is then cleared, else at the place the
// player left it. A list shown anew starts at its top once, and the refills after that keep the player's place.
void RefreshFromTheStartOnce(const engine::Handle<InfiniteScroll>& list, bool& fromTheStart);

}  // namespace orbisk
