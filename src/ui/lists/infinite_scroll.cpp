/*
 * Shows a long list through a small set of views that it gets from the filler and reuses per type.
 * Rebuild only returns or destroys views and notes that a refill is due; RefreshContent places one
 * row at the wanted position, and UpdateListItems then recycles rows outside the viewport and
 * grows the window on both sides. Positions are mostly handled as distances from the content's
 * anchored edge, with Sign turning them into coordinates, so the same code serves both axes and
 * either edge. The content is only as long as the rows made so far require, so scroll limits
 * change as rows come in.
 */
#include "ui/lists/infinite_scroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/catch.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scrollbar.h"
#include "ui/lists/infinite_scroll_helper.h"

namespace orbisk {

using engine::Handle;
using engine::SceneObject;
using engine::ui::LayoutRebuilder;

void InfiniteScroll::Describe(engine::Members<InfiniteScroll>& members) {
  members.Base<engine::ui::ScrollView>()
      .Field("contentFillerInterface", &InfiniteScroll::contentFillerInterface)
      .Field("horizontalScrollbar", &InfiniteScroll::horizontalScrollbar)
      .Field("verticalScrollbar", &InfiniteScroll::verticalScrollbar)
      .Property("initializeOnStart", &InfiniteScroll::initializeOnStart)
      .Property("scrollDir", &InfiniteScroll::scrollDir)
      .Property("verticalAnchor", &InfiniteScroll::verticalAnchor)
      .Property("horizontalAnchor", &InfiniteScroll::horizontalAnchor)
      .Property(
          "paddingLeft", [](const InfiniteScroll& list) { return list.padding[0]; },
          [](InfiniteScroll& list, float value) { list.padding[0] = value; })
      .Property(
          "paddingRight", [](const InfiniteScroll& list) { return list.padding[1]; },
          [](InfiniteScroll& list, float value) { list.padding[1] = value; })
      .Property(
          "paddingTop", [](const InfiniteScroll& list) { return list.padding[2]; },
          [](InfiniteScroll& list, float value) { list.padding[2] = value; })
      .Property(
          "paddingBottom", [](const InfiniteScroll& list) { return list.padding[3]; },
          [](InfiniteScroll& list, float value) { list.padding[3] = value; })
      .Property("spacing", &InfiniteScroll::spacing)
      .Property("isEndless", &InfiniteScroll::isEndless);
}

// Only settings are copied: the filler handle, the views and the pool belong to one list, and a
// copy gets its own through Initialize.
InfiniteScroll::InfiniteScroll(const InfiniteScroll& other)
    : ScrollView(other),
      initializeOnStart(other.initializeOnStart),
      contentFillerInterface(other.contentFillerInterface),
      scrollDir(other.scrollDir),
      verticalAnchor(other.verticalAnchor),
      horizontalAnchor(other.horizontalAnchor),
      padding(other.padding),
      spacing(other.spacing),
      isEndless(other.isEndless),
      horizontalScrollbar(other.horizontalScrollbar),
      verticalScrollbar(other.verticalScrollbar) {}

// ---- Geometry.

float InfiniteScroll::Sign() const noexcept {
  // The direction in which rows follow each other on the axis: -1 from the top edge, since y grows
  // upwards, +1 from the bottom or left edge, -1 from the right.
  if (scrollDir == ScrollDirection::Vertical) return verticalAnchor == VerticalAnchor::Top ? -1.0f : 1.0f;
  return horizontalAnchor == HorizontalAnchor::Left ? 1.0f : -1.0f;
}

// Needs both anchors on one point of the axis, as SetupAnchors leaves them, because only then is
// SizeDelta the length. A view of length 50 at y = -100 with pivot 1 has its lower edge at -150
// and its upper edge at -100.
float InfiniteScroll::OffsetMin(const SceneObject& element) const {
  const auto& t = element.Transform();
  return Along(t.AnchoredPosition()) - Along(t.SizeDelta()) * Along(t.Pivot());
}

float InfiniteScroll::OffsetMax(const SceneObject& element) const {
  return OffsetMin(element) + Along(element.Transform().SizeDelta());
}

float InfiniteScroll::Length(const SceneObject& element) const { return Along(element.Transform().Size()); }

// Distance from the content's anchored edge to the row's near edge, growing along the list: in a
// top-anchored list an upper edge at -100 gives 100.
float InfiniteScroll::ItemStart(const SceneObject& element) const {
  return Sign() < 0 ? -OffsetMax(element) : OffsetMin(element);
}

// Zero at the beginning of the list and positive further on: content at y = 200 in a top-anchored
// list, or at x = -200 in a left-anchored one, gives 200.
float InfiniteScroll::ScrollDistance() const {
  if (!content) return 0;
  return -Sign() * Along(content->Transform().AnchoredPosition());
}

void InfiniteScroll::SetScrollDistance(float distance) {
  if (!content) return;
  Vector2 position = content->Transform().AnchoredPosition();
  SetAlong(position, -Sign() * distance);
  content->Transform().SetAnchoredPosition(position);
}

float InfiniteScroll::MaxScrollDistance() const { return std::max(0.0f, ContentSize() - ViewportSize()); }

float InfiniteScroll::VerticalPadding() const {
  return verticalAnchor == VerticalAnchor::Top ? PaddingTop() : -PaddingBottom();
}

float InfiniteScroll::HorizontalPadding() const {
  return horizontalAnchor == HorizontalAnchor::Left ? PaddingLeft() : -PaddingRight();
}

float InfiniteScroll::PaddingBegin() const {
  if (scrollDir == ScrollDirection::Vertical)
    return verticalAnchor == VerticalAnchor::Top ? PaddingTop() : PaddingBottom();
  return horizontalAnchor == HorizontalAnchor::Left ? PaddingLeft() : PaddingRight();
}

float InfiniteScroll::PaddingEnd() const {
  if (scrollDir == ScrollDirection::Vertical)
    return verticalAnchor == VerticalAnchor::Top ? PaddingBottom() : PaddingTop();
  return horizontalAnchor == HorizontalAnchor::Left ? PaddingRight() : PaddingLeft();
}

float InfiniteScroll::ContentPosition() const {
  if (!content) return 0;
  Vector2 position = content->Transform().AnchoredPosition();
  return Axis() == 1 ? -position.y : position.x;
}

void InfiniteScroll::SetContentPosition(float value) {
  if (!content) return;
  Vector2 position = content->Transform().AnchoredPosition();
  SetAlong(position, Axis() == 1 ? -value : value);
  content->Transform().SetAnchoredPosition(position);
}

float InfiniteScroll::ContentSize() const { return content ? Along(content->Transform().Size()) : 0; }

void InfiniteScroll::SetContentSize(float value) {
  if (!content) return;
  Vector2 size = content->Transform().SizeDelta();
  SetAlong(size, value);
  content->Transform().SetSizeDelta(size);
}

float InfiniteScroll::ViewportSize() const { return Along(ViewRect().Size()); }

ContentOffset InfiniteScroll::Offset() const {
  ContentOffset window;
  if (!content) return window;
  Rect view = ViewRect();
  // With a top anchor, a distance of 200 and a viewport of 500, the window runs from a = -700 to b
  // = -200; the ends swap because the coordinates fall as the distance grows.
  float begin = ScrollDistance(), end = begin + Along(view.Size());
  // Item coordinates run from the content's anchor edge: negative below a top edge, left of a right edge.
  float a = Sign() < 0 ? -end : begin, b = Sign() < 0 ? -begin : end;
  if (Axis() == 1) {
    window.offsetMin.y = a;
    window.offsetMax.y = b;
  } else {
    window.offsetMin.x = a;
    window.offsetMax.x = b;
  }
  return window;
}

// Puts both anchors and the pivot on the edge the list starts from, so a change of length moves
// only the far edge and an anchored position means the near edge. The cross axis keeps its values.
void InfiniteScroll::SetupAnchors(SceneObject& element) const {
  if (!element.IsRect()) return;
  auto& t = element.Transform();
  Vector2 min = t.AnchorMin(), max = t.AnchorMax(), pivot = t.Pivot();
  float edge = scrollDir == ScrollDirection::Vertical ? (verticalAnchor == VerticalAnchor::Top ? 1.0f : 0.0f)
                                                      : (horizontalAnchor == HorizontalAnchor::Left ? 0.0f : 1.0f);
  SetAlong(min, edge);
  SetAlong(max, edge);
  SetAlong(pivot, edge);
  t.SetAnchors(min, max);
  t.SetPivot(pivot);
}

void InfiniteScroll::SetAnchoredPosition(SceneObject& element, float position) const {
  Vector2 anchored = element.Transform().AnchoredPosition();
  SetAlong(anchored, position);
  element.Transform().SetAnchoredPosition(anchored);
}

void InfiniteScroll::ShiftAnchoredPosition(SceneObject& element, float amount) const {
  SetAnchoredPosition(element, Along(element.Transform().AnchoredPosition()) + amount);
}

// ---- Set-up.

IContentFiller* InfiniteScroll::ContentFillerInterface() const { return dynamic_cast<IContentFiller*>(_filler.Get()); }

bool InfiniteScroll::Initialize() {
  if (_initialized) return true;
  if (!contentFillerInterface) {
    Log::Error("InfiniteScroll " + LogName() + " has no content filler object", this);
    return false;
  }
  Handle<engine::Component> filler;
  for (const auto& component : contentFillerInterface->Components()) {
    if (dynamic_cast<IContentFiller*>(component.Get())) {
      filler = component;
      break;
    }
  }
  if (!filler) {
    Log::Error("No component of " + engine::Hierarchy(contentFillerInterface) + " implements IContentFiller", this);
    return false;
  }
  _filler = filler;
  // Set before the filler is first asked, so that a call from it back into Initialize returns at
  // once instead of setting up a second time.
  _initialized = true;
  _listInfo.Reset();
  _visibleObjs.clear();
  _pooledObjs.clear();
  _itemCount = ContentFillerInterface()->GetItemCount();
  _subscriptions.emplace(Lifetimes::Define(Existence(), "InfiniteScroll"));
  onValueChanged.AddListener(_subscriptions->Lifetime(), [this](const Vector2&) { Scrolled(); });
  _pooledObjContainer = SceneObject::CreateRect("PooledObjs", ObjectHandle());
  _pooledObjContainer->SetActive(false);
  if (content) {
    // A layout group or size fitter would overwrite the row positions and the content length that
    // this class sets, so both are turned off.
    if (auto group = content->GetComponent<engine::ui::LayoutGroup>(); group && group->Enabled()) {
      Log::Warning("InfiniteScroll " + LogName() + " controls the layout of its content; its layout group is disabled",
                   this);
      group->SetEnabled(false);
    }
    if (auto fitter = content->GetComponent<engine::ui::ContentSizeFitter>(); fitter && fitter->Enabled()) {
      Log::Warning("InfiniteScroll " + LogName() + " controls the size of its content; its size fitter is disabled",
                   this);
      fitter->SetEnabled(false);
    }
  }
  Rebuild();
  if (content) engine::GetOrAddComponent<InfiniteScrollHelper>(*content)->Setup(*this);
  return true;
}

void InfiniteScroll::RebuildContent() {
  if (!_initialized) {
    Initialize();
    return;
  }
  Rebuild();
}

void InfiniteScroll::RebuildContent(IContentFiller& contentFiller) {
  auto* component = dynamic_cast<engine::Component*>(&contentFiller);
  if (!component) throw ArgumentError("The content filler must be a component", "contentFiller");
  contentFillerInterface = component->ObjectHandle();
  _filler = engine::HandleOf(*component);
  RebuildContent();
}

void InfiniteScroll::RebuildContent(ScrollDirection direction) {
  bool wasVertical = scrollDir == ScrollDirection::Vertical;
  // The scroll permission across the list moves over to the new cross axis: a vertical list with
  // `horizontal` false that turns horizontal gets `vertical` false, and Rebuild then sets
  // `horizontal` true.
  bool cross = wasVertical ? horizontal : vertical;
  scrollDir = direction;
  if (direction == ScrollDirection::Vertical)
    horizontal = cross;
  else
    vertical = cross;
  if (content) {
    if (auto helper = content->GetComponent<InfiniteScrollHelper>()) helper->SetScrollDirection(direction);
  }
  RebuildContent();
}

void InfiniteScroll::RebuildContent(float paddingLeft, float paddingRight, float paddingTop, float paddingBottom,
                                    float spacingValue) {
  padding = {paddingLeft, paddingRight, paddingTop, paddingBottom};
  spacing = spacingValue;
  RebuildContent();
}

void InfiniteScroll::RebuildContent(ScrollDirection direction, float paddingLeft, float paddingRight, float paddingTop,
                                    float paddingBottom, float spacingValue) {
  padding = {paddingLeft, paddingRight, paddingTop, paddingBottom};
  spacing = spacingValue;
  RebuildContent(direction);
}

void InfiniteScroll::RebuildContent(IContentFiller& contentFiller, ScrollDirection direction, float paddingLeft,
                                    float paddingRight, float paddingTop, float paddingBottom, float spacingValue) {
  // Padding and spacing are stored first so that both rebuilds below work with them; neither makes
  // rows itself, so nothing is filled twice here.
  padding = {paddingLeft, paddingRight, paddingTop, paddingBottom};
  spacing = spacingValue;
  RebuildContent(contentFiller);
  RebuildContent(direction);
}

void InfiniteScroll::Rebuild() {
  if (!ContentFillerInterface()) {
    Log::Error("InfiniteScroll " + LogName() + " has no content filler", this);
    return;
  }
  // The views a filler made serve its rows again after a rebuild (a tab opened again remakes its list); another
  // filler's views may come from other templates, so they go.
  if (_viewsFiller == _filler) {
    while (!_visibleObjs.empty()) ReturnPooledObj(_visibleObjs.size() - 1);
  } else {
    for (auto* list : {&_visibleObjs, &_pooledObjs}) {
      for (const auto& info : *list) {
        if (info.obj) info.obj->Destroy();
      }
      list->clear();
    }
    _viewsFiller = _filler;
  }
  _isVertical = scrollDir == ScrollDirection::Vertical;
  (_isVertical ? vertical : horizontal) = true;
  if (content) SetupAnchors(*content);
  // Marks the refill as due and records the frame it was asked for in. While the mark stands,
  // Scrolled does nothing; otherwise it would take the emptied window for an error and rebuild
  // again.
  _delayedRefreshFrame = Stage().Clock().FrameCount();
  _listInfo.Reset();
  WakeCalls();
}

void InfiniteScroll::ListenInfiniteScrollInitialized(const Lifetime& lifetime, std::function<void()> action) {
  // The subscription ends with whichever of the two lifetimes ends first. It is removed by id,
  // since positions in the vector shift as others leave.
  LifetimeDefinition both = Lifetimes::CreateIntersection({Existence(), lifetime});
  int id = _nextListenerId++;
  _scrollInitializedListeners.emplace_back(id, std::move(action));
  both.Lifetime().AddAction(
      [this, id] { std::erase_if(_scrollInitializedListeners, [id](auto& l) { return l.first == id; }); });
}

void InfiniteScroll::ListenDrag(const Lifetime& lifetime, DragAction began, DragAction ended) {
  LifetimeDefinition both = Lifetimes::CreateIntersection({Existence(), lifetime});
  int id = _nextListenerId++;
  _dragListeners.push_back({id, std::move(began), std::move(ended)});
  both.Lifetime().AddAction([this, id] { std::erase_if(_dragListeners, [id](auto& l) { return l.id == id; }); });
}

void InfiniteScroll::DragChanged(const engine::PointerEvent& event, bool began) {
  // Iterates over a copy, so handlers may subscribe or leave while it runs; one that leaves during
  // the round is still called in it.
  const auto listeners = _dragListeners;
  for (const auto& listener : listeners) {
    const auto& action = began ? listener.began : listener.ended;
    if (action) Catch::Error([&] { action(event); }, "Exception while firing event InfinitScroll->Drag: {0}");
  }
}

void InfiniteScroll::ScrollInitialized() {
  // Unlike in DragChanged, a listener removed by an earlier one in the same round is skipped,
  // because each id is looked up again. One added meanwhile waits for the next round.
  std::vector<int> ids;
  ids.reserve(_scrollInitializedListeners.size());
  for (const auto& [id, action] : _scrollInitializedListeners) ids.push_back(id);
  for (int id : ids) {
    auto it = std::ranges::find(_scrollInitializedListeners, id, [](const auto& l) { return l.first; });
    if (it == _scrollInitializedListeners.end()) continue;
    auto action = it->second;
    Catch::Error(action, "Exception while firing event InfinitScroll->ScrollInitialized: {0}");
  }
}

// ---- Refills.

void InfiniteScroll::RefreshContent() {
  if (!_initialized) {
    Initialize();
    return;
  }
  RefreshContent(std::optional<ScrollPosition>());
}

void InfiniteScroll::RefreshContent(const std::optional<ScrollPosition>& position) {
  if (!_initialized) {
    Initialize();
    return;
  }
  ScrollPosition at = position ? *position : GetCurrentScrollPosition();
  RefreshContent(at.scrolToIndex, at.contentOffset);
}

void InfiniteScroll::RefreshContent(int startListPosition) {
  if (!_initialized) {
    Initialize();
    return;
  }
  RefreshContent(startListPosition, 0.0f);
}

void InfiniteScroll::RefreshContent(float paddingLeft, float paddingRight, float paddingTop, float paddingBottom,
                                    float spacingValue) {
  padding = {paddingLeft, paddingRight, paddingTop, paddingBottom};
  spacing = spacingValue;
  RefreshContent();
}

// Refills from one row: all views go to the pool, the content returns to its bare padding at
// position 0, and row `itemIndex` is placed just after the leading padding, moved on screen by
// `contentOffset`. The rows around it follow from UpdateListItems, and KeepWithinEnds corrects a
// place beyond either end.
void InfiniteScroll::RefreshContent(int itemIndex, float contentOffset) {
  IContentFiller* filler = ContentFillerInterface();
  if (!content || !filler) return;
  DragSuspension pause(*this);
  _listInfo.Reset();
  while (!_visibleObjs.empty()) ReturnPooledObj(_visibleObjs.size() - 1);
  Vector2 size = content->Transform().SizeDelta();
  SetAlong(size, Axis() == 1 ? PaddingTop() + PaddingBottom() : PaddingLeft() + PaddingRight());
  content->Transform().SetSizeDelta(size);
  SetAnchoredPosition(*content, 0);
  _viewLength = ViewportSize();
  _itemCount = filler->GetItemCount();
  if (_itemCount <= 0) return;
  // An offset belongs to the row it was taken from, so it is dropped when the index is replaced:
  // in a list shrunk from 10 rows to 4, row 8 becomes row 3 with offset 0.
  if (!isEndless && (itemIndex >= _itemCount || itemIndex < 0)) {
    itemIndex = itemIndex < 0 ? 0 : _itemCount - 1;
    contentOffset = 0;
  }
  if (contentOffset != 0) ShiftAnchoredPosition(*content, contentOffset);
  GenerateListItem(itemIndex, Sign() * PaddingBegin(), false);
  if (itemIndex != 0 || isEndless) SetContentSize(ContentSize() + spacing);
  UpdateListItems();
  KeepWithinEnds();
  const ListItemInfo* last = MaxItem();
  if (!isEndless && last && last->index == _itemCount - 1 && last->obj &&
      ItemEnd(*last->obj) + PaddingEnd() < ScrollDistance() + ViewportSize() - 0.5f) {
    ScrollToListItem(last->index, ListAnchor::End, 0, 10000);
  }
}

void InfiniteScroll::GoToListItem(int itemIndex) {
  if (!Initialize()) return;
  StopMovement();
  bool first = !isEndless && itemIndex <= 0;
  // Cancels the padding and gap that stand before the row, so its near edge meets the viewport's:
  // with 15 units before it in a top-anchored list, the row is at y = -15 and the content at 15.
  // The first row keeps offset 0, so its padding stays in view.
  RefreshContent(itemIndex, first ? 0.0f : -Sign() * (PaddingBegin() + LeadingSpacing(itemIndex)));
  // The refill scrolls back from a last item that leaves room after it; a jump lands there at once.
  if (IsScrollingTo()) FinishScrollAtOnce();
}

// ---- Views.

ListItemInfo InfiniteScroll::TakePooledObj(int itemType) {
  // Entries whose view has been destroyed meanwhile are passed over; when none fits, the empty
  // handle asks the filler to make a new view.
  auto it = std::ranges::find_if(_pooledObjs,
                                 [&](const ListItemInfo& info) { return info.itemType == itemType && info.obj; });
  if (it == _pooledObjs.end()) return ListItemInfo{.index = 0, .itemType = itemType, .obj = {}};
  ListItemInfo info = *it;
  _pooledObjs.erase(it);
  return info;
}

// Takes the entry out even when its view is gone or on its way out, so a loop that empties
// `_visibleObjs` through this method comes to an end.
void InfiniteScroll::ReturnPooledObj(size_t visibleIndex) {
  ListItemInfo info = _visibleObjs[visibleIndex];
  _visibleObjs.erase(_visibleObjs.begin() + static_cast<std::ptrdiff_t>(visibleIndex));
  if (!info.obj || info.obj->IsDestroyPending()) return;
  info.obj->SetActive(false);
  info.obj->SetParent(_pooledObjContainer);
  _pooledObjs.push_back(info);
}

// Makes one row and places it against `position`, the edge of its neighbour; false tells the
// caller that the window cannot grow that way.
bool InfiniteScroll::GenerateListItem(int index, float position, bool topItem) {
  IContentFiller* filler = ContentFillerInterface();
  if (!filler || !content) return false;
  if (!isEndless) {
    if (index < 0 || index >= _itemCount) return false;
    if (std::ranges::any_of(_visibleObjs, [index](const ListItemInfo& info) { return info.index == index; }))
      return false;
  }
  int type = filler->GetItemType(index);
  ListItemInfo info = TakePooledObj(type);
  info.index = index;
  Handle<SceneObject> pooled = info.obj;
  info.obj = filler->GetListItem(index, type, pooled);
  if (!info.obj) {
    Log::Error(FormatComposite("GetListItem returned a null object for item at index {0}", {{std::to_string(index)}}),
               this);
    if (pooled) _pooledObjs.push_back({.index = index, .itemType = type, .obj = pooled});
    return false;
  }
  info.obj->SetParent(content);
  info.obj->SetActive(true);
  SetupAnchors(*info.obj);
  _visibleObjs.push_back(info);
  // The row's length is read next, so its layout has to be done now; inside a running layout pass
  // no nested one is started.
  if (!LayoutRebuilder::IsRebuilding()) LayoutRebuilder::ForceRebuild(info.obj);
  PositionListItem(_visibleObjs.back(), position, topItem);
  return true;
}

// A row added before the others goes its own length plus the spacing back from the edge: in a
// top-anchored list with that edge at -10, length 50 and spacing 5 it lands at 45, so it starts at
// -45. With a leading padding of 10, the shift asked for is then 55, the way from -45 to 10.
void InfiniteScroll::PositionListItem(ListItemInfo& info, float listPos, bool addedItemAtBeginning) {
  SceneObject& view = *info.obj;
  float length = Length(view);
  // The new row is already in `_visibleObjs`, so a size of 1 means that it has no neighbour and is
  // placed like a row at the end.
  bool atBegin = addedItemAtBeginning && _visibleObjs.size() != 1;
  float gap = atBegin ? spacing : -LeadingSpacing(info.index);
  SetAnchoredPosition(view, listPos - ((atBegin ? length : 0) + gap) * Sign());
  UpdateContentLength();
  if (!atBegin) return;
  float start = ItemStart(view);
  bool firstItem = !isEndless && info.index == 0;
  if (start < 0 || (firstItem && std::abs(start - PaddingBegin()) > 0.001f)) {
    ShiftScrollBy(PaddingBegin() - start);
    UpdateContentLength();
  }
}

// Measures only the rows made so far: with the farthest end at 560, a viewport of 500 and an end
// padding of 20 the content is 580 long; with the farthest end at 300 it is 520.
void InfiniteScroll::UpdateContentLength() {
  if (_visibleObjs.empty()) return;
  float lowestStart = 0, farthestEnd = 0;
  for (const auto& info : _visibleObjs) {
    if (!info.obj) continue;
    lowestStart = std::min(lowestStart, ItemStart(*info.obj));
    farthestEnd = std::max(farthestEnd, ItemEnd(*info.obj));
  }
  SetContentSize(std::max(farthestEnd - lowestStart, ViewportSize()) + PaddingEnd());
}

// Searches the whole vector because `_visibleObjs` is in the order of making, not of index: a fill
// from row 5 may hold 5, 4, 6.
const ListItemInfo* InfiniteScroll::MinItem() const {
  const ListItemInfo* found = nullptr;
  for (const auto& info : _visibleObjs) {
    if (info.obj && (!found || info.index < found->index)) found = &info;
  }
  return found;
}

const ListItemInfo* InfiniteScroll::MaxItem() const {
  const ListItemInfo* found = nullptr;
  for (const auto& info : _visibleObjs) {
    if (info.obj && (!found || info.index > found->index)) found = &info;
  }
  return found;
}

void InfiniteScroll::Recycle() {
  float begin = ScrollDistance(), end = begin + ViewportSize();
  // The spacing serves as a margin that keeps a row GrowAtStart has just made: with the window
  // beginning at 100, a first row at 102 and spacing 5, the new row ends at 97, and 97 + 5 is not
  // below 100. Without it the row would be recycled and made again on every pass.
  auto outside = [&](const ListItemInfo& info) {
    return !info.obj || ItemStart(*info.obj) - spacing > end || ItemEnd(*info.obj) + spacing < begin;
  };
  size_t off = static_cast<size_t>(std::ranges::count_if(_visibleObjs, outside));
  if (off == 0) return;
  // A jump past the whole window keeps the view nearest to it, from which the window fills again.
  size_t spare = _visibleObjs.size();
  if (off == _visibleObjs.size()) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _visibleObjs.size(); ++i) {
      if (!_visibleObjs[i].obj) continue;
      // How far the row lies outside the window: for a window from 1000 to 1500, rows that end at
      // 300 and 350 give 700 and 650, and the second is kept.
      float distance = std::max(ItemStart(*_visibleObjs[i].obj) - end, begin - ItemEnd(*_visibleObjs[i].obj));
      if (distance < best) {
        best = distance;
        spare = i;
      }
    }
  }
  Handle<SceneObject> kept = spare < _visibleObjs.size() ? _visibleObjs[spare].obj : Handle<SceneObject>();
  for (size_t i = _visibleObjs.size(); i-- > 0;) {
    if (outside(_visibleObjs[i]) && !(kept && _visibleObjs[i].obj == kept)) ReturnPooledObj(i);
  }
}

std::optional<float> InfiniteScroll::GrowAtStart() {
  const ListItemInfo* first = MinItem();
  if (!first) return std::nullopt;
  SceneObject& view = *first->obj;
  if (ItemStart(view) <= ScrollDistance()) return std::nullopt;
  // Read before GenerateListItem, whose push_back may move the vector's storage and leave `first`
  // dangling; the new row is afterwards taken from the back.
  float edge = Sign() < 0 ? OffsetMax(view) : OffsetMin(view);
  if (!GenerateListItem(first->index - 1, edge, true)) return std::nullopt;
  return Length(*_visibleObjs.back().obj) + spacing;
}

std::optional<float> InfiniteScroll::GrowAtEnd() {
  const ListItemInfo* last = MaxItem();
  if (!last) return std::nullopt;
  SceneObject& view = *last->obj;
  if (ItemEnd(view) >= ScrollDistance() + ViewportSize()) return std::nullopt;
  float edge = Sign() < 0 ? OffsetMin(view) : OffsetMax(view);
  if (!GenerateListItem(last->index + 1, edge, false)) return std::nullopt;
  return Length(*_visibleObjs.back().obj) + spacing;
}

void InfiniteScroll::UpdateListItems() {
  // A row of no length (an empty entry, with no spacing) covers nothing, so the window goes on past it; in an endless
  // list whose rows all lack length it would go on for ever, so a whole round of such rows ends it.
  int emptyRows = 0;
  while (true) {
    Recycle();
    std::optional<float> before = GrowAtStart(), after = GrowAtEnd();
    if (!before && !after) break;
    if (before.value_or(0) > 0 || after.value_or(0) > 0)
      emptyRows = 0;
    else if (++emptyRows > std::max(_itemCount, 1))
      break;
  }
}

void InfiniteScroll::KeepWithinEnds() {
  // Each round makes at least one row before the first (or none is left to make), so a round per item is enough.
  for (int round = 0; round <= std::max(_itemCount, 1); ++round) {
    // The limit comes from the rows made so far, so it can move when UpdateListItems adds rows;
    // the clamp is repeated until it changes nothing.
    float at = ScrollDistance(), within = std::clamp(at, 0.0f, MaxScrollDistance());
    if (std::abs(within - at) < 0.001f) return;
    SetScrollDistance(within);
    UpdateListItems();
  }
}

void InfiniteScroll::Scrolled() {
  if (!content || !ContentFillerInterface() || IsScrollingTo() || _delayedRefreshFrame) return;
  if (!_visibleObjs.empty() || _itemCount < 1) {
    _scrollDelta = 0;
    UpdateListItems();
    return;
  }
  Log::Warning(
      "Something bad happened and now there are no visible items in the list. Since we have no idea what items need "
      "to be generate we are going to rebuild the list from the beginning.",
      this);
  Rebuild();
}

bool InfiniteScroll::ShowsItem(const Handle<SceneObject>& view, int index) const {
  return view && std::ranges::any_of(_visibleObjs,
                                     [&](const ListItemInfo& info) { return info.index == index && info.obj == view; });
}

std::vector<int> InfiniteScroll::GetVisibleIndexList() const {
  std::vector<int> indices;
  indices.reserve(_visibleObjs.size());
  for (const auto& info : _visibleObjs) indices.push_back(info.index);
  return indices;
}

float InfiniteScroll::GetItemPosition(int itemIndex, float& size) const {
  size = 0;
  for (const auto& info : _visibleObjs) {
    if (info.index != itemIndex || !info.obj) continue;
    size = Length(*info.obj);
    Vector2 anchored = info.obj->Transform().AnchoredPosition();
    return Axis() == 1 ? -anchored.y : anchored.x;
  }
  // NaN marks a row without a view, and since it equals nothing, not even itself, a caller must
  // test with std::isnan.
  return std::numeric_limits<float>::quiet_NaN();
}

ScrollPosition InfiniteScroll::GetCurrentScrollPosition() const {
  const ListItemInfo* first = MinItem();
  if (!first || !content) return {};
  // The offset is what RefreshContent needs to bring the row back to the same place: in a
  // top-anchored list, content at 230, the row at -200 and 15 units before it give 230 - 200 + 15
  // = 45; refilled, 45 - 15 is again 30.
  float pad = PaddingBegin() + LeadingSpacing(first->index);
  float offset =
      Along(content->Transform().AnchoredPosition()) + Along(first->obj->Transform().AnchoredPosition()) - Sign() * pad;
  return {.scrolToIndex = first->index, .contentOffset = offset};
}

// The flag is cleared even when there is no list, so a request to start from the top does not wait
// for a later one.
void RefreshFromTheStartOnce(const engine::Handle<InfiniteScroll>& list, bool& fromTheStart) {
  if (list) {
    if (fromTheStart) {
      list->RefreshContent(0);
    } else {
      list->RefreshContent();
    }
  }
  fromTheStart = false;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::InfiniteScroll)
