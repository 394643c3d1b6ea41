// What the binders share beyond the binding core: finding the element a binder drives, and colour settings that a
// template writes as text.
//
// A binder whose element reference is empty drives the element of that kind on its own object, else the one on its
// parent: a binder written as a child element of what it drives (<Text><TextBinder member="Title"/></Text>) finds it
// without an id.
#pragma once

#include <string>

#include "core/errors.h"
#include "engine/members/members.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace orbisk {

template <class T>
engine::Handle<T> OwnElement(const engine::Component& binder, const engine::Handle<T>& set) {
  if (set) return set;
  if (auto own = binder.GetComponent<T>()) return own;
  if (auto parent = binder.Object().Parent()) return parent->template GetComponent<T>();
  return {};
}

// A colour member of a binder, read and written in the templates' colour text ("#rrggbbaa", names).
template <class B>
void ColorSetting(engine::Members<B>& members, std::string name, engine::Color B::*field) {
  members.Property(
      std::move(name), [field](const B& self) { return engine::ui::ColorText(self.*field); },
      [field](B& self, const std::string& text) { self.*field = engine::ui::ParseColor(text); });
}

// The element a bind writes into; NullReferenceError (logged by the guarded bind) when there is none.
template <class T, class B>
T& Driven(const engine::Handle<T>& element, const B& binder) {
  if (!element) throw NullReferenceError(binder.ToString() + " has no element to drive");
  return *element;
}

// The getter found at creation; InvalidOperationError (logged by the guarded bind) when there was none.
template <class F, class B>
const F& Found(const F& get, const B& binder) {
  if (!get) throw InvalidOperationError(binder.ToString() + " has no getter");
  return get;
}

// Holds a guard flag up for a scope: a two-way binder's way of telling its own changes from the player's.
class GuardFlag {
 public:
  explicit GuardFlag(bool& flag) : _flag(flag) { _flag = true; }
  ~GuardFlag() { _flag = false; }
  GuardFlag(const GuardFlag&) = delete;
  GuardFlag& operator=(const GuardFlag&) = delete;

 private:
  bool& _flag;
};

// The bound boolean after the optional inversion.
inline bool Inverted(bool value, bool revert) { return revert ? !value : value; }

}  // namespace orbisk
