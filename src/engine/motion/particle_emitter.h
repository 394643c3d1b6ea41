// ParticleEmitter: a small effect of sprites born at the emitter's world position (or anywhere in a box around it),
// flying off in a cone, pulled by gravity, sized and coloured over their life, and drawn as billboards facing the
// camera. A template writes one with its settings as attributes and its picture by name.
//
// Playing runs cycles of `duration` seconds: a steady rate and bursts at times within the cycle; a looping emitter
// starts the next cycle at once, another stops emitting at the end of its first. Stopping ends emission and lets the
// living particles finish, or clears them too. Particles live in a pool of `maxParticles` slots: when it is full,
// new ones are not born. Randomness is injected (a system-seeded source by default).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/random.h"
#include "engine/motion/animation_curve.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace orbisk::engine {

template <class T>
class Members;

class Camera;
class SpriteBatcher;

struct ParticleBurst {
  float time = 0;  // seconds into a cycle
  int count = 1;
};

struct ParticleSettings {
  float duration = 1;
  bool looping = true;
  float rate = 10;  // particles a second
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1, lifetimeMax = 1;
  float speedMin = 1, speedMax = 1;
  Vector3 direction{0, 1, 0};
  Vector3 box{};      // the size of the box centred on the emitter where particles are born; none births at its centre
  float spread = 30;  // degrees from the direction to the cone's edge
  Vector3 gravity{};  // world units a second squared
  float startSize = 1;
  AnimationCurve sizeOverLife;  // a factor over the life (0 to 1); none keeps the start size
  Color startColor = Color::White(), endColor = Color::White();
  bool additive = false;
  int maxParticles = 100;
  bool unscaled = false;
  bool playOnEnable = true;
  Sprite sprite;
};

struct Particle {
  Vector3 position, velocity;
  float age = 0, lifetime = 1;
  bool alive = false;
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() : ParticleEmitter(ParticleSettings{}) {}
  explicit ParticleEmitter(ParticleSettings settings, std::shared_ptr<IRandom> random = nullptr);
  static void Describe(Members<ParticleEmitter>& members);

  const ParticleSettings& Settings() const { return _settings; }
  // Takes effect for particles born from now; a smaller pool drops the particles past its end.
  void SetSettings(ParticleSettings settings);
  void SetRandom(std::shared_ptr<IRandom> random);
  // The particles' picture by name, looked up among the world's pictures when drawn (the settings' own sprite
  // is then not used); an empty name goes back to the settings' sprite.
  const std::string& SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string name);

  // Starts a cycle from its beginning; particles already alive go on.
  void Play();
  void Stop(bool clear = false);
  void Clear();
  bool IsEmitting() const { return _emitting; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return _emitting || _count > 0; }
  size_t ParticleCount() const { return _count; }
  // Particles alive, or still to be born in this play: what it draws changes from frame to frame. Drawing one that
  // moves asks the stage for the next frame.
  bool IsMoving() const;
  // The pool, dead slots included.
  const std::vector<Particle>& Pool() const { return _pool; }
  // One step by hand (the frame loop calls it with the frame's time).
  void Simulate(float seconds);

  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;
  void Draw(SpriteBatcher& batcher, const Camera& camera);
  // Where the world draw pass sorts it among world sprites (their layer and order; then its position's height on
  // the screen).
  int layer = 0;
  int order = 0;

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void Emit(int count);
  const Sprite* Picture();

  ParticleSettings _settings;
  std::shared_ptr<IRandom> _random;
  std::vector<Particle> _pool;
  size_t _count = 0;
  bool _emitting = false;
  float _cycleTime = 0;
  float _carry = 0;  // the part of a particle the rate has owed since the last birth
  std::string _spriteName;
  std::optional<Sprite> _named;
  uint64_t _resolvedFor = 0;  // the world's generation of pictures the name was looked up in
};

}  // namespace orbisk::engine
