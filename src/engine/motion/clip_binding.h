// The keyframe player: a clip bound to the objects of one subtree. Binding resolves every path once; sampling sets
// the keyed properties at a time, and events are found between two times. Objects that are missing or destroyed are
// skipped. Properties a clip does not key keep their values, except rotation, whose unkeyed axes are 0 once any axis
// of an object is keyed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/animation_clip.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine {

class ClipBinding {
 public:
  ClipBinding() = default;
  ClipBinding(std::shared_ptr<const AnimationClip> clip, const Handle<SceneObject>& root);

  const std::shared_ptr<const AnimationClip>& Clip() const { return _clip; }
  bool Empty() const { return !_clip; }
  // Sets every keyed property at `time` (seconds into the clip, already wrapped or clamped by the caller).
  void Sample(float time) const;
  // The events with from < time <= to; a looping clip passes its end and starts again when to < from.
  void ForEachEvent(float from, float to, const std::function<void(const ClipEvent&)>& visit) const;
  // Plays from `before` to `after` seconds since the start (after >= before): samples at `after` (wrapped when the
  // clip loops, else held at its end), visits the events passed (those at 0 too when `before` is 0) and returns the
  // runs of the clip completed on the way (at most one for a clip that does not loop).
  int Pass(float before, float after, const std::function<void(const ClipEvent&)>& visit) const;
  // The clip's length, never below a tenth of a millisecond.
  float Length() const;
  // The descendant of `root` at a clip path.
  static Handle<SceneObject> Resolve(const Handle<SceneObject>& root, const std::string& path);

 private:
  struct Target {
    Handle<SceneObject> object;
    std::vector<const ClipTrack*> tracks;
  };
  std::shared_ptr<const AnimationClip> _clip;
  std::vector<Target> _targets;
};

}  // namespace orbisk::engine
