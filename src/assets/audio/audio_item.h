// Components that play an item reference on the object's events. They reach the game's audio manager through
// the stage; without one they play nothing and say so. AutoStartAudioItem plays when created; EventAudioItem on
// each event named in its flags; ButtonAudioItem when its button is pressed (or clicked) at a pitch of its own;
// AnimEventAudioItem on animation events that name an operation and a clip entry.
#pragma once

#include <string>
#include <vector>

#include "assets/audio/audio_item_prop.h"
#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/motion/animator.h"
#include "engine/scene/component.h"

namespace orbisk::assets {

class AudioItem : public engine::Component {
 public:
  static void Describe(engine::Members<AudioItem>& members);

  AudioItemProp clip;

  engine::Handle<AsyncAudioSource> Play();

 protected:
  // The stage's audio manager, or null (logged).
  AudioManager* Manager();
};

class AutoStartAudioItem final : public AudioItem {
 public:
  static void Describe(engine::Members<AutoStartAudioItem>& members);

 protected:
  void OnCreated() override { Play(); }
};

enum class AudioItemEvent : int { None = 0, Created = 1, Enabled = 2, Disabled = 4, Destroyed = 8 };
ORBISK_ENUM_NAMES(AudioItemEvent, None, Created, Enabled, Disabled, Destroyed)

class EventAudioItem final : public AudioItem {
 public:
  static void Describe(engine::Members<EventAudioItem>& members);

  // A set of AudioItemEvent flags.
  int events = int(AudioItemEvent::Enabled);

 protected:
  void OnCreated() override { On(AudioItemEvent::Created); }
  void OnEnabled() override { On(AudioItemEvent::Enabled); }
  void OnDisabled() override { On(AudioItemEvent::Disabled); }
  void OnDestroyed() override { On(AudioItemEvent::Destroyed); }

 private:
  void On(AudioItemEvent event);
};

class ButtonAudioItem final : public AudioItem, public engine::IPointerDownHandler {
 public:
  static void Describe(engine::Members<ButtonAudioItem>& members);

  // On pointer down; otherwise on the button's click.
  bool playOnPress = true;
  float pitch = 1.0f;

  void OnPointerDown(engine::PointerEvent& event) override;

 protected:
  void OnCreated() override;

 private:
  void Sound();
};

class AnimEventAudioItem final : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  struct ClipByName {
    std::string Name;
    AudioItemProp Clip;
  };
  std::vector<ClipByName> clips;

  void PlayOneShot(const std::string& name);
  void PlaySong(const std::string& name);
  // Plays the entry and makes the started source loop.
  void PlayLooped(const std::string& name);
  void StopSong(const std::string& name);

  // An event named after one of the four operations, with the entry's name as its argument.
  void OnAnimationEvent(const engine::ClipEvent& event) override;

 private:
  const AudioItemProp* Find(const std::string& name) const;
  AudioManager* Manager();
};

}  // namespace orbisk::assets
