// What the music follows, supplied from above: the game's state and the war state of the map, with the events
// that may change them. The application plugs one in for each game (AudioManager::SetMusicTriggers), so that after a
// restart the music follows the new game's map.
#pragma once

#include <functional>

#include "core/lifetime.h"

namespace orbisk::assets {

enum class MusicScene { Other, City, Kingdom };

class IMusicTriggers {
 public:
  virtual ~IMusicTriggers() = default;
  virtual MusicScene CurrentScene() const = 0;
  virtual bool IsInWarState() const = 0;
  // The player's own marches or the incoming attacks changed.
  virtual void SubscribeOnMarchesChanged(const Lifetime& lifetime, std::function<void()> handler) = 0;
};

}  // namespace orbisk::assets
