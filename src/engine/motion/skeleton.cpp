/*
 * Turns skeleton data into a tree of scene objects and poses that tree from keyframed clips.
 * SetData builds bones and slots in the data's order, so one index serves both lists, and the
 * lookups and the setup pose rely on that. Each frame's update goes to Advance, which passes the
 * time to the bound clip, fires its events and run ends, and starts the next queued entry once its
 * wait is over. Entries point into the data without owning it, so the tracks must be cleared
 * before the data is replaced.
 */
#include "engine/motion/skeleton.h"

#include <algorithm>

#include "core/errors.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

const AnimationClip* SkeletonData::FindAnimation(const std::string& name) const {
  auto it = std::find_if(animations.begin(), animations.end(),
                         [&name](const std::shared_ptr<const AnimationClip>& a) { return a && a->name == name; });
  return it == animations.end() ? nullptr : it->get();
}

const SlotAttachment* SkeletonSlot::Attachment() const {
  if (_index < 0 || static_cast<size_t>(_index) >= _attachments.size()) return nullptr;
  return &_attachments[static_cast<size_t>(_index)];
}

Skeleton::Skeleton() : _events(Lifetimes::Define(Lifetime::Eternal(), "Skeleton")) { JoinRoster(Roster::Skeletons); }

Skeleton::~Skeleton() { _events.Terminate(); }

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
  ClearTracks();
  for (auto& bone : _bones) {
    // Out of the tree at once, so that the new bones alone answer to their names.
    if (bone && bone->Parent() == ObjectHandle()) {
      bone->SetParent({});
      bone->Destroy();
    }
  }
  _bones.clear();
  _slots.clear();
  _data = std::move(data);
  if (!_data) return;
  for (const auto& bone : _data->bones) {
    // Bone searches only the objects built so far, so a child listed before its parent finds
    // nothing and throws.
    Handle<SceneObject> parent = bone.parent.empty() ? ObjectHandle() : Bone(bone.parent);
    if (!parent) throw ArgumentError("The bone '" + bone.name + "' comes before its parent '" + bone.parent + "'");
    _bones.push_back(SceneObject::Create(bone.name, parent));
  }
  for (const auto& slot : _data->slots) {
    Handle<SceneObject> bone = Bone(slot.bone);
    if (!bone) throw ArgumentError("The slot '" + slot.name + "' names no bone '" + slot.bone + "'");
    _slots.push_back(SceneObject::Create(slot.name, bone)->AddComponent<SkeletonSlot>(slot));
  }
  SetToSetupPose();
}

Handle<SceneObject> Skeleton::Bone(const std::string& name) const {
  if (!_data) return {};
  // Counts over the built objects, not the data: while SetData is still building, the data's list
  // is the longer one.
  for (size_t i = 0; i < _bones.size(); ++i)
    if (_data->bones[i].name == name) return _bones[i];
  return {};
}

Handle<SkeletonSlot> Skeleton::Slot(const std::string& name) const {
  if (!_data) return {};
  for (size_t i = 0; i < _slots.size(); ++i)
    if (_data->slots[i].name == name) return _slots[i];
  return {};
}

void Skeleton::SetToSetupPose() {
  if (!_data) return;
  for (size_t i = 0; i < _bones.size(); ++i) {
    SceneObject* bone = _bones[i].Get();
    if (!bone) continue;
    const BoneData& setup = _data->bones[i];
    bone->Transform().SetLocalPosition(setup.position);
    bone->Transform().SetLocalRotation(Quaternion::Euler(setup.rotation));
    bone->Transform().SetLocalScale(setup.scale);
  }
  for (size_t i = 0; i < _slots.size(); ++i)
    if (_slots[i]) _slots[i]->SetFrame(_data->slots[i].attachment);
}

void Skeleton::SetAnimation(const std::string& name, bool loop) {
  const AnimationClip* clip = _data ? _data->FindAnimation(name) : nullptr;
  // Thrown before anything is dropped, so an unknown name leaves the current animation and its
  // queue as they were.
  if (!clip) throw KeyNotFoundError("The skeleton has no animation '" + name + "'");
  _queue.clear();
  Start({clip, loop, 0});
}

void Skeleton::AddAnimation(const std::string& name, bool loop, float delay) {
  const AnimationClip* clip = _data ? _data->FindAnimation(name) : nullptr;
  if (!clip) throw KeyNotFoundError("The skeleton has no animation '" + name + "'");
  _queue.push_back({clip, loop, std::max(0.f, delay)});
  // With nothing playing there is no end to wait for, so the first entry counts its delay from
  // now; without a delay, Advance(0) starts it within this call.
  if (!_current && _queue.size() == 1) {
    _ended = true;
    _wait = _queue.front().delay;
    if (_wait <= 0) Advance(0);
  }
}

void Skeleton::ClearTracks() {
  _current.reset();
  _queue.clear();
  _binding = {};
  _ended = false;
}

std::string Skeleton::CurrentAnimation() const { return _current ? _current->clip->name : std::string(); }

void Skeleton::Start(const Entry& entry) {
  // Bones and slots that the new clip does not key would otherwise keep the last clip's pose.
  SetToSetupPose();
  _current = entry;
  _time = 0;
  _ended = false;
  // A copy that loops as this entry asks, whatever the data's clip says.
  auto clip = std::make_shared<AnimationClip>(*entry.clip);
  clip->loop = entry.loop;
  _binding = ClipBinding(std::move(clip), ObjectHandle());
  _binding.Sample(0);
}

void Skeleton::Advance(float seconds) {
  float step = std::max(0.f, seconds * _timeScale);
  bool justEnded = false;
  if (_current && step > 0) {
    float before = _time;
    _time += step;
    // Copied, since a handler may start or clear an animation and so change _current while the
    // loop below still fires.
    std::string name = _current->clip->name;
    int runs = _binding.Pass(before, _time, [this](const ClipEvent& e) { _clipEvents.Fire(e); });
    for (int run = 0; run < runs; ++run) _complete.Fire(name);
    // Tested after the handlers ran, so an animation queued on completion counts too. A looping
    // clip plays on during the wait, and _ended keeps its further runs from starting the wait
    // again.
    if (runs > 0 && !_ended && !_queue.empty()) {
      _ended = justEnded = true;
      _wait = _queue.front().delay;
    }
  }
  if (!_ended || _queue.empty()) return;
  // The step in which the run ended does not count towards the wait. With a delay of 0.5 and steps
  // of 0.2 the wait goes 0.5, 0.3, 0.1, -0.1, so the next animation starts on the third step after
  // the end.
  if (!justEnded) _wait -= step;
  if (_wait <= 1e-6f) {
    // Copied before the pop, which destroys the queue's own entry.
    Entry next = _queue.front();
    _queue.pop_front();
    Start(next);
  }
}

void Skeleton::OnUpdate() { Advance(Stage().Clock().DeltaTime()); }

void Skeleton::OnDestroyed() { _events.Terminate(); }

void Skeleton::SubscribeComplete(const Lifetime& owner, std::function<void(const std::string&)> handler) {
  _complete.Subscribe(owner, std::move(handler));
}
void Skeleton::SubscribeEvent(const Lifetime& owner, std::function<void(const ClipEvent&)> handler) {
  _clipEvents.Subscribe(owner, std::move(handler));
}

void Skeleton::Draw(SpriteBatcher& batcher, const Camera& camera) const {
  batcher.SetCamera(camera);
  for (const auto& slot : _slots) {
    SkeletonSlot* shown = slot.Get();
    if (!shown || !shown->Object().ActiveInHierarchy()) continue;
    const SlotAttachment* attachment = shown->Attachment();
    if (!attachment || !attachment->sprite.Valid()) continue;
    const engine::Transform& space = shown->Object().Transform();
    // The pivot falls on the slot's origin: a 2 by 1 attachment with pivot (0.5, 0) spans x from
    // -1 to 1 and y from 0 to 1.
    float x0 = -attachment->pivot.x * attachment->size.x, y0 = -attachment->pivot.y * attachment->size.y;
    float x1 = x0 + attachment->size.x, y1 = y0 + attachment->size.y;
    std::array<Vector3, 4> corners{space.TransformPoint({x0, y0, 0}), space.TransformPoint({x1, y0, 0}),
                                   space.TransformPoint({x1, y1, 0}), space.TransformPoint({x0, y1, 0})};
    batcher.DrawQuad(attachment->sprite, corners, DrawStyle{.tint = shown->Tint()});
  }
}

}  // namespace orbisk::engine
