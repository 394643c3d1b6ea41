// What a caller keeps of a tween: settings that chain, control and state. A default handle is empty; calls on an empty
// handle throw NullReferenceError, state queries on it read as killed.
#pragma once

#include <functional>
#include <memory>

#include "core/errors.h"
#include "core/lifetime.h"
#include "engine/motion/tween_node.h"
#include "engine/motion/value_tween.h"

namespace orbisk::engine {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenNode> node) : _node(std::move(node)) {}

  TweenHandle& SetEase(Ease ease);
  // The curve maps the time ratio (0 to 1) to the eased ratio, in place of the ease.
  TweenHandle& SetCurve(AnimationCurve curve);
  TweenHandle& SetDelay(float seconds);
  // `count` loops (TweenNode::kInfinite for ever); each yoyo loop plays backwards what the one before played.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // Real time: not slowed or paused by the time scale.
  TweenHandle& SetUnscaled(bool unscaled = true);
  // Ends the tween quietly when `lifetime` ends.
  TweenHandle& SetLink(const Lifetime& lifetime);

  // Callbacks run only while their owner lives.
  TweenHandle& OnStart(const Lifetime& owner, std::function<void()> action);
  TweenHandle& OnUpdate(const Lifetime& owner, std::function<void()> action);
  // After each loop, the last included.
  TweenHandle& OnStepComplete(const Lifetime& owner, std::function<void()> action);
  TweenHandle& OnComplete(const Lifetime& owner, std::function<void()> action);
  // When it is killed, also after completing; not when it ends quietly with its target or link.
  TweenHandle& OnKill(const Lifetime& owner, std::function<void()> action);

  // Replaces the start value of a running value tween, so that a yoyo comes back elsewhere; InvalidCastError for a
  // tween of another type or a sequence.
  template <class T>
  void ChangeStart(const T& from) const {
    auto* tween = dynamic_cast<ValueTween<T>*>(&Get());
    if (!tween) throw InvalidCastError("The tween does not animate a value of that type");
    tween->ChangeStart(from);
  }

  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;
  // Jumps to a time since the start, the delay included.
  void GoTo(float seconds) const;

  bool IsEmpty() const { return !_node; }
  // Not yet complete and not killed.
  bool IsActive() const;
  bool IsComplete() const;
  bool IsKilled() const;
  float Elapsed() const;
  float FullDuration() const;

  std::shared_ptr<TweenNode> Node() const { return _node; }

 private:
  TweenNode& Get() const;
  std::shared_ptr<TweenNode> _node;
};

}  // namespace orbisk::engine
