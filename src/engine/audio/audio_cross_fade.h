// Hands the music over from one source to another: the new one starts at silence and rises to its volume while the
// old one falls to silence and stops. The system keeps the old one alive until it has stopped.
#pragma once

#include <memory>

namespace orbisk::engine {

class AudioSource;

// `from` may be null (nothing playing yet) or `to` itself, which then only moves to `volume`; a `to` that already
// plays is not restarted.
void CrossFade(const std::shared_ptr<AudioSource>& from, const std::shared_ptr<AudioSource>& to, float volume,
               double seconds);

}  // namespace orbisk::engine
