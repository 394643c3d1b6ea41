/*
 * Turns each change of marches into a request for the current scene's theme, leaving the choice
 * between war and world to the manager.
 */
#include "assets/audio/audio_subscriptions.h"

#include "assets/audio/audio_manager.h"

namespace orbisk::assets {

AudioSubscriptions::AudioSubscriptions(const Lifetime& lifetime, AudioManager& manager, IMusicTriggers& triggers)
    : _manager(manager), _triggers(triggers) {
  // The handler keeps this object's address, so the object must stay in place until the lifetime
  // ends.
  triggers.SubscribeOnMarchesChanged(lifetime, [this] { Follow(); });
}

void AudioSubscriptions::Follow() {
  switch (_triggers.CurrentScene()) {
    case MusicScene::Kingdom: _manager.PlayWorldTheme(); break;
    case MusicScene::City: _manager.PlayCityTheme(); break;
    case MusicScene::Other: break;
  }
}

}  // namespace orbisk::assets
