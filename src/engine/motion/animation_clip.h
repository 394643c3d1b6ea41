// A clip: keyed properties of the objects of a subtree, addressed by path from the animated root ("" is the root,
// "Body/Arm" a descendant; a bare name also finds a descendant of that name anywhere below), and named events at
// times. Animators and skeletons play clips through one keyframe player (ClipBinding).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "engine/motion/animation_curve.h"

namespace orbisk::engine {

// Rotation is in degrees about each local axis, composed as Quaternion::Euler does. Colour goes through ITintable,
// the frame through IFrameSwitch (the index is the value rounded down); Active is on above one half.
enum class ClipProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  RotationX,
  RotationY,
  RotationZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Active,
  Frame,
};
ORBISK_ENUM_NAMES(ClipProperty, PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, RotationX, RotationY,
                  RotationZ, ColorR, ColorG, ColorB, ColorA, Active, Frame)

struct ClipTrack {
  std::string path;
  ClipProperty property = ClipProperty::PositionX;
  AnimationCurve curve;
};

struct ClipEvent {
  float time = 0;
  std::string name;
  std::string argument;
};

struct AnimationClip {
  std::string name;
  // Seconds; 0 means up to the last key or event.
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;

  float Length() const;
  // A track of steps: each key holds its value until the next.
  static AnimationCurve Steps(const std::vector<std::pair<float, float>>& keys);
};

}  // namespace orbisk::engine
