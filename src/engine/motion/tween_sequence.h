// A tween made of tweens, intervals and callbacks on one timeline. Append puts a part after everything so far, Join
// beside the last appended part, Insert at a time. The sequence is itself a tween: delay, loops and yoyo apply to the
// whole, and its parts are driven by it alone. Parts need a finite length (ArgumentError for endless loops).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/tween_node.h"

namespace orbisk::engine {

class TweenSequence final : public TweenNode {
 public:
  TweenSequence() { ease = Ease::Linear; }

  void Append(std::shared_ptr<TweenNode> part);
  void Join(std::shared_ptr<TweenNode> part);
  void Insert(float time, std::shared_ptr<TweenNode> part);
  void AppendInterval(float seconds);
  // A callback at the current end; it runs when the timeline passes its time, either way.
  void AppendCallback(const Lifetime& owner, std::function<void()> action);
  void InsertCallback(float time, const Lifetime& owner, std::function<void()> action);

  bool KillTarget(const Handle<Tracked>& target, bool complete) override;
  // A sequence of callbacks alone (a delayed call) changes nothing until its next callback or its end.
  std::optional<float> SecondsToChange() const override;

 protected:
  void Render(float loopTime, bool reversed) override;

 private:
  struct Part {
    float start;
    std::shared_ptr<TweenNode> node;
  };
  struct Mark {
    float time;
    Callback callback;
  };
  void Place(float start, std::shared_ptr<TweenNode> part);

  std::vector<Part> _parts;
  std::vector<Mark> _marks;
  float _lastStart = 0;
  float _position = -1;  // the last time shown; before the start at first
};

}  // namespace orbisk::engine
