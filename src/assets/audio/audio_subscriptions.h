// What keeps the music in step with the war: until its lifetime ends, each change of the player's own marches or of
// the incoming attacks plays the world's theme on the kingdom's map (the war theme while at war) and the city's in
// the city, and nothing elsewhere. A theme that plays is not restarted, so the music changes only when the war state
// has.
#pragma once

#include "assets/audio/music_triggers.h"
#include "core/lifetime.h"

namespace orbisk::assets {

class AudioManager;

class AudioSubscriptions {
 public:
  // The manager and the triggers outlive the lifetime.
  AudioSubscriptions(const Lifetime& lifetime, AudioManager& manager, IMusicTriggers& triggers);

 private:
  void Follow();

  AudioManager& _manager;
  IMusicTriggers& _triggers;
};

}  // namespace orbisk::assets
