// GameAudio: the game's sound over the engine's audio system. It puts the AudioManager on an object of its own that
// outlives scene loads, gives it the player's audio settings (and each change of them), plugs in the music's
// triggers for each signed-in period, and plays the themes as the login shows and the states change: the war theme
// at the login, the city's in the city, the world's (or the war theme, while at war) on the maps. The themes'
// library plays looped, so each new theme fades in while the last fades out. The game's events sound too: a training
// that starts, a timer of the city that finishes, a march that leaves and one that comes to blows (the city's own
// building and upgrading sound from the city view; the kit's buttons, tabs, popups and toasts from their templates).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/audio/audio_manager.h"
#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"

namespace orbisk {

enum class GameState : std::int32_t;

class GameAudio {
 public:
  // The system and the clips outlive this.
  GameAudio(engine::AudioSystem& system, assets::AsyncAudioManager& clips);
  // Lets go of every streamed clip on the stage first: the clips' manager goes right after, and the sources with
  // their objects only at the end of the frame.
  ~GameAudio();
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // The music follows this period's marches, attacks and state switches until `period` ends.
  void FollowPeriod(const Lifetime& period);
  // The login screen has started.
  void LoginShown();
  // The themes of a state: the city's, the world's on the maps, none elsewhere.
  void StateShown(GameState state);

  assets::AudioManager* Manager() const { return _manager.Get(); }

 private:
  class Triggers;
  void FollowTimers(const Lifetime& period);
  void FollowMarches(const Lifetime& period);

  engine::Handle<assets::AudioManager> _manager;
  // What the period's timers and marches were, to tell what their changes are.
  std::unordered_map<std::string, TimerKind> _timerKinds;
  std::vector<std::pair<MarchId, std::int32_t>> _marchStates;
  LifetimeDefinition _own;
  std::unique_ptr<Triggers> _triggers;
};

}  // namespace orbisk
