/*
 * Plays tweens and callbacks on one timeline while being a tween itself. The building calls place
 * parts and marks and stretch the duration to cover them, with _lastStart remembering where the
 * latest part or interval began, for Join. When the sequence is advanced, the base class works out
 * the loop time and calls Render, which eases it into a timeline position, moves the parts there
 * and runs the marks crossed since the position last shown.
 */
#include "engine/motion/tween_sequence.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"

namespace orbisk::engine {

void TweenSequence::Place(float start, std::shared_ptr<TweenNode> part) {
  if (!part) throw ArgumentNullError("part");
  if (part.get() == this || part->_inSequence) throw InvalidOperationError("The tween is already part of a sequence");
  if (!std::isfinite(part->FullDuration())) throw ArgumentError("A part of a sequence needs a finite length", "part");
  part->_inSequence = true;
  _lastStart = start;
  // Measured once, so a part's delay, duration and loops need to be set before it is added. A part
  // at 1 s with a 0.5 s delay and two loops of 1 s ends at 3.5 s.
  duration = std::max(duration, start + part->FullDuration());
  _parts.push_back({start, std::move(part)});
}

void TweenSequence::Append(std::shared_ptr<TweenNode> part) { Place(duration, std::move(part)); }

void TweenSequence::Join(std::shared_ptr<TweenNode> part) { Place(_lastStart, std::move(part)); }

void TweenSequence::Insert(float time, std::shared_ptr<TweenNode> part) { Place(std::max(0.f, time), std::move(part)); }

void TweenSequence::AppendInterval(float seconds) {
  _lastStart = duration;
  duration += std::max(0.f, seconds);
}

void TweenSequence::AppendCallback(const Lifetime& owner, std::function<void()> action) {
  InsertCallback(duration, owner, std::move(action));
}

void TweenSequence::InsertCallback(float time, const Lifetime& owner, std::function<void()> action) {
  _marks.push_back({std::max(0.f, time), {owner, std::move(action)}});
  // _lastStart stays as it is, so a Join after a callback still starts with the part or interval
  // before it.
  duration = std::max(duration, time);
}

bool TweenSequence::KillTarget(const Handle<Tracked>& target, bool complete) {
  if (TweenNode::KillTarget(target, complete)) return true;
  // The sequence itself runs on; Render passes over the killed parts.
  for (auto& part : _parts) part.node->KillTarget(target, complete);
  return false;
}

std::optional<float> TweenSequence::SecondsToChange() const {
  std::optional<float> base = TweenNode::SecondsToChange();
  // Only a single linear pass over marks alone can be predicted, since there loop time equals
  // timeline position. With a duration of 3, marks at 1 and 2.5 and 1.2 s played, the next change
  // is 1.3 s away.
  if (!base || *base > 0 || !_parts.empty() || loops != 1 || ease != Ease::Linear || curve) return base;
  const float active = Elapsed() - delay;
  float next = duration - active;
  for (const Mark& mark : _marks) {
    if (mark.time > active) next = std::min(next, mark.time - active);
  }
  return std::max(0.0f, next);
}

void TweenSequence::Render(float loopTime, bool reversed) {
  float time = duration > 0 ? Eased(loopTime, reversed) * duration : 0;
  float previous = _position;
  _position = time;
  // Parts are shown in timeline order going forwards and in reverse going backwards, so that where two parts move
  // one value the one later on the timeline wins. A part not reached yet is left alone.
  auto show = [](Part& part, float at) {
    float local = at - part.start;
    // A part already started is not skipped when the time falls before its start: it is held at
    // its own time 0.
    if (part.node->IsKilled() || (local < 0 && !part.node->IsStarted())) return;
    part.node->GoTo(std::max(local, 0.f));
  };
  if (time < previous && !reversed && loopType == LoopType::Restart) {
    // A new loop: back to the start without passing the callbacks, then forwards.
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) show(*it, 0);
    // Lies below every mark time, as those are clamped to 0 or more, so a mark at 0 fires again in
    // the new loop: at time 0.1, -1 < 0 <= 0.1 holds.
    previous = -1;
  }
  bool forward = time >= previous;
  if (forward)
    for (auto& part : _parts) show(part, time);
  else
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) show(*it, time);
  // The index and the fresh size check allow a callback to add marks, and one that kills the
  // sequence stops the rest. Marks run in the order they were added, not by time.
  for (size_t i = 0; i < _marks.size() && !IsKilled(); ++i) {
    float at = _marks[i].time;
    // The position left is excluded and the one reached included, so a mark on a frame boundary
    // fires once: going from 1 to 2 and then to 3, a mark at 2 fires in the first step only.
    bool passed = forward ? (previous < at && at <= time) : (time <= at && at < previous);
    if (!passed) continue;
    Run(_marks[i].callback);
  }
}

}  // namespace orbisk::engine
