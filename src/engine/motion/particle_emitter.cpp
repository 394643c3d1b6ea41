/*
 * Simulates and draws particles held in a pool of fixed size, where dead slots are used again.
 * Play starts a cycle, Simulate ages and moves the living and then emits by rate and bursts, and
 * Draw shows one billboard for each living particle. _count has to equal the number of living
 * slots, since Draw and IsMoving rely on it. Settings are also open as named properties, and these
 * changes pass through SetSettings.
 */
#include "engine/motion/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <numbers>
#include <sstream>

#include "core/errors.h"
#include "engine/members/vector_text.h"
#include "engine/motion/interpolate.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/graphic.h"
#include "engine/world/world_context.h"

namespace orbisk::engine {
namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vector3 Normalized(Vector3 v, Vector3 otherwise) {
  float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A vector too short to give a direction yields the fallback instead of a division by almost
  // zero.
  return length > 1e-6f ? v * (1 / length) : otherwise;
}

// Bursts as template text: "time count" pairs separated by commas ("0 20, 1.5 8").
std::string BurstsText(const std::vector<ParticleBurst>& bursts) {
  std::ostringstream out;
  // The classic locale keeps the decimal point a point; a decimal comma would clash with the
  // separator.
  out.imbue(std::locale::classic());
  for (size_t i = 0; i < bursts.size(); ++i) out << (i ? ", " : "") << bursts[i].time << ' ' << bursts[i].count;
  return out.str();
}

std::vector<ParticleBurst> ParseBursts(const std::string& text) {
  std::vector<ParticleBurst> bursts;
  std::istringstream all(text);
  std::string piece;
  // Empty text gives no bursts, while an empty piece between two commas is an error.
  while (std::getline(all, piece, ',')) {
    std::istringstream in(piece);
    in.imbue(std::locale::classic());
    ParticleBurst burst;
    // Anything left after the two numbers is refused, so "0 20 5" throws.
    if (!(in >> burst.time >> burst.count) || !(in >> std::ws).eof() || burst.count < 0)
      throw ArgumentError("'" + text + "' is no list of bursts \"time count, ...\"");
    bursts.push_back(burst);
  }
  return bursts;
}

// A member of the settings as a property of the emitter: setting it goes through SetSettings, so that a template's
// pool size takes effect.
template <class V>
auto Setting(V ParticleSettings::*field) {
  return std::pair{[field](const ParticleEmitter& e) { return e.Settings().*field; },
                   [field](ParticleEmitter& e, V value) {
                     // The setter changes one field in a copy and hands the whole set back, so the
                     // limits in SetSettings apply.
                     ParticleSettings settings = e.Settings();
                     settings.*field = value;
                     e.SetSettings(std::move(settings));
                   }};
}

template <class V, class Get, class Set>
void Add(Members<ParticleEmitter>& members, const char* name, V ParticleSettings::*field, Get get, Set set) {
  // Like Setting, for values kept as text: get writes them and set reads them. If reading throws,
  // the emitter's settings are unchanged.
  members.Property(
      name, [field, get](const ParticleEmitter& e) { return get(e.Settings().*field); },
      [field, set](ParticleEmitter& e, const std::string& text) {
        ParticleSettings settings = e.Settings();
        settings.*field = set(text);
        e.SetSettings(std::move(settings));
      });
}

}  // namespace

void ParticleEmitter::Describe(Members<ParticleEmitter>& members) {
  auto plain = [&members](const char* name, auto field) {
    auto [get, set] = Setting(field);
    members.Property(name, get, set);
  };
  // These names are how a property is found from outside, so renaming one breaks whatever refers
  // to it.
  plain("duration", &ParticleSettings::duration);
  plain("looping", &ParticleSettings::looping);
  plain("rate", &ParticleSettings::rate);
  plain("lifetimeMin", &ParticleSettings::lifetimeMin);
  plain("lifetimeMax", &ParticleSettings::lifetimeMax);
  plain("speedMin", &ParticleSettings::speedMin);
  plain("speedMax", &ParticleSettings::speedMax);
  plain("spread", &ParticleSettings::spread);
  plain("startSize", &ParticleSettings::startSize);
  plain("additive", &ParticleSettings::additive);
  plain("maxParticles", &ParticleSettings::maxParticles);
  plain("unscaled", &ParticleSettings::unscaled);
  plain("playOnEnable", &ParticleSettings::playOnEnable);
  Add(members, "direction", &ParticleSettings::direction, VectorText, ParseVector3);
  Add(members, "gravity", &ParticleSettings::gravity, VectorText, ParseVector3);
  Add(members, "box", &ParticleSettings::box, VectorText, ParseVector3);
  Add(members, "startColor", &ParticleSettings::startColor, ui::ColorText, ui::ParseColor);
  Add(members, "endColor", &ParticleSettings::endColor, ui::ColorText, ui::ParseColor);
  Add(members, "bursts", &ParticleSettings::bursts, BurstsText, ParseBursts);
  members.Property("sprite", &ParticleEmitter::SpriteName, &ParticleEmitter::SetSpriteName)
      .Property("layer", &ParticleEmitter::layer)
      .Property("order", &ParticleEmitter::order);
}

ParticleEmitter::ParticleEmitter(ParticleSettings settings, std::shared_ptr<IRandom> random)
    : _random(random ? std::move(random) : std::make_shared<Random>()) {
  JoinRoster(Roster::ParticleEmitters);
  SetSettings(std::move(settings));
}

void ParticleEmitter::SetSettings(ParticleSettings settings) {
  _settings = std::move(settings);
  _settings.maxParticles = std::max(0, _settings.maxParticles);
  // Written as a negation so that NaN becomes 0 as well as negative rates.
  if (!(_settings.rate >= 0)) _settings.rate = 0;
  _pool.resize(static_cast<size_t>(_settings.maxParticles));
  // A smaller pool cuts slots off its end, living ones included, so the living are counted anew.
  _count = static_cast<size_t>(std::count_if(_pool.begin(), _pool.end(), [](const Particle& p) { return p.alive; }));
}

void ParticleEmitter::SetRandom(std::shared_ptr<IRandom> random) {
  if (random) _random = std::move(random);
}

void ParticleEmitter::SetSpriteName(std::string name) {
  _spriteName = std::move(name);
  _named.reset();
  _resolvedFor = 0;
}

const Sprite* ParticleEmitter::Picture() {
  // A sprite name takes precedence: the settings' own sprite is used only when the name is empty.
  if (_spriteName.empty()) return _settings.sprite.Valid() ? &_settings.sprite : nullptr;
  WorldContext& context = WorldContext::Of(Stage());
  // The lookup is repeated only when the context's sprite generation changes, so a name that was
  // not found is not searched for on each draw.
  if (_resolvedFor != context.SpritesGeneration()) {
    _named = context.FindSprite(_spriteName);
    _resolvedFor = context.SpritesGeneration();
  }
  return _named && _named->Valid() ? &*_named : nullptr;
}

void ParticleEmitter::Play() {
  _emitting = true;
  _cycleTime = 0;
  _carry = 0;
  // Bursts at 0 fire here because Simulate takes only those after the start of its step. Particles
  // still alive from before stay.
  for (const auto& burst : _settings.bursts)
    if (burst.time <= 0) Emit(burst.count);
}

void ParticleEmitter::Stop(bool clear) {
  // Without clear, living particles fly on to the end of their lives, as Simulate moves them
  // whether or not it emits.
  _emitting = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() {
  for (auto& particle : _pool) particle.alive = false;
  _count = 0;
}

void ParticleEmitter::Emit(int count) {
  const ParticleSettings& s = _settings;
  Vector3 origin = Object().Transform().WorldPosition();
  Vector3 axis = Normalized(s.direction, {0, 1, 0});
  // Side and up span the plane across the axis. An axis close to vertical is crossed with x
  // instead of y, as the product of near parallel vectors vanishes: (0, 1, 0) gives side (0, 0,
  // -1) and up (1, 0, 0).
  Vector3 side = Normalized(Cross(axis, std::abs(axis.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}), {1, 0, 0});
  Vector3 up = Cross(side, axis);
  constexpr float kRadians = std::numbers::pi_v<float> / 180;
  for (auto& particle : _pool) {
    if (count <= 0) break;
    // Only dead slots are filled, and what does not fit is dropped: with 95 of 100 alive, a burst
    // of 20 yields 5.
    if (particle.alive) continue;
    // Spread is the largest angle away from the axis, not the full width of the cone: 0 shoots
    // straight and 180 reaches all directions.
    float tilt = _random->Range(0.f, std::clamp(s.spread, 0.f, 180.f)) * kRadians;
    float turn = _random->Range(0.f, 2 * std::numbers::pi_v<float>);
    Vector3 direction = axis * std::cos(tilt) + (side * std::cos(turn) + up * std::sin(turn)) * std::sin(tilt);
    Vector3 birth = origin;
    if (s.box.x != 0 || s.box.y != 0 || s.box.z != 0) {
      // The box gives full widths around the origin along the world axes, so an x of 4 places
      // births from -2 to 2.
      birth.x += _random->Range(-0.5f, 0.5f) * s.box.x;
      birth.y += _random->Range(-0.5f, 0.5f) * s.box.y;
      birth.z += _random->Range(-0.5f, 0.5f) * s.box.z;
    }
    // The lifetime is kept above zero because SizeOf and ColorOf divide by it.
    particle = {birth, direction * _random->Range(s.speedMin, s.speedMax), 0,
                std::max(1e-3f, _random->Range(s.lifetimeMin, s.lifetimeMax)), true};
    ++_count;
    --count;
  }
}

void ParticleEmitter::Simulate(float seconds) {
  if (!(seconds > 0)) return;
  for (auto& particle : _pool) {
    if (!particle.alive) continue;
    particle.age += seconds;
    if (particle.age >= particle.lifetime) {
      particle.alive = false;
      --_count;
      continue;
    }
    // Velocity changes before position, so the new speed counts for this step: from rest, gravity
    // -10 over 0.1 seconds gives -1 and a move of -0.1.
    particle.velocity = particle.velocity + _settings.gravity * seconds;
    particle.position = particle.position + particle.velocity * seconds;
  }
  // Emission comes after the movement, so new particles are first shown at their birthplace with
  // age 0.
  if (!_emitting) return;
  // The lower bound keeps a duration of 0 from making cycles of no length, on which the loop below
  // would get nowhere.
  float duration = std::max(_settings.duration, 1e-3f);
  // What was born longer ago than the longest life is gone by now: a long step (after a pause) emits only the
  // cycles whose particles could still be alive.
  float left = std::min(seconds, duration + std::max(_settings.lifetimeMin, _settings.lifetimeMax));
  // Cycle by cycle, so that a long step still fires every burst and wraps a looping emitter.
  while (left > 0 && _emitting) {
    // A step ends at the cycle's end at the latest: with duration 1, time 0.8 and 0.5 left, it
    // takes 0.2 and then 0.3 in the next cycle.
    float step = std::min(left, duration - _cycleTime);
    float from = _cycleTime, to = _cycleTime + step;
    _carry += _settings.rate * step;
    int born = static_cast<int>(std::floor(_carry));
    // The fraction waits for later steps, so low rates still emit: rate 10 over 0.25 seconds makes
    // 2.5, of which 2 are born and 0.5 is carried.
    _carry -= static_cast<float>(born);
    Emit(born);
    for (const auto& burst : _settings.bursts)
      if (burst.time > from && burst.time <= to) Emit(burst.count);
    _cycleTime = to;
    left -= step;
    if (_cycleTime >= duration) {
      if (!_settings.looping) {
        _emitting = false;
      } else {
        // Bursts at 0 are fired at each restart, as Play does for the first cycle.
        _cycleTime = 0;
        for (const auto& burst : _settings.bursts)
          if (burst.time <= 0) Emit(burst.count);
      }
    }
  }
}

float ParticleEmitter::SizeOf(const Particle& particle) const {
  float life = std::clamp(particle.age / particle.lifetime, 0.f, 1.f);
  // The curve scales the start size over the life from 0 to 1; without a curve the size stays
  // constant.
  return _settings.startSize * (_settings.sizeOverLife.Empty() ? 1 : _settings.sizeOverLife.Evaluate(life));
}

Color ParticleEmitter::ColorOf(const Particle& particle) const {
  float life = std::clamp(particle.age / particle.lifetime, 0.f, 1.f);
  return Interpolate(_settings.startColor, _settings.endColor, life);
}

bool ParticleEmitter::IsMoving() const {
  // An emitter that is on but has neither rate nor bursts does not count as moving once its last
  // particle is gone.
  return _count > 0 || (_emitting && (_settings.rate > 0 || !_settings.bursts.empty()));
}

void ParticleEmitter::Draw(SpriteBatcher& batcher, const Camera& camera) {
  const Sprite* sprite = Picture();
  if (!sprite) return;
  // What is drawn changes in the next frame while particles live or are still to be born, so the next frame is asked
  // for here: an emitter that is not drawn (put away, its world not shown) lets the program's loop sleep.
  if (IsMoving() && IsAttached()) Stage().WakeIn(0);
  // This follows the wake request, so an emitter waiting for its next birth still gets its frames.
  if (_count == 0) return;
  batcher.SetCamera(camera);
  DrawStyle style;
  style.blend = _settings.additive ? BlendMode::Additive : BlendMode::Alpha;
  // Particles are drawn in the order of their slots, not sorted by age or distance.
  for (const auto& particle : _pool) {
    if (!particle.alive) continue;
    style.tint = ColorOf(particle);
    float size = SizeOf(particle);
    batcher.DrawBillboard(*sprite, particle.position, {size, size}, {0.5f, 0.5f}, style);
  }
}

void ParticleEmitter::OnEnabled() {
  // Without playOnEnable, enabling leaves the emitter as it was.
  if (_settings.playOnEnable) Play();
}

void ParticleEmitter::OnUpdate() {
  const IFrameClock& clock = Stage().Clock();
  // Unscaled emitters follow real time, so a changed game speed does not affect them.
  Simulate(_settings.unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

}  // namespace orbisk::engine

// Placed outside the namespace, hence the fully qualified name.
ORBISK_REGISTER_COMPONENT(orbisk::engine::ParticleEmitter)
