/*
 * Turns scene, pointer and animation events into calls on AudioItemProp, which picks the library
 * and starts the clip. Each play looks up the stage's audio manager through ManagerOf first and
 * gives up after a logged warning when there is none. AudioItem::Play is the shared path of the
 * simple components, while AnimEventAudioItem finds its reference by name among its own entries.
 * The Describe functions bind fields to property names, and the macros at the end register the
 * components that have one.
 */
#include "assets/audio/audio_item.h"

#include <array>
#include <utility>

#include "assets/audio/audio_manager.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/button.h"

namespace orbisk::assets {
namespace {

AudioManager* ManagerOf(engine::Component& component) {
  AudioManager* manager = AudioManager::Of(component.Stage());
  if (!manager) Log::Warning("[AudioItem] - There is no audio manager to play on", &component);
  return manager;
}

// Members<T> is a separate type for each component, hence the template. The fields sit inside the
// nested clip, so they are bound through accessor pairs and not through member pointers.
template <class T>
void DescribeClip(engine::Members<T>& members) {
  members
      .Property(
          "library", [](const T& item) { return item.clip.library; },
          [](T& item, const std::string& value) { item.clip.library = value; })
      .Property(
          "clip", [](const T& item) { return item.clip.clip; }, [](T& item, int value) { item.clip.clip = value; })
      .Property(
          "volume", [](const T& item) { return item.clip.volume; },
          [](T& item, float value) { item.clip.volume = value; });
}

}  // namespace

void AudioItem::Describe(engine::Members<AudioItem>& members) { DescribeClip(members); }
void AutoStartAudioItem::Describe(engine::Members<AutoStartAudioItem>& members) { DescribeClip(members); }

void EventAudioItem::Describe(engine::Members<EventAudioItem>& members) {
  DescribeClip(members);
  members.Property("events", &EventAudioItem::events);
}

void ButtonAudioItem::Describe(engine::Members<ButtonAudioItem>& members) {
  DescribeClip(members);
  members.Property("playOnPress", &ButtonAudioItem::playOnPress).Property("pitch", &ButtonAudioItem::pitch);
}

AudioManager* AudioItem::Manager() { return ManagerOf(*this); }

engine::Handle<AsyncAudioSource> AudioItem::Play() {
  AudioManager* manager = Manager();
  return manager ? clip.Play(*manager, this) : engine::Handle<AsyncAudioSource>();
}

void EventAudioItem::On(AudioItemEvent event) {
  // A bit test: events = 3 sounds on Created (1) and Enabled (2) but not on Disabled, since 3 & 4
  // is 0.
  if (events & int(event)) Play();
}

void ButtonAudioItem::OnCreated() {
  // Read once here to decide on the click listener, so playOnPress must be set before the
  // component is created.
  if (playOnPress) return;
  if (auto button = GetComponent<engine::ui::Button>()) button->AddClickListener(Existence(), [this] { Sound(); });
}

void ButtonAudioItem::OnPointerDown(engine::PointerEvent&) {
  if (playOnPress) Sound();
}

void ButtonAudioItem::Sound() {
  if (auto source = Play()) source->SetPitch(pitch);
}

// The first entry with the name wins. The pointer leads into clips and holds only until that
// vector changes; an unknown name gives null, and the operations then do nothing.
const AudioItemProp* AnimEventAudioItem::Find(const std::string& name) const {
  for (const auto& entry : clips) {
    if (entry.Name == name) return &entry.Clip;
  }
  return nullptr;
}

AudioManager* AnimEventAudioItem::Manager() { return ManagerOf(*this); }

void AnimEventAudioItem::PlayOneShot(const std::string& name) {
  const auto* prop = Find(name);
  if (auto* manager = prop ? Manager() : nullptr) prop->PlayOneShot(*manager, this);
}

void AnimEventAudioItem::PlaySong(const std::string& name) {
  const auto* prop = Find(name);
  if (auto* manager = prop ? Manager() : nullptr) prop->Play(*manager, this);
}

void AnimEventAudioItem::PlayLooped(const std::string& name) {
  const auto* prop = Find(name);
  auto* manager = prop ? Manager() : nullptr;
  if (!manager) return;
  // Play follows the library's play type, so a one-shot library starts the clip unlooped. Setting
  // the loop afterwards is early enough, because the source checks it only when the clip's length
  // has passed.
  if (auto source = prop->Play(*manager, this)) source->SetLoop(true);
}

void AnimEventAudioItem::StopSong(const std::string& name) {
  const auto* prop = Find(name);
  if (auto* manager = prop ? Manager() : nullptr) prop->Stop(*manager, this, true);
}

void AnimEventAudioItem::OnAnimationEvent(const engine::ClipEvent& event) {
  using Operation = void (AnimEventAudioItem::*)(const std::string&);
  static constexpr std::array<std::pair<std::string_view, Operation>, 4> Operations{{
      {"PlayOneShot", &AnimEventAudioItem::PlayOneShot},
      {"PlaySong", &AnimEventAudioItem::PlaySong},
      {"PlayLooped", &AnimEventAudioItem::PlayLooped},
      {"StopSong", &AnimEventAudioItem::StopSong},
  }};
  // Names must match exactly; an event with another name is ignored.
  for (const auto& [name, operation] : Operations) {
    if (event.name == name) return (this->*operation)(event.argument);
  }
}

}  // namespace orbisk::assets

ORBISK_REGISTER_COMPONENT(orbisk::assets::AudioItem)
ORBISK_REGISTER_COMPONENT(orbisk::assets::AutoStartAudioItem)
ORBISK_REGISTER_COMPONENT(orbisk::assets::EventAudioItem)
ORBISK_REGISTER_COMPONENT(orbisk::assets::ButtonAudioItem)
