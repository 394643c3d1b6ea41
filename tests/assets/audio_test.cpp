/*
 * Runs the audio manager, its libraries and its streaming sources against a small set of generated
 * sine tones, packed into bundles on disk. The fixture writes bundles, manifest and library XML
 * first, then starts the loader and builds the manager on top, so a test begins with the manifest
 * already loaded. Time moves only when a test steps it: one step pumps queued actions, advances
 * the scene by 1/60 s, updates the sound system and renders the matching block of samples. What is
 * heard is measured as the strength of one frequency in the last block, so two tones can be told
 * apart while they overlap. Where no loopback device can be opened the system is silent, and the
 * tests check state but leave out the sample measurements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>

#include "assets/audio/async_audio_utility.h"
#include "assets/audio/audio_item.h"
#include "assets/audio/audio_manager.h"
#include "assets/audio/game_audio_path_provider.h"
#include "assets/bundles/bundle_download_cache.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "assets/bundles/game_resources_path_provider.h"
#include "bundle_server.h"
#include "core/errors.h"
#include "engine/scene/scene_object.h"

namespace orbisk::assets::testing {
namespace {

constexpr int Rate = 48000;
// Samples per channel in one 1/60 s step: 48000 / 60 = 800. The tones of 300, 600 and 900 Hz make
// 5, 10 and 15 whole cycles in it, so measuring one of them picks up next to nothing of the
// others.
constexpr int Block = Rate / 60;

// A 16-bit stereo WAV file of a sine tone.
std::string Wav(double hertz, double seconds) {
  // Both channels carry the same samples at a peak of 8000 out of 32768, about 0.24 once scaled to
  // floats; the thresholds in the tests rest on that level. The 3 s themes hold whole numbers of
  // cycles, so they loop without a jump.
  const int frames = int(Rate * seconds);
  std::string data;
  for (int i = 0; i < frames; ++i) {
    const auto v = int16_t(std::lround(8000 * std::sin(2 * std::numbers::pi * hertz * i / Rate)));
    for (int c = 0; c < 2; ++c) data.append(reinterpret_cast<const char*>(&v), 2);
  }
  const auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size counts what follows its own field: 36 header bytes plus the samples. For the 0.2
  // s click that is 9600 frames of 4 bytes, 38400 bytes of data and a RIFF size of 38436. Numbers
  // are copied in the machine's byte order, which has to be little-endian for a valid file.
  return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(Rate) + u32(Rate * 4) +
         u16(4) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

// Correlates the left channel with a rotating unit vector at the given frequency, a single term of
// a Fourier transform. A sine of peak A sums to about A * frames / 2, so the factor 2 / frames
// gives back A whatever the phase. Empty input, as a silent system returns, yields 0.
double AmplitudeAt(const std::vector<float>& stereo, double hertz) {
  std::complex<double> sum;
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i)
    sum += double(stereo[2 * i]) * std::polar(1.0, -2 * std::numbers::pi * hertz * double(i) / Rate);
  return frames ? 2 * std::abs(sum) / double(frames) : 0;
}

void Write(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Stands in for the map state that chooses the music. A test sets the scene and war fields and
// then fires the signal by hand; changing a field alone notifies nobody.
struct FakeTriggers final : IMusicTriggers {
  explicit FakeTriggers(const Lifetime& owner) : changed(owner) {}
  MusicScene CurrentScene() const override { return scene; }
  bool IsInWarState() const override { return war; }
  void SubscribeOnMarchesChanged(const Lifetime& lifetime, std::function<void()> handler) override {
    changed.Subscribe(lifetime, std::move(handler));
  }
  MusicScene scene = MusicScene::Kingdom;
  bool war = false;
  Signal<> changed;
};

struct Audio : BundleTest {
  Audio() {
    const auto root = folder / "root";
    // The themes differ in pitch so that a crossfade can be split into its parts by frequency.
    const auto zip =
        MakeZip({{"city_theme.wav", Wav(300, 3)}, {"war_theme.wav", Wav(600, 3)}, {"click.wav", Wav(900, 0.2)}});
    // The MD5 of the archive is both its folder name and the hash in the manifest, so changed
    // contents move both together.
    const auto hash = BundleDownloadCache::Md5(zip);
    Write(root / "Bundles/desktop/png/music" / hash / "music", Text(zip));
    ResourceContainer manifest{std::vector<Resource>{}};
    for (const char* name : {"city_theme", "war_theme", "click"})
      manifest.list->push_back({name, hash, "music", 2, {}});
    // A collection: every sound of its bundle.
    const auto effects = MakeZip({{"zeta.wav", Wav(300, 0.1)}, {"alpha.wav", Wav(600, 0.1)}});
    // The archive lists zeta before alpha on purpose: the collection test expects them back in
    // name order. The manifest names the bundle as a whole here, not its two sounds.
    const auto effectsHash = BundleDownloadCache::Md5(effects);
    Write(root / "Bundles/desktop/png/effects" / effectsHash / "effects", Text(effects));
    manifest.list->push_back({"effects", effectsHash, "effects", 3, {}});
    Write(root / "desktop/png/manifest_binary.bytes", Text(BundleManifestSerializer::Serialize(manifest)));
    const auto libraries = folder / "content/resources/AudioLibraries";
    Write(libraries / "Kingdom.xml", R"(<AudioLibrary output="Music" playType="LoopedExtrusive">
        <clip name="CityTheme" key="1" clipName="city_theme"/>
        <clip name="WarTheme" key="2" clipName="war_theme"/>
        <clip name="WorldTheme" key="3" clipName="city_theme" volume="0.5"/></AudioLibrary>)");
    // Click and Gold share key 1 and the same clip, which serves the duplicate key and the shared
    // loader tests. Teleportation names a clip absent from the manifest, and ChestOpen names none;
    // these are two different ways of failing to play.
    Write(libraries / "UI_Sounds.xml", R"(<AudioLibrary output="Sounds" playType="OneShot">
        <clip name="Click" key="1" clipName="click"/>
        <clip name="Gold" key="1" clipName="click"/>
        <clip name="Teleportation" key="7" clipName="not_in_the_manifest"/>
        <clip name="ChestOpen" key="8" clipName=""/></AudioLibrary>)");
    Write(libraries / "AudioSettings.xml", R"(<AudioSettings>
        <layer name="Music" uid="1" commonSource="true" volume="0.8"/>
        <layer name="Sounds" uid="2"/></AudioSettings>)");
    try {
      // A machine without loopback support still runs the tests, on a silent system that gives no
      // samples.
      system = engine::AudioSystem::OpenLoopback(Rate);
    } catch (const NotSupportedError&) {
      system = engine::AudioSystem::OpenSilent();
    }
    // The root must be set before the loader is built from these settings, and the bundles,
    // manifest and XML above are already on disk by then. The objects below are built in
    // dependency order: paths need the loader, clips need paths and bundles, the manager needs the
    // system and clips.
    settings.bundleRoot = root.string();
    loader.emplace(game.Lifetime(), settings, routines, nullptr);
    paths.emplace(game.Lifetime(), *loader);
    bundles.emplace(game.Lifetime(), BundleSources{&routines, nullptr, std::nullopt});
    clips.emplace(game.Lifetime(), *paths, *bundles);
    managerObject = engine::SceneObject::Create("Audio");
    manager = managerObject->AddComponent<AudioManager>(*system, *clips);
    EXPECT_TRUE(RunUntil([&] { return loader->Loaded(); }));
  }
  ~Audio() override {
    // The manager's object goes first, and one more step lets the removal run while the clips and
    // the sound system still exist. Ending the game lifetime comes last because the loader, paths,
    // bundles and clips are all bound to it.
    managerObject->Destroy();
    Step();
    game.Terminate();
  }
  std::vector<float> Step() {
    dispatcher.PumpActionQueue();
    stage.Step(1.0 / 60);
    system->Update(1.0 / 60);
    // Renders as much sound as the scene has advanced, so counts of steps convert to seconds of
    // audio: 60 steps are one second.
    return system->IsSilent() ? std::vector<float>{} : system->Render(Block);
  }
  // Only the samples of the last step are kept, so a measurement describes the end of the stretch
  // and not its average.
  std::vector<float> Steps(int count) {
    std::vector<float> last;
    for (int i = 0; i < count; ++i) last = Step();
    return last;
  }
  bool Loopback() const { return !system->IsSilent(); }

  // Declared first and so destroyed last, after the members built on its lifetime. The same
  // reverse order takes clips away before the bundles, paths and sound system they refer to.
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal());
  BundleSettings settings{.preferDownload = true};
  std::unique_ptr<engine::AudioSystem> system;
  std::optional<GameResourcesPathLoader> loader;
  std::optional<GameResourcesPathProvider> paths;
  std::optional<AsyncBundleManager> bundles;
  std::optional<AsyncAudioManager> clips;
  engine::Handle<engine::SceneObject> managerObject;
  engine::Handle<AudioManager> manager;
};

TEST_F(Audio, MixerLevelsAndWhatIsHeardFollowThePreferences) {
  struct Case {
    AudioPreferences preferences;
    float musicDb, soundDb;
  };
  // Volume maps linearly to decibels, 0 dB at 1 and -50 dB at 0, so 0.5 gives -25. A channel that
  // is switched off sits at -80 whatever its volume. The last case stays in force after the loop,
  // which is why regaining focus below returns the music to -25.
  for (const auto& c : {Case{{true, true, 1, 1}, 0, 0}, Case{{true, true, 0, 0.5f}, -50, -25},
                        Case{{false, true, 0.5f, 1}, -80, 0}, Case{{true, false, 0.5f, 1}, -25, -80}}) {
    manager->SetPreferences(c.preferences);
    EXPECT_FLOAT_EQ(manager->Music()->VolumeDb(), c.musicDb);
    EXPECT_FLOAT_EQ(manager->Sounds()->VolumeDb(), c.soundDb);
  }
  manager->OnBlurWebGL();
  EXPECT_FLOAT_EQ(manager->Music()->VolumeDb(), -50);
  manager->OnFocusWebGL();
  EXPECT_FLOAT_EQ(manager->Music()->VolumeDb(), -25);
  if (!Loopback()) GTEST_SKIP() << "no loopback device";

  manager->SetPreferences({true, true, 1, 1});
  ASSERT_TRUE(manager->Play(AudioId::CityTheme));
  const double full = AmplitudeAt(Steps(60), 300);
  // Halving the preference means -25 dB, a gain of about 0.056, not half the amplitude. The ratio
  // to the full level is compared so that the theme's own volume drops out.
  manager->SetPreferences({true, true, 0.5f, 1});
  const double half = AmplitudeAt(Steps(2), 300);
  EXPECT_GT(full, 0.1);
  EXPECT_NEAR(half / full, engine::DecibelsToGain(-25), 0.01);
}

TEST_F(Audio, ANewThemeFadesInWhileTheOldOneFadesOut) {
  ASSERT_TRUE(manager->Play(AudioId::CityTheme));
  EXPECT_FALSE(manager->Play(AudioId::CityTheme)) << "a playing theme is not restarted";
  const auto steady = Steps(60);
  auto city = managerObject->FindChild("Kingdom/city_theme");
  ASSERT_TRUE(city);
  ASSERT_TRUE(manager->Play(AudioId::WarTheme));
  EXPECT_EQ(manager->CurrentMusicTheme(), AudioId::WarTheme);
  // After 10 steps, 1/6 s, both themes are still sounding. After 40 more the old one has to be
  // silent and its object gone, which the handle shows by turning false.
  const auto during = Steps(10);
  const auto after = Steps(40);
  EXPECT_FALSE(city) << "the old theme's source is gone once faded out";
  if (!Loopback()) return;
  EXPECT_GT(AmplitudeAt(steady, 300), 0.1);
  EXPECT_GT(AmplitudeAt(during, 300), 0.01);
  EXPECT_GT(AmplitudeAt(during, 600), 0.01);
  EXPECT_LT(AmplitudeAt(after, 300), 0.001);
  EXPECT_NEAR(AmplitudeAt(after, 600), AmplitudeAt(steady, 300), 0.02);
}

TEST_F(Audio, AOneShotAtLowPitchPlaysToItsEnd) {
  auto click = manager->Play(AudioId::Click);
  ASSERT_TRUE(click);
  click->SetPitch(0.5f);
  // The handle is taken while the source is alive, since it is what reveals the object's removal
  // afterwards.
  auto object = click->ObjectHandle();
  int frames = 0;
  // The cap of 120 steps ends the loop even if the sound never finishes. The expected length is
  // 0.2 s / 0.5 = 0.4 s, or 24 steps, with up to 6 more allowed for loading and clean-up.
  while (object && frames < 120) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(object);
  EXPECT_GE(frames, 24) << "0.2 s at half speed lasts 0.4 s";
  EXPECT_LE(frames, 30);
}

TEST_F(Audio, OneShotsThatCannotPlayRemoveThemselves) {
  const size_t voices = system->VoiceCount();
  // A clip that has a name but no resource still yields a source, because the failure shows only
  // once loading is tried; the source then has to vanish within a few steps and give its voice
  // back.
  auto missing = manager->Play(AudioId::Teleportation);
  ASSERT_TRUE(missing);
  auto object = missing->ObjectHandle();
  EXPECT_FALSE(manager->Play(AudioId::ChestOpen)) << "a clip without a name starts nothing";
  Steps(5);
  EXPECT_FALSE(object);
  EXPECT_EQ(system->VoiceCount(), voices);

  auto& library = manager->Libraries().back();
  ASSERT_EQ(library.Name(), "UI_Sounds");
  // Gold repeats key 1, and with 1, 7 and 8 taken the lowest free key is 2.
  EXPECT_EQ(library.Clips()[1].Key, 2) << "a duplicate key gets the lowest free one";
}

TEST_F(Audio, TheLayersAreReadBesideTheLibrariesAndKnownByTheirNumbers) {
  const auto& layers = manager->Settings().Layers;
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].Name, "Music");
  EXPECT_TRUE(layers[0].CommonSource);
  EXPECT_FLOAT_EQ(layers[0].Volume, 0.8f);
  EXPECT_EQ(layers[1].Uid, 2);
  // The Sounds layer leaves out commonSource and volume in the XML, so these two checks cover the
  // defaults, false and 1.
  EXPECT_FALSE(layers[1].CommonSource);
  EXPECT_FLOAT_EQ(layers[1].Volume, 1.0f);
  EXPECT_EQ(LayerId(layers[1].Uid), LayerId(2));
  EXPECT_NE(LayerId(1), LayerId::None);
  EXPECT_TRUE(LayerId().Equals(LayerId::None));
  EXPECT_FALSE(LayerId().Equals(0)) << "a number is not a layer's number";
  EXPECT_EQ(std::hash<LayerId>{}(LayerId(7)), 7u);
}

TEST_F(Audio, ALibraryPlaysByPositionAndKeepsItsPlainSourcesApart) {
  auto& music = manager->Libraries().front();
  ASSERT_EQ(music.Name(), "Kingdom");
  EXPECT_EQ(music.MixerGroup(), manager->Music());
  // Positions count from 0 and Kingdom has three clips, so 3 is the first invalid one. Positions
  // are not keys: position 1 is the clip with key 2.
  EXPECT_FALSE(music.PlayMusicByIndex(*manager, 3)) << "past the list";
  auto war = music.PlayMusicByIndex(*manager, 1);
  ASSERT_TRUE(war);
  EXPECT_EQ(war->Object().Name(), "war_theme");
  EXPECT_TRUE(war->Settings().Loop);

  auto free = music.GetLibraryFreeSource(*manager);
  ASSERT_TRUE(free);
  EXPECT_EQ(free->Output(), manager->Music()) << "set up like the main source";
  EXPECT_EQ(music.GetLibraryFreeSource(*manager), free) << "no clip yet, so still free";
  EXPECT_FALSE(music.FindLibrarySourceOfClip(1)) << "no clip was given directly";
  // Key 1 exists and merely has no source of its own, which is a quiet empty result. Key 9 is
  // unknown to the library, and that is the one error expected.
  log.ExpectErrors(1);
  EXPECT_FALSE(music.FindLibrarySourceOfClip(9));
  EXPECT_EQ(log.Errors()[0], "[AudioLibrary] - GetClip: there is no key 9 in library Kingdom");
}

TEST_F(Audio, ACollectionHoldsEverySoundOfItsBundleInNameOrder) {
  auto& collection = clips->GetAudioCollection("effects");
  // The holder's address identifies the claim, so the release has to pass the same pointer. As
  // this is the sole holder, one step after the release the clips are gone.
  collection.Retain(this);
  ASSERT_TRUE(RunUntil([&] { return collection.IsLoaded(); }));
  ASSERT_TRUE(collection.Collection());
  std::vector<std::string> names;
  for (const auto& clip : collection.Collection()->Clips) names.push_back(clip->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "zeta"}));
  EXPECT_TRUE(collection.Get("zeta"));
  collection.Release(this);
  Steps(1);
  EXPECT_FALSE(collection.Collection()) << "let go with the last holder";
}

TEST_F(Audio, TwoSourcesOfOneClipShareItsLoader) {
  auto first = manager->Play(AudioId::Click);
  auto second = manager->Play(AudioId::Gold);
  Steps(2);
  auto& clip = clips->GetAudioClip("click");
  EXPECT_TRUE(clip.IsReady());
  EXPECT_EQ(clip.RefsCount(), 2u);
  EXPECT_EQ(&clips->GetAudioCollection("click"), &clip.Loader());
  // Stopping one source drops one of the two references; the clip must stay loaded for the other.
  first->Stop(false);
  Steps(1);
  EXPECT_TRUE(clip.IsReady()) << "still held by the other source";
}

TEST_F(Audio, StreamedPlaybackAttachesToAnEngineSourceThatExists) {
  auto object = engine::SceneObject::Create("Speaker");
  auto& clip = clips->GetAudioClip("click");
  // Without an engine source the call must leave the object untouched, so the next line checks
  // that no component was added either.
  EXPECT_FALSE(AsyncAudioUtility::Set(*object, nullptr, &clip, {})) << "nothing without an engine source";
  EXPECT_FALSE(object->GetComponent<AsyncAudioSource>());

  auto first = system->CreateSource();
  auto streamed = AsyncAudioUtility::Set(*object, first, &clip, {.Volume = 0.5f, .Pitch = 0.75f});
  ASSERT_TRUE(streamed);
  EXPECT_EQ(&streamed->Source(), first.get());
  EXPECT_EQ(streamed->AudioClip(), &clip);
  EXPECT_FLOAT_EQ(first->Volume(), 0.5f);

  auto second = system->CreateSource();
  // A second call on the same object reuses its component and moves it to the new engine source
  // and settings, rather than adding another beside it.
  auto again = AsyncAudioUtility::SetAudioClip(*object, second, &clip, {.Volume = 0.25f});
  EXPECT_TRUE(again == streamed) << "the object keeps one streamed source";
  EXPECT_EQ(&again->Source(), second.get());
  EXPECT_FLOAT_EQ(again->Settings().Volume, 0.25f);
}

TEST_F(Audio, TheMusicFollowsTheMapOfTheCurrentGameAfterARestart) {
  auto firstGame = Lifetimes::Define(Lifetime::Eternal());
  FakeTriggers first(firstGame.Lifetime());
  manager->SetMusicTriggers(firstGame.Lifetime(), first);
  first.changed.Fire();
  EXPECT_EQ(manager->CurrentMusicTheme(), AudioId::WorldTheme);
  // Ending the first game's lifetime must leave the manager able to follow the triggers of a
  // second one.
  firstGame.Terminate();

  auto secondGame = Lifetimes::Define(Lifetime::Eternal());
  FakeTriggers second(secondGame.Lifetime());
  manager->SetMusicTriggers(secondGame.Lifetime(), second);
  second.war = true;
  second.changed.Fire();
  EXPECT_EQ(manager->CurrentMusicTheme(), AudioId::WarTheme);
  // The war flag is still set here, so this also shows that the city scene takes precedence over
  // war.
  second.scene = MusicScene::City;
  second.changed.Fire();
  EXPECT_EQ(manager->CurrentMusicTheme(), AudioId::CityTheme);
  Steps(40);
  // The lifetime ends while the triggers the manager was given are still in scope.
  secondGame.Terminate();
}

// One-shots live as children under the library's node, so their number is the number of sounds
// still playing. The node may not exist yet, which counts as 0.
size_t SoundsPlaying(const engine::Handle<engine::SceneObject>& manager) {
  auto root = manager->FindChild("UI_Sounds");
  return root ? root->ChildCount() : 0;
}

TEST_F(Audio, EventItemsPlayOnTheEventsTheyNameAndButtonsAtTheirPitch) {
  auto object = engine::SceneObject::Create("Chest");
  // The object is inactive while the component is added and filled in, so the first activation
  // already sees the clip and the event mask.
  object->SetActive(false);
  auto item = object->AddComponent<EventAudioItem>();
  item->clip = {"UI_Sounds", 1, 1.0f};
  item->events = int(AudioItemEvent::Enabled) | int(AudioItemEvent::Disabled);
  object->SetActive(true);
  EXPECT_EQ(SoundsPlaying(managerObject), 1u) << "enabled, and not again for being created";
  object->SetActive(false);
  EXPECT_EQ(SoundsPlaying(managerObject), 2u);
  // 30 steps are 0.5 s, well past the 0.2 s click.
  Steps(30);
  EXPECT_EQ(SoundsPlaying(managerObject), 0u) << "one-shots end";

  auto button = engine::SceneObject::Create("Button")->AddComponent<ButtonAudioItem>();
  button->clip = {"UI_Sounds", 1, 1.0f};
  button->pitch = 0.5f;
  engine::PointerEvent press;
  button->OnPointerDown(press);
  auto played = managerObject->FindChild("UI_Sounds/click");
  ASSERT_TRUE(played);
  EXPECT_FLOAT_EQ(played->GetComponent<AsyncAudioSource>()->Settings().Pitch, 0.5f);
  Steps(2);
  // At half speed the click lasts 24 steps, so the block measured, the 14th, lies inside it. 450
  // Hz makes 7.5 cycles per block and does not cancel fully at 900 Hz, hence a small bound instead
  // of zero.
  const auto heard = Steps(12);
  if (!Loopback()) return;
  EXPECT_GT(AmplitudeAt(heard, 450), 0.05) << "the 900 Hz click an octave down";
  EXPECT_LT(AmplitudeAt(heard, 900), 0.01);
}

TEST_F(Audio, ItemReferencesWithoutALibraryOrKeyAreLoggedAndPlayNothing) {
  log.ExpectErrors(3);
  auto object = engine::SceneObject::Create("Items");
  object->SetActive(false);
  object->AddComponent<AutoStartAudioItem>()->clip = {"", 0, 1.0f};
  auto unknownKey = object->AddComponent<AudioItem>();
  unknownKey->clip = {"UI_Sounds", 99, 1.0f};
  object->AddComponent<AutoStartAudioItem>()->clip = {"UI_Sounds", 1, 0.5f};
  // Activation starts the two auto-start items: the one without a library logs the first error and
  // the other plays. The plain item stays quiet until its Play call below logs the second, so the
  // order of the logged errors follows the order of these lines.
  object->SetActive(true);
  EXPECT_FALSE(unknownKey->Play());
  EXPECT_FALSE((AudioItemProp{"Nowhere", 1, 1.0f}.Play(*manager, nullptr)));
  ASSERT_EQ(SoundsPlaying(managerObject), 1u) << "only the third item starts";
  auto source = managerObject->FindChild("UI_Sounds/click")->GetComponent<AsyncAudioSource>();
  EXPECT_FLOAT_EQ(source->Settings().Volume, 0.5f);
  EXPECT_EQ(log.Errors()[0], "[AudioItemProp] - _library prop dont set.");
  EXPECT_EQ(log.Errors()[1], "[AudioItemProp] - _library has not clip with key: 99");
  EXPECT_EQ(log.Errors()[2], "[AudioItemProp] - there is no library Nowhere");
}

TEST_F(Audio, AnimationEventsStartLoopAndStopTheirEntries) {
  auto object = engine::SceneObject::Create("March");
  auto item = object->AddComponent<AnimEventAudioItem>();
  item->clips = {{"steps", {"UI_Sounds", 1, 1.0f}}};
  // The event's name selects the action and its argument selects the entry in the clips list; an
  // argument that matches no entry is ignored.
  item->OnAnimationEvent({.name = "PlayLooped", .argument = "steps"});
  item->OnAnimationEvent({.name = "PlayLooped", .argument = "not listed"});
  auto looped = managerObject->FindChild("UI_Sounds/click");
  ASSERT_TRUE(looped);
  EXPECT_TRUE(looped->GetComponent<AsyncAudioSource>()->Settings().Loop);
  // 30 steps outlast the 0.2 s clip more than twice over, so only looping can keep the object
  // alive.
  Steps(30);
  EXPECT_TRUE(looped) << "a looped one-shot outlives its clip";
  item->OnAnimationEvent({.name = "StopSong", .argument = "steps"});
  Steps(40);
  EXPECT_FALSE(looped);
}

TEST_F(Audio, DistanceTurnsTheVolumeDownBetweenTheRanges) {
  auto near = engine::SceneObject::Create("Listener");
  auto far = engine::SceneObject::Create("March");
  struct Case {
    float distance, minRange, maxRange, factor;
  };
  // Between the ranges the factor falls linearly: (30 - 20) / (30 - 10) = 0.5 at distance 20, held
  // at 1 below the minimum and 0 above the maximum. Equal ranges would divide by zero in that
  // formula, so the last two cases pin them down as a hard edge: 1 at the range itself, 0 beyond
  // it.
  for (const auto& c :
       {Case{20, 10, 30, 0.5f}, Case{5, 10, 30, 1}, Case{40, 10, 30, 0}, Case{10, 10, 10, 1}, Case{11, 10, 10, 0}}) {
    far->Transform().SetLocalPosition({0, 0, c.distance});
    VolumetricAudioSettings settings{near, far, c.minRange, c.maxRange};
    EXPECT_FLOAT_EQ(settings.Value(), c.factor) << c.distance << " in " << c.minRange << ".." << c.maxRange;
  }
  EXPECT_FLOAT_EQ((VolumetricAudioSettings{near, {}, 10, 30}.Value()), 1) << "no listener: heard alike everywhere";

  auto click = manager->Play(AudioId::Click);
  ASSERT_TRUE(click);
  // The loop left the object at distance 11, so it is moved again. At 20 the factor is 0.5, and
  // the source's volume of 0.8 becomes 0.4 on the engine source while the set volume is only
  // scaled.
  far->Transform().SetLocalPosition({0, 0, 20});
  click->SetVolume(0.8f).Set3DSettings(VolumetricAudioSettings{near, far, 10, 30});
  click->Update3DSound();
  EXPECT_FLOAT_EQ(click->Source().Volume(), 0.4f);
}

TEST_F(Audio, TheSoundPathsAreMadeInTheBackgroundAndTheRestAreMissing) {
  auto paths = std::make_unique<GameAudioPathProvider>(game.Lifetime(), *loader, dispatcher);
  IResourcePath& asked = paths->Get("not_in_the_manifest");
  // Ready and existing are separate answers: a name that is not in the manifest is ready at once,
  // with the answer that nothing is there.
  EXPECT_TRUE(asked.IsReady() && !asked.Exists()) << "the tables are known, so it is answered at once";
  ASSERT_TRUE(RunUntil([&] { return paths->DataReady(); }));
  for (const char* name : {"city_theme", "war_theme", "click"}) {
    EXPECT_TRUE(paths->HasPath(name)) << name;
    IResourcePath& path = paths->Get(name);
    EXPECT_TRUE(path.Exists()) << name;
    EXPECT_EQ(path.Bundle()->Name(), "music");
    EXPECT_EQ(path.ResourceType(), BundleResourceType::AudioClip);
  }
  EXPECT_FALSE(paths->HasPath("never_asked"));
  // Uses the local provider, which hides the fixture's member of the same name, together with the
  // fixture's bundles.
  AsyncAudioManager streamed(game.Lifetime(), *paths, *bundles);
  auto object = engine::SceneObject::Create("Streamed");
  auto source = object->AddComponent<AsyncAudioSource>(*system);
  source->SetAudioClip(&streamed.GetAudioClip("click"));
  ASSERT_TRUE(RunUntil([&] { return streamed.GetAudioClip("click").IsReady(); }));
  // The source holds a clip owned by the local manager, so it is destroyed and a step is run
  // before that manager and its paths go out of scope.
  object->Destroy();
  Steps(1);
}

}  // namespace
}  // namespace orbisk::assets::testing
