/*
 * Pointer input finds the topmost hit, stores it in that pointer's PointerEvent and sends events
 * from the hit object up through its parents. The records in _pointers carry hover, press and drag
 * state from one call to the next, so a press, its moves and its lift must use the same id. Key,
 * text and composition input make no raycast and start at _selected. Handlers run inside these
 * calls and may change focus, registrations or the scene, which is why lists are copied before
 * their callbacks run and some state is checked again afterwards.
 */
#include "engine/input/event_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/event_handlers.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

namespace {

// The class has no call to unregister: an entry goes when its owner's lifetime ends, and it leaves
// the list the next time that list is pruned.
template <class T>
void Prune(std::vector<T>& entries) {
  std::erase_if(entries, [](const T& entry) { return entry.owner.IsTerminated(); });
}

// The object and its ancestors, nearest first.
std::vector<Handle<SceneObject>> Chain(const Handle<SceneObject>& object) {
  std::vector<Handle<SceneObject>> chain;
  // An empty handle gives an empty chain, so UpdateHover can treat being over nothing like any
  // other target.
  for (Handle<SceneObject> at = object; at; at = at->Parent()) chain.push_back(at);
  return chain;
}

bool Contains(const std::vector<Handle<SceneObject>>& chain, const Handle<SceneObject>& object) {
  return std::find(chain.begin(), chain.end(), object) != chain.end();
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

EventSystem& EventSystem::Of(Stage& stage) { return stage.Local<EventSystem>(); }

// Clipboard() dereferences the pointer without a check, so one is set from the start, and
// SetClipboard must be given a non-null one.
EventSystem::EventSystem() : _clipboard(std::make_unique<SdlClipboard>()) {}
EventSystem::~EventSystem() = default;

// Returns a copy of the handles, so a handler that adds or removes components does not disturb the
// loop in Execute. An inactive object gives none, not even those that hear while disabled.
std::vector<Handle<Component>> EventSystem::Live(SceneObject& object) {
  std::vector<Handle<Component>> live;
  if (!object.ActiveInHierarchy()) return live;
  for (auto& component : object.Components())
    if (component && Hears(*component)) live.push_back(component);
  return live;
}

// The marker interface says nothing about the object being active; Live tests that first.
bool EventSystem::Hears(const Component& component) {
  return component.IsActiveAndEnabled() || dynamic_cast<const IHearsWhileDisabled*>(&component) != nullptr;
}

void EventSystem::AddRaycaster(const Lifetime& owner, Raycaster raycaster, int topLayer) {
  // Inserts before the first caster with a lower top layer. With 10, 5, 5, 2 registered, a new 5
  // lands just before the 2.
  const auto at = std::find_if(_raycasters.begin(), _raycasters.end(),
                               [topLayer](const OwnedRaycaster& caster) { return caster.topLayer < topLayer; });
  _raycasters.insert(at, OwnedRaycaster{{owner, std::move(raycaster)}, topLayer});
}
void EventSystem::AddRaycastFilter(const Lifetime& owner, RaycastFilter filter) {
  _filters.push_back({owner, std::move(filter)});
}
void EventSystem::AddBeforeRaycast(const Lifetime& owner, std::function<void()> step) {
  _beforeRaycast.push_back({owner, std::move(step)});
}

namespace {

// Whether a hit sorts before another: higher layers, then higher orders, then later depth are on top.
bool Above(const RaycastHit& a, const RaycastHit& b) {
  // Layer 2 with order 0 beats layer 1 with order 9. Two hits equal in all three are not above
  // each other, as the sort's strict ordering requires.
  if (a.layer != b.layer) return a.layer > b.layer;
  if (a.order != b.order) return a.order > b.order;
  return a.depth > b.depth;
}

}  // namespace

bool EventSystem::Passes(const RaycastHit& hit, Vector2 screen) const {
  // A hit without an object is dropped before any filter sees it. One refusing filter is enough,
  // and with no filters the hit passes.
  if (!hit.object) return false;
  for (const auto& filter : _filters)
    if (!filter.owner.IsTerminated() && !filter.value(hit, screen)) return false;
  return true;
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 screen) { return Raycast(screen, false); }

std::vector<RaycastHit> EventSystem::Raycast(Vector2 screen, bool topOnly) {
  Prune(_beforeRaycast);
  Prune(_raycasters);
  Prune(_filters);
  // Runs over a copy because a step may register another one or start a raycast that prunes the
  // list. The owner is tested again since an earlier step may have ended it.
  for (auto steps = _beforeRaycast; auto& step : steps)
    if (!step.owner.IsTerminated()) step.value();
  std::vector<RaycastHit> hits;
  // The topmost hit let through among those looked at so far: what sorts below it cannot be the first.
  size_t looked = 0;
  // An index rather than a pointer, because the raycasters keep growing the vector.
  std::optional<size_t> top;
  // Looks at each hit once, carrying on from where the last question stopped, and asks the filters
  // just about hits that would beat the current top. If the top is at layer 3, order 2, depth 5,
  // then (3, 2, 4) is covered, but (3, 2, 5) is not, since a tie does not sort below.
  const RaycastCovered covered = [&](int layer, int order, int depth) {
    if (!topOnly) return false;
    for (; looked < hits.size(); ++looked)
      if ((!top || Above(hits[looked], hits[*top])) && Passes(hits[looked], screen)) top = looked;
    return top && Above(hits[*top], RaycastHit{.layer = layer, .order = order, .depth = depth});
  };
  for (auto casters = _raycasters; auto& caster : casters)
    if (!caster.owner.IsTerminated()) caster.value(screen, hits, covered);
  // Stable, so hits that tie keep the order in which the raycasters reported them.
  std::stable_sort(hits.begin(), hits.end(), Above);
  // In a topmost search a filter may be asked twice about the same hit, here and in `covered`, so
  // its answer must not change in between.
  std::erase_if(hits, [&](const RaycastHit& hit) { return !Passes(hit, screen); });
  return hits;
}

RaycastHit EventSystem::TopHit(Vector2 screen) {
  auto hits = Raycast(screen, true);
  return hits.empty() ? RaycastHit{} : hits.front();
}

void EventSystem::UpdateHover(PointerEvent& data, const Handle<SceneObject>& target) {
  // Moving within the same object sends nothing.
  if (data.pointerEnter == target) return;
  // Common ancestors start no event: going from child A to child B of a panel, each child with its
  // own handlers, A hears the exit and B the enter, while the panel hears neither. Exits run from
  // the inside out, enters from the outside in.
  auto oldChain = Chain(data.pointerEnter), newChain = Chain(target);
  data.pointerEnter = target;
  for (auto& object : oldChain)
    if (object && !Contains(newChain, object))
      Execute<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
    if (*it && !Contains(oldChain, *it))
      Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(int pointerId, Vector2 position, PointerButton button) {
  // Returning before the record is made is what keeps an ignored finger ignored: PointerMove and
  // PointerUp find no pressed record for it, even after the first finger has lifted.
  if (pointerId >= 0 && !multiTouchEnabled && TouchCount() > 0) {
    auto same = _pointers.find(pointerId);
    if (same == _pointers.end() || !same->second.down) return;
  }
  Pointer& pointer = _pointers[pointerId];
  // A second press without a lift in between first ends the old one, so its handlers still get
  // their release and end of drag.
  if (pointer.down) Release(pointer);
  PointerEvent& data = pointer.data;
  // The record is rebuilt for each press, but the mouse was already hovering; without this, what
  // lies under it would hear the enter again. A touch starts over nothing, so its press brings the
  // enter.
  Handle<SceneObject> hovered = pointerId < 0 ? data.pointerEnter : Handle<SceneObject>();
  data = PointerEvent{.pointerId = pointerId, .button = button, .position = position, .pressPosition = position};
  data.pointerEnter = hovered;
  pointer.down = true;
  data.currentHit = data.pressHit = TopHit(position);
  UpdateHover(data, data.currentHit.object);
  Handle<SceneObject> hit = data.currentHit.object;

  // Focus follows the press: what is pressed is selected if it can be, and anything else loses focus.
  Handle<SceneObject> selectable = HandlerObject<ISelectHandler>(hit);
  if (selectable != _selected) SetSelected(selectable, &data);

  // Set before the handlers run, so that one may clear it to refuse the click.
  data.eligibleForClick = true;
  Handle<SceneObject> pressed =
      Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An object that hears clicks but not presses must still be remembered, or Release would have
  // nothing to compare with.
  if (!pressed) pressed = HandlerObject<IPointerClickHandler>(hit);
  data.pointerPress = pressed;
  data.pointerDrag = HandlerObject<IDragHandler>(hit);
  if (data.pointerDrag)
    Execute<IInitializePotentialDragHandler>(
        data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
  auto found = _pointers.find(pointerId);
  if (found == _pointers.end() || !found->second.down) {
    // MouseMove calls back here just when the button is down, so the two do not loop.
    if (pointerId == -1) MouseMove(position);
    return;
  }
  Pointer& pointer = found->second;
  PointerEvent& data = pointer.data;
  // Must come before the position is overwritten: from (10, 10) to (13, 10) gives (3, 0).
  data.delta = position - data.position;
  data.position = position;
  data.currentHit = TopHit(position);
  UpdateHover(data, data.currentHit.object);
  ProcessDrag(pointer);
}

void EventSystem::ProcessDrag(Pointer& pointer) {
  PointerEvent& data = pointer.data;
  if (!data.pointerDrag) return;
  // Measured straight from the press point, not along the path. With a threshold of 10, a press at
  // (100, 100) starts dragging at (106, 108), exactly 10 away; the same move then also sends
  // OnDrag, whose delta covers that last move alone.
  if (!data.dragging && Distance(data.position, data.pressPosition) >= dragThreshold) {
    Execute<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  if (!data.dragging) return;
  // Later moves come here with an empty pointerPress, for which Execute does nothing. When one
  // object takes both press and drag, the press is kept, and a release over it can still click.
  if (data.pointerPress != data.pointerDrag) {
    // A drag taken by another object (a list under a button): the press ends without a click.
    Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = {};
  }
  if (data.pointerDrag) Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
  auto found = _pointers.find(pointerId);
  if (found == _pointers.end() || !found->second.down) return;
  Pointer& pointer = found->second;
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  // Looked up afresh, so the click is judged by where the pointer lifts.
  pointer.data.currentHit = TopHit(position);
  Release(pointer);
  // Must come last, as it destroys the record `pointer` refers to. The mouse keeps its record for
  // hovering.
  if (pointerId >= 0) _pointers.erase(pointerId);
}

// Sends release, click and end of drag in that order, and clears the press and drag fields
// afterwards because the handlers still read them. `down` falls first, so a handler asking
// AnyPointerDown no longer counts this pointer.
void EventSystem::Release(Pointer& pointer) {
  PointerEvent& data = pointer.data;
  pointer.down = false;
  Handle<SceneObject> over = data.currentHit.object;
  if (data.pointerPress)
    Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  Handle<SceneObject> clickHandler = HandlerObject<IPointerClickHandler>(over);
  // Compares whole handler objects: press and lift may hit different children of one button. If a
  // child hears presses but just its parent hears clicks, the two differ and no click is sent.
  if (data.eligibleForClick && data.pointerPress && data.pointerPress == clickHandler) {
    ++data.clickCount;
    Execute<IPointerClickHandler>(data.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging && data.pointerDrag)
    Execute<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
  data.pointerPress = {};
  data.pointerDrag = {};
  data.eligibleForClick = false;
  // A finger that lifts leaves; the mouse stays where it is.
  UpdateHover(data, data.IsTouch() ? Handle<SceneObject>() : over);
}

void EventSystem::MouseMove(Vector2 position) {
  Pointer& pointer = _pointers[-1];
  if (pointer.down) {
    PointerMove(-1, position);
    return;
  }
  pointer.data.pointerId = -1;
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  pointer.data.currentHit = TopHit(position);
  UpdateHover(pointer.data, pointer.data.currentHit.object);
}

void EventSystem::Wheel(Vector2 position, Vector2 delta) {
  // A fresh event, so scrolling leaves the mouse's hover and press state alone.
  PointerEvent data{.pointerId = -1, .position = position, .scrollDelta = delta};
  data.currentHit = TopHit(position);
  Execute<IScrollHandler>(data.currentHit.object, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::KeyDown(const KeyEvent& key) {
  // Noted before the handlers run, since OnKey may move the focus.
  _keyTarget = _selected;
  if (_selected) Execute<IKeyHandler>(_selected, [&](IKeyHandler& h) { h.OnKey(key); });
  Prune(_keyListeners);
  for (auto listeners = _keyListeners; auto& listener : listeners) {
    if (listener.owner.IsTerminated()) continue;
    // A listener that throws is logged and the rest still hear the key.
    try {
      listener.value(key);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

void EventSystem::AddKeyListener(const Lifetime& owner, std::function<void(const KeyEvent&)> listener) {
  _keyListeners.push_back({owner, std::move(listener)});
}

void EventSystem::TextInput(const std::string& text) {
  if (_selected) Execute<ITextInputHandler>(_selected, [&](ITextInputHandler& h) { h.OnTextInput(text); });
}

void EventSystem::Composition(const std::string& text, int cursor) {
  if (_selected)
    Execute<ICompositionHandler>(_selected, [&](ICompositionHandler& h) { h.OnComposition(text, cursor); });
}

void EventSystem::SetSelected(const Handle<SceneObject>& object, const PointerEvent* cause) {
  if (object == _selected) return;
  Handle<SceneObject> previous = _selected;
  // Changed before OnDeselect, which may itself select something. If A's OnDeselect selects C
  // while B is being selected, the test below finds C and skips B's OnSelect.
  _selected = object;
  if (previous) Execute<IDeselectHandler>(previous, [&](IDeselectHandler& h) { h.OnDeselect(cause); });
  if (_selected == object && object) Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(cause); });
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
  auto found = _pointers.find(pointerId);
  return found != _pointers.end() && found->second.data.pointerEnter;
}

// Gives the object that was hit, without searching for a handler above it.
Handle<SceneObject> EventSystem::PointerOver(int pointerId) const {
  auto found = _pointers.find(pointerId);
  return found != _pointers.end() ? found->second.data.pointerEnter : Handle<SceneObject>();
}

bool EventSystem::AnyPointerDown() const {
  return std::any_of(_pointers.begin(), _pointers.end(), [](const auto& entry) { return entry.second.down; });
}

std::optional<Vector2> EventSystem::PointerPosition(int pointerId) const {
  auto found = _pointers.find(pointerId);
  // A lifted touch is forgotten, while the mouse keeps its last position.
  if (found == _pointers.end()) return std::nullopt;
  return found->second.data.position;
}

int EventSystem::TouchCount() const {
  int count = 0;
  // During Release a touch is still in the map with `down` false, so it is not counted.
  for (const auto& [id, pointer] : _pointers) count += id >= 0 && pointer.down ? 1 : 0;
  return count;
}

std::optional<Vector2> EventSystem::TouchPosition(int index) const {
  for (const auto& [id, pointer] : _pointers) {
    if (id < 0 || !pointer.down) continue;
    // For touches 0, 2 and 5, index 1 passes 0 and returns the position of 2. A negative or too
    // large index gives nothing.
    if (index-- == 0) return pointer.data.position;
  }
  return std::nullopt;
}

}  // namespace orbisk::engine
