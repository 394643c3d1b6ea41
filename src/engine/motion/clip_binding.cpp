/*
 * Turns a clip's tracks into changes on scene objects. The constructor groups tracks by path and
 * resolves each path to an object, Sample writes the values of one moment, and Pass joins
 * sampling, events and run counting for one step of time. Objects are held by handle and checked
 * at each use, since they can disappear between samples or during one.
 */
#include "engine/motion/clip_binding.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/motion/tintable.h"

namespace orbisk::engine {
namespace {

// Depth first: the whole subtree of one child is searched before its next sibling, so a deep match
// there beats a direct child further on.
Handle<SceneObject> FindByName(const SceneObject& object, const std::string& name) {
  for (const auto& child : object.Children()) {
    if (child->Name() == name) return child;
    if (auto found = FindByName(*child, name)) return found;
  }
  return {};
}

// Where each property lands: which component of which group.
struct Slot {
  enum Group { Position, Scale, Rotation, Tint, Active, Frame } group;
  int index;
};
// Indexed by the numeric value of a track's property, so the rows must keep the order of that
// enum.
constexpr Slot kSlots[] = {
    {Slot::Position, 0}, {Slot::Position, 1}, {Slot::Position, 2}, {Slot::Scale, 0},    {Slot::Scale, 1},
    {Slot::Scale, 2},    {Slot::Rotation, 0}, {Slot::Rotation, 1}, {Slot::Rotation, 2}, {Slot::Tint, 0},
    {Slot::Tint, 1},     {Slot::Tint, 2},     {Slot::Tint, 3},     {Slot::Active, 0},   {Slot::Frame, 0},
};

float& Axis(Vector3& v, int index) { return index == 0 ? v.x : index == 1 ? v.y : v.z; }
float& Channel(Color& c, int index) { return index == 0 ? c.r : index == 1 ? c.g : index == 2 ? c.b : c.a; }

}  // namespace

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, const Handle<SceneObject>& root)
    : _clip(std::move(clip)) {
  // Without a root the clip is still kept: nothing is posed, but length, events and runs work.
  if (!_clip || root.IsEmpty()) return;
  std::map<std::string, size_t> byPath;
  for (const auto& track : _clip->tracks) {
    // The next free index is stored only if the path is new. Paths a, b, a give two targets, the
    // first with two tracks.
    auto [at, added] = byPath.try_emplace(track.path, _targets.size());
    if (added) _targets.push_back({Resolve(root, track.path), {}});
    // The track pointers lead into the clip, which _clip keeps alive.
    _targets[at->second].tracks.push_back(&track);
  }
}

Handle<SceneObject> ClipBinding::Resolve(const Handle<SceneObject>& root, const std::string& path) {
  if (root.IsEmpty() || path.empty()) return root;
  if (auto found = root->FindChild(path)) return found;
  // A bare name may match at any depth, while a path with a slash has to match as written.
  if (path.find('/') == std::string::npos) return FindByName(*root, path);
  return {};
}

void ClipBinding::Sample(float time) const {
  for (const auto& target : _targets) {
    SceneObject* object = target.object.Get();
    if (!object) continue;
    Transform& transform = object->Transform();
    // Starting from the current values keeps unkeyed axes: keying only y to 5 turns position (1,
    // 2, 3) into (1, 5, 3).
    Vector3 position = transform.LocalPosition(), scale = transform.LocalScale(), rotation{};
    bool moved = false, scaled = false, turned = false;
    Color tint;
    bool tinted = false;
    Handle<ITintable> tintable;
    for (const ClipTrack* track : target.tracks) {
      float value = track->curve.Evaluate(time);
      Slot slot = kSlots[static_cast<size_t>(track->property)];
      switch (slot.group) {
        case Slot::Position:
          Axis(position, slot.index) = value;
          moved = true;
          break;
        case Slot::Scale:
          Axis(scale, slot.index) = value;
          scaled = true;
          break;
        case Slot::Rotation:
          Axis(rotation, slot.index) = value;
          turned = true;
          break;
        case Slot::Tint:
          if (!tinted) {
            tintable = object->GetComponent<ITintable>();
            // Without a tintable component the channel is skipped, and the object's other tracks
            // go on.
            if (!tintable) break;
            tint = tintable->Tint();
            tinted = true;
          }
          Channel(tint, slot.index) = value;
          break;
        case Slot::Active:
          // Set only on a real change, so repeated samples do not switch the object again.
          if (object->ActiveSelf() != (value > 0.5f)) object->SetActive(value > 0.5f);
          break;
        case Slot::Frame:
          // Rounded down, so a value of 2.9 still shows frame 2.
          if (auto frames = object->GetComponent<IFrameSwitch>()) frames->SetFrame(static_cast<int>(std::floor(value)));
          break;
      }
      if (!target.object) break;  // a handler of the active flag destroyed it
    }
    // The transform reference belongs to the object, so nothing may be written once that is gone.
    if (!target.object) continue;
    if (moved) transform.SetLocalPosition(position);
    if (scaled) transform.SetLocalScale(scale);
    if (turned) transform.SetLocalRotation(Quaternion::Euler(rotation));
    if (tinted && tintable) tintable->SetTint(tint);
  }
}

void ClipBinding::ForEachEvent(float from, float to, const std::function<void(const ClipEvent&)>& visit) const {
  if (!_clip) return;
  auto between = [&](float a, float b) {
    for (const auto& event : _clip->events)
      if (a < event.time && event.time <= b) visit(event);
  };
  if (to >= from) {
    between(from, to);
  } else {
    between(from, _clip->Length());
    // Starting at -1 takes in events at time 0, which the open start would leave out.
    between(-1, to);
  }
}

float ClipBinding::Length() const { return std::max(_clip ? _clip->Length() : 0.f, 1e-4f); }

int ClipBinding::Pass(float before, float after, const std::function<void(const ClipEvent&)>& visit) const {
  if (!_clip) return 0;
  float length = Length();
  bool loops = _clip->loop;
  auto local = [&](float t) { return loops ? std::fmod(t, length) : std::min(t, length); };
  // The pose is set first, so event handlers find the objects as they are at the end of the step.
  Sample(local(after));
  int runsBefore = static_cast<int>(std::floor(before / length));
  int runsAfter = static_cast<int>(std::floor(after / length));
  if (!loops) {
    // A clip that does not loop finishes once: for length 2, a step from 1.5 to 2.5 counts one run
    // and a step from 2.5 to 4.5 none.
    runsBefore = std::min(runsBefore, 1);
    runsAfter = std::min(runsAfter, 1);
  }
  if (after > before) {
    float from = before == 0 ? -1 : local(before), to = local(after);
    if (!loops && before >= length) {
      from = to;  // held at the end: nothing more to pass
    } else if (!loops && after >= length) {
      // Stops at the end of the clip, so events placed exactly there are still sent.
      to = length;
    } else if (runsAfter > runsBefore && to >= from) {
      // One or more whole runs in one step: their events once, as for one wrap.
      ForEachEvent(from, length, visit);
      from = -1;
    }
    // In a 2 second loop, 1.5 to 2.5 arrives here as 1.5 to 0.5 and ForEachEvent wraps it; 0.5 to
    // 3 has sent its first part above and sends the start up to 1 here.
    ForEachEvent(from, to, visit);
  }
  return std::max(0, runsAfter - runsBefore);
}

}  // namespace orbisk::engine
