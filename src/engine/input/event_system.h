// EventSystem: turns mouse, touch, wheel, key and text input into events on what is under the pointer, or on the
// selected object.
//
// Raw input comes from the platform feed or from tests (InputInjector) and is handled at once. Pointers are found
// by raycasters (the interface registers one over its canvases; others may add theirs), their hits sorted by
// drawing order, topmost first, and passed through the filters. A press goes to the nearest handler above the hit;
// moving further than the drag threshold starts a drag on the nearest drag handler, and when that is another object
// than the one pressed, the press is let go without a click. Release over the pressed object is a click.
//
// One per stage (Of). Everything here runs on the main thread.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/log.h"
#include "engine/input/clipboard.h"
#include "engine/input/pointer_event.h"
#include "engine/input/raycast_hit.h"
#include "engine/scene/component.h"

namespace orbisk::engine {

class Stage;
class SceneObject;
class Component;

// Asked by a raycaster before it looks at what draws at a layer and order, up to a depth: true when a hit found
// already is let through by the filters and sorts before anything there could, so that nothing there can be the
// topmost hit and the raycaster may leave it out. Only a search for the topmost hit says so.
using RaycastCovered = std::function<bool(int layer, int order, int depth)>;
using Raycaster = std::function<void(Vector2 screen, std::vector<RaycastHit>& hits, const RaycastCovered& covered)>;
// False drops a hit.
using RaycastFilter = std::function<bool(const RaycastHit& hit, Vector2 screen)>;

class EventSystem {
 public:
  static EventSystem& Of(Stage& stage);

  EventSystem();
  ~EventSystem();

  // In screen pixels.
  float dragThreshold = 10;
  // Off, only the first touch is taken: a finger that comes down while another is on the screen is ignored for as
  // long as it stays down (its moves and its lift too), as the platform's own switch does. The mouse is not touched.
  bool multiTouchEnabled = true;

  // ---- Raycasting.
  // `topLayer` is the highest layer of the hits it gives: raycasters are asked from the highest down, so that one
  // whose hits all lie below a hit found already may leave out its search.
  void AddRaycaster(const Lifetime& owner, Raycaster raycaster, int topLayer = std::numeric_limits<int>::max());
  void AddRaycastFilter(const Lifetime& owner, RaycastFilter filter);
  // Runs before every raycast: the interface brings its layout up to date there.
  void AddBeforeRaycast(const Lifetime& owner, std::function<void()> step);
  // Everything under a screen point, topmost first, filtered.
  std::vector<RaycastHit> RaycastAll(Vector2 screen);

  // ---- Raw input. Positions are screen points (pixels of the drawable, origin at the bottom left).
  void PointerDown(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  // The mouse moving with no button down: hover.
  void MouseMove(Vector2 position);
  void Wheel(Vector2 position, Vector2 delta);
  void KeyDown(const KeyEvent& key);
  // Hears every key press, wherever the focus is, after the selected object had it (the back key, say).
  void AddKeyListener(const Lifetime& owner, std::function<void(const KeyEvent&)> listener);
  // The object that was selected when the key now heard went down: the one that had the key first, also when it
  // gave up its focus on taking it (a line of text that Enter submits).
  Handle<SceneObject> KeyTarget() const { return _keyTarget; }
  void TextInput(const std::string& text);
  void Composition(const std::string& text, int cursor);

  // ---- Focus: the selected object takes keys and text.
  Handle<SceneObject> Selected() const { return _selected; }
  void SetSelected(const Handle<SceneObject>& object, const PointerEvent* cause = nullptr);
  bool IsPointerOverObject(int pointerId = -1) const;
  // What the pointer is over (the topmost hit with a handler), if anything.
  Handle<SceneObject> PointerOver(int pointerId = -1) const;
  // Whether any pointer is pressed (touch or mouse button).
  bool AnyPointerDown() const;
  // The last position of a pointer, if it was seen.
  std::optional<Vector2> PointerPosition(int pointerId = -1) const;
  // The touches (not the mouse) now on the screen, and the position of the index-th of them in id order.
  int TouchCount() const;
  std::optional<Vector2> TouchPosition(int index) const;

  IClipboard& Clipboard() { return *_clipboard; }
  void SetClipboard(std::unique_ptr<IClipboard> clipboard) { _clipboard = std::move(clipboard); }

  // ---- Sending events up the hierarchy. Returns the object that handled it, or empty.
  template <class I>
  static Handle<SceneObject> Execute(const Handle<SceneObject>& start, const std::function<void(I&)>& call);
  template <class I>
  static Handle<SceneObject> HandlerObject(const Handle<SceneObject>& start);

 private:
  struct Pointer {
    PointerEvent data;
    bool down = false;
  };
  // The first of RaycastAll's hits, found without looking at what lies below a hit that is sure to be on top.
  RaycastHit TopHit(Vector2 screen);
  std::vector<RaycastHit> Raycast(Vector2 screen, bool topOnly);
  bool Passes(const RaycastHit& hit, Vector2 screen) const;
  void UpdateHover(PointerEvent& data, const Handle<SceneObject>& target);
  void ProcessDrag(Pointer& pointer);
  void Release(Pointer& pointer);
  static std::vector<Handle<Component>> Live(SceneObject& object);
  // Active and enabled, or switched off but one that hears its events all the same (IHearsWhileDisabled).
  static bool Hears(const Component& component);

  template <class T>
  struct Owned {
    Lifetime owner;
    T value;
  };
  struct OwnedRaycaster : Owned<Raycaster> {
    int topLayer = 0;
  };
  // Highest top layer first; in the order added among equals.
  std::vector<OwnedRaycaster> _raycasters;
  std::vector<Owned<RaycastFilter>> _filters;
  std::vector<Owned<std::function<void()>>> _beforeRaycast;
  std::vector<Owned<std::function<void(const KeyEvent&)>>> _keyListeners;
  std::map<int, Pointer> _pointers;
  Handle<SceneObject> _selected;
  Handle<SceneObject> _keyTarget;
  std::unique_ptr<IClipboard> _clipboard;
};

template <class I>
Handle<SceneObject> EventSystem::HandlerObject(const Handle<SceneObject>& start) {
  for (Handle<SceneObject> at = start; at; at = at->Parent())
    for (const auto& component : Live(*at))
      if (HandleAs<I>(component)) return at;
  return {};
}

template <class I>
Handle<SceneObject> EventSystem::Execute(const Handle<SceneObject>& start, const std::function<void(I&)>& call) {
  Handle<SceneObject> target = HandlerObject<I>(start);
  if (!target) return {};
  for (const auto& component : Live(*target)) {
    if (!component || !Hears(*component)) continue;
    if (auto handler = HandleAs<I>(component)) {
      try {
        call(*handler);
      } catch (...) {
        Log::Exception(std::current_exception(), component.Get());
      }
    }
  }
  return target;
}

}  // namespace orbisk::engine
