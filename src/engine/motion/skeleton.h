// Skeleton: bones as a hierarchy of scene objects under the skeleton's own, slots on bones that show one of their
// attachments (sprites), and animations that key the bones (by name) and the slots' attachment index, played by the
// same keyframe player as the animator. One track: an animation plays, and others wait in a queue behind it.
//
// Drawing puts each slot's attachment, in slot order, as a quad in its bone's space: the XY plane, the picture's
// pivot at the bone's origin.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/clip_binding.h"
#include "engine/motion/tintable.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace orbisk::engine {

class Camera;
class SpriteBatcher;

struct BoneData {
  std::string name;
  std::string parent;  // empty for a root bone
  Vector3 position;
  Vector3 rotation;  // degrees, as Quaternion::Euler takes them
  Vector3 scale{1, 1, 1};
};

struct SlotAttachment {
  std::string name;
  Sprite sprite;
  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};
};

struct SlotData {
  std::string name;
  std::string bone;
  std::vector<SlotAttachment> attachments;
  int attachment = 0;  // shown in the setup pose; -1 for none
};

struct SkeletonData {
  std::vector<BoneData> bones;  // parents before their children
  std::vector<SlotData> slots;  // in drawing order
  std::vector<std::shared_ptr<const AnimationClip>> animations;
  Vector2 size;  // the extent of the setup pose, for layout

  const AnimationClip* FindAnimation(const std::string& name) const;
};

// A slot's object carries one; animations switch its attachment through IFrameSwitch.
class SkeletonSlot final : public Component, public IFrameSwitch, public ITintable {
 public:
  SkeletonSlot() = default;
  explicit SkeletonSlot(const SlotData& data) : _attachments(data.attachments), _index(data.attachment) {}
  void SetFrame(int index) override { _index = index; }
  int Frame() const { return _index; }
  // The attachment shown, or none.
  const SlotAttachment* Attachment() const;
  Color Tint() const override { return _tint; }
  void SetTint(Color color) override { _tint = color; }

 private:
  std::vector<SlotAttachment> _attachments;
  int _index = 0;
  Color _tint = Color::White();
};

class Skeleton : public Component {
 public:
  Skeleton();
  ~Skeleton() override;

  // Builds the bones and slots under the object, replacing those of earlier data, in the setup pose.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
  // The bone's object by name, or empty.
  Handle<SceneObject> Bone(const std::string& name) const;
  Handle<SkeletonSlot> Slot(const std::string& name) const;
  void SetToSetupPose();

  // Plays an animation at once, dropping the queue (KeyNotFoundError for an unknown name).
  void SetAnimation(const std::string& name, bool loop);
  // Queues an animation to start `delay` seconds after the one before it ends (a looping one: after its current run).
  void AddAnimation(const std::string& name, bool loop, float delay = 0);
  // Stops playing and drops the queue; the pose stays.
  void ClearTracks();
  // Empty when nothing plays.
  std::string CurrentAnimation() const;
  float Time() const { return _time; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale; }
  // One step by hand (the frame loop calls it with the frame's game time).
  void Advance(float seconds);

  // A run of an animation ended (every run of a looping one).
  void SubscribeComplete(const Lifetime& owner, std::function<void(const std::string&)> handler);
  void SubscribeEvent(const Lifetime& owner, std::function<void(const ClipEvent&)> handler);

  void Draw(SpriteBatcher& batcher, const Camera& camera) const;
  // Where the world draw pass sorts it among world sprites (their layer and order; then its position's height on
  // the screen).
  int layer = 0;
  int order = 0;

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  struct Entry {
    const AnimationClip* clip;
    bool loop;
    float delay;
  };
  void Start(const Entry& entry);

  LifetimeDefinition _events;
  Signal<std::string> _complete{_events.Lifetime()};
  Signal<ClipEvent> _clipEvents{_events.Lifetime()};

  std::shared_ptr<const SkeletonData> _data;
  std::vector<Handle<SceneObject>> _bones;
  std::vector<Handle<SkeletonSlot>> _slots;
  std::optional<Entry> _current;
  std::deque<Entry> _queue;
  ClipBinding _binding;
  float _time = 0;
  float _wait = 0;  // the queue's next entry starts when this runs out after the current one ended
  bool _ended = false;
  float _timeScale = 1;
};

}  // namespace orbisk::engine
