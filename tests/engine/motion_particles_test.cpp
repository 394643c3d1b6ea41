/*
 * Steps a ParticleEmitter by hand and checks the count, motion, size, colour and drawing of its
 * particles. Make turns playOnEnable off and passes in a Random built with 7, so a test decides
 * when Play starts the emitter and how far Simulate takes it. The drawing test builds its own
 * stage on the GL fixture and reads back quads, draw calls and pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/motion/particle_emitter.h"
#include "render_gl_fixture.h"
#include "scene_fixture.h"

namespace orbisk::engine {
namespace {

using testing::SceneTest;

struct MotionParticles : SceneTest {
  Handle<SceneObject> object = SceneObject::Create("Sparks");

  Handle<ParticleEmitter> Make(ParticleSettings settings) {
    settings.playOnEnable = false;
    return object->AddComponent<ParticleEmitter>(std::move(settings), std::make_shared<Random>(7));
  }
};

TEST_F(MotionParticles, CountsOverTimeFromRateBurstsAndLifetimes) {
  ParticleSettings settings;
  settings.duration = 2;
  settings.looping = false;
  settings.rate = 10;
  settings.bursts = {{0, 5}, {1.5f, 3}};
  auto emitter = Make(settings);
  emitter->Play();
  EXPECT_EQ(emitter->ParticleCount(), 5u);
  struct Row {
    float at;
    size_t count;
  };
  // A life of one second: at each time, what was born in the second before it is alive; emission ends at 2.
  const Row rows[] = {{0.5f, 10}, {1.25f, 10}, {1.75f, 13}, {2.25f, 11}, {3.f, 0}};
  float now = 0;
  for (const auto& row : rows) {
    // An eighth of a second is exact in binary and each row time is a multiple of it, so now meets
    // row.at without drift: 4 steps reach 0.5 and 6 more reach 1.25.
    while (now < row.at - 1e-4f) {
      emitter->Simulate(0.125f);
      now += 0.125f;
    }
    EXPECT_EQ(emitter->ParticleCount(), row.count) << row.at;
  }
  EXPECT_FALSE(emitter->IsAlive());
}

TEST_F(MotionParticles, PoolLimitLoopingStopAndClear) {
  ParticleSettings settings;
  settings.rate = 100;
  settings.lifetimeMin = settings.lifetimeMax = 5;
  settings.maxParticles = 20;
  settings.duration = 0.5f;
  settings.bursts = {{0, 2}};
  auto emitter = Make(settings);
  emitter->Play();
  emitter->Simulate(0.1f);
  // 2 from the burst at 0 and 100 * 0.1 = 10 from the rate.
  EXPECT_EQ(emitter->ParticleCount(), 12u);
  emitter->Simulate(1);
  // Another second asks for 100 more births, but the pool holds 20.
  EXPECT_EQ(emitter->ParticleCount(), 20u);
  EXPECT_TRUE(emitter->IsEmitting());  // looping
  emitter->Stop();
  emitter->Simulate(1);
  // Stop ends emission only: the particles live 5 s and are at most 2.1 s old here.
  EXPECT_EQ(emitter->ParticleCount(), 20u);
  emitter->Stop(/*clear=*/true);
  EXPECT_EQ(emitter->ParticleCount(), 0u);
  EXPECT_FALSE(emitter->IsAlive());
  // A step of a day (after a pause) is quick and leaves what the last lives allow.
  emitter->Play();
  emitter->Simulate(86400);
  EXPECT_EQ(emitter->ParticleCount(), 20u);
}

TEST_F(MotionParticles, MotionSizeAndColourOverLife) {
  object->Transform().SetLocalPosition({1, 2, 3});
  ParticleSettings settings;
  settings.rate = 0;
  settings.bursts = {{0, 1}};
  settings.spread = 0;
  settings.speedMin = settings.speedMax = 2;
  settings.direction = {1, 0, 0};
  settings.gravity = {0, -10, 0};
  settings.lifetimeMin = settings.lifetimeMax = 2;
  settings.sizeOverLife = AnimationCurve::Linear(0, 1, 1, 0);
  settings.startColor = {1, 0, 0, 1};
  settings.endColor = {0, 0, 1, 0};
  auto emitter = Make(settings);
  emitter->Play();
  emitter->Simulate(0.5f);
  // Pool entries carry an alive flag, so the burst's one particle has to be searched for. Its life
  // of 2 s makes sure that one is found at 0.5 s.
  const Particle& p = *std::find_if(emitter->Pool().begin(), emitter->Pool().end(), [](auto& q) { return q.alive; });
  EXPECT_NEAR(p.position.x, 2, 1e-4);
  EXPECT_NEAR(p.position.y, 2 - 2.5f, 1e-4);  // stepped once: v then x
  // 0.5 s of a 2 s life is a quarter of the way: size 1 falls to 0.75, blue rises to 0.25 and
  // alpha falls to 0.75.
  EXPECT_NEAR(emitter->SizeOf(p), 0.75f, 1e-4);
  EXPECT_NEAR(emitter->ColorOf(p).b, 0.25f, 1e-4);
  EXPECT_NEAR(emitter->ColorOf(p).a, 0.75f, 1e-4);
}

class MotionParticlesDraw : public GlTest {};

TEST_F(MotionParticlesDraw, EachLivingParticleIsOneQuadOfOneCall) {
  LogCapture log;
  Stage stage{DeviceInfo{.screenWidth = 200, .screenHeight = 200}};
  Image white(4, 4, Color::White());
  ParticleSettings settings;
  settings.rate = 0;
  settings.bursts = {{0, 25}};
  settings.speedMin = settings.speedMax = 0;
  settings.startSize = 10;
  settings.additive = true;
  settings.playOnEnable = false;
  settings.sprite = Sprite::Of(Texture::FromImage(white));
  auto object = SceneObject::Create("Glow");
  object->Transform().SetLocalPosition({100, 100, 0});
  auto emitter = object->AddComponent<ParticleEmitter>(settings, std::make_shared<Random>(1));
  emitter->Play();
  FrameStats stats;
  // Nothing is simulated between Play and Draw, so the 25 quads come from the burst at 0 alone and
  // lie around 100, 100.
  Image frame = Frame([&](SpriteBatcher& batcher) { emitter->Draw(batcher, CanvasCamera()); }, &stats);
  EXPECT_EQ(stats.quads, 25);
  EXPECT_EQ(stats.drawCalls, 1);
  ExpectColor(At(frame, 100, 100), Color::White(), "centre");
  ExpectColor(At(frame, 20, 20), kBlack, "outside");
}

}  // namespace
}  // namespace orbisk::engine
