// A tween of one value through a getter and a setter: the start is read when the delay has passed (or given), the
// end is given, or added to the start when relative.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/motion/interpolate.h"
#include "engine/motion/tween_node.h"

namespace orbisk::engine {

template <class T>
class ValueTween final : public TweenNode {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter getter, Setter setter, T to) : _getter(std::move(getter)), _setter(std::move(setter)), _to(to) {}

  void SetFrom(T from) { _from = from; }
  void SetRelative(bool relative) { _relative = relative; }
  T From() const { return _from.value_or(T{}); }
  T To() const { return _relative && _from ? Offset(*_from, _to) : _to; }
  // Replaces the start value, also of a running tween (a yoyo that should come back elsewhere).
  void ChangeStart(T from) { _from = from; }

 protected:
  void Begin() override {
    if (!_from && _getter) _from = _getter();
  }
  void Render(float loopTime, bool reversed) override {
    if (target && target->IsEmpty()) return;
    _setter(Interpolate(From(), To(), Eased(loopTime, reversed)));
  }

 private:
  Getter _getter;
  Setter _setter;
  std::optional<T> _from;
  T _to;
  bool _relative = false;
};

}  // namespace orbisk::engine
