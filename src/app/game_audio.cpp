/*
 * Plays the game's music and sounds by listening to settings, shown states, timers and marches.
 * The constructor makes an audio manager on an object that stays across scene loads, and
 * FollowPeriod then binds the listeners to a lifetime given by the caller. Those listeners hold
 * this object, so the period has to end before it is destroyed. The timer and march tables
 * remember what was last seen, because a sound depends on a change and not on the present value
 * alone.
 */
#include "app/game_audio.h"

#include <algorithm>

#include "assets/audio/async_audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "game/settings_manager.h"
#include "game/timer_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/map/map_war_state_manager.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

// Muted, both groups are off whatever their switches say.
assets::AudioPreferences PreferencesOf(const SettingsManager& settings) {
  return {.musicOn = settings.IsMusicOn && !settings.AudioMute,
          .soundOn = settings.IsSoundOn && !settings.AudioMute,
          .musicVolume = settings.MusicVolume,
          .soundVolume = settings.SoundsVolume};
}

}  // namespace

// What the music follows: the state shown, and the war state of the player's map.
class GameAudio::Triggers final : public assets::IMusicTriggers {
 public:
  assets::MusicScene CurrentScene() const override {
    switch (Game::Manager().CurrentState()) {
      case GameState::City: return assets::MusicScene::City;
      case GameState::Kingdom: return assets::MusicScene::Kingdom;
      default: return assets::MusicScene::Other;
    }
  }

  bool IsInWarState() const override {
    // HasState is asked first, as there is no map to look at without a player's state; the answer
    // is then false.
    return Game::HasState() && Game::State().MapManager().Context().MapWarManager().IsInWarState();
  }

  void SubscribeOnMarchesChanged(const Lifetime& lifetime, std::function<void()> handler) override {
    // Without a player's state nothing is subscribed and nothing is tried again later, so the
    // state has to exist by the time the triggers are set.
    if (!Game::HasState()) return;
    auto& context = Game::State().MapManager().Context();
    context.UserMarches().SubscribeOnChanged(lifetime, [handler](const Ref<MarchInfo>&) { handler(); });
    context.IncomingAttack().SubscribeOnChanged(
        lifetime, [handler](const Ref<MarchId>&, const IncomingAttackChangeAction&) { handler(); });
  }
};

GameAudio::GameAudio(engine::AudioSystem& system, assets::AsyncAudioManager& clips)
    : _own(Lifetimes::Define(Lifetime::Eternal(), "Audio")), _triggers(std::make_unique<Triggers>()) {
  auto object = engine::SceneObject::Create("Audio");
  // The manager has to survive scene loads, or the music would end with the scene it started in.
  object->KeepAcrossLoads();
  _manager = object->AddComponent<assets::AudioManager>(system, clips, PreferencesOf(Game::Settings()));
  // Captures the manager's handle and not this object; the handle is tested on each change because
  // the scene object can be destroyed on its own.
  Game::Settings().ListenSettingsChange(_own.Lifetime(), [manager = _manager] {
    if (manager) manager->SetPreferences(PreferencesOf(Game::Settings()));
  });
}

GameAudio::~GameAudio() {
  // Listening stops first, so no settings change reaches the manager while it is taken down.
  _own.Terminate();
  if (!engine::Stage::HasCurrent()) return;
  // Sources belong to scene objects that may outlive this one, so each lets go of its clip here,
  // those on inactive objects included. The manager's own object goes last.
  for (auto& source : engine::Stage::Current().FindObjectsOfType<assets::AsyncAudioSource>(engine::Inactive::Include)) {
    if (source) source->SetAudioClip(nullptr);
  }
  if (_manager) _manager->Object().Destroy();
}

void GameAudio::FollowPeriod(const Lifetime& period) {
  if (!_manager) return;
  _manager->SetMusicTriggers(period, *_triggers);
  Game::Manager().ListenStateChanged(period, [this] { StateShown(Game::Manager().CurrentState()); });
  FollowTimers(period);
  FollowMarches(period);
}

void GameAudio::FollowTimers(const Lifetime& period) {
  // Kinds known from an earlier period are forgotten, so a timer that ended between periods cannot
  // sound in this one.
  _timerKinds.clear();
  Game::Timers().ListenTimerChange(period, [this](const TimerId& id, TimerManager::TimerAction action) {
    const std::string key = id.Id.Value();
    auto known = _timerKinds.find(key);
    // The kind is noted while the timer can still be looked up, since the finish is answered from
    // this table alone. Any action but Finished can fill it, but only Added plays the training
    // sound: a training timer first seen through another action is noted silently.
    if (action != TimerManager::TimerAction::Finished) {
      const Ref<TimerInfo> info = Game::Timers().GetTimerInfo(id);
      if (!info) return;
      if (known == _timerKinds.end()) {
        _timerKinds.emplace(key, info->TimerKind);
        const bool training =
            info->TimerKind == TimerKind::TrainTimer || info->TimerKind == TimerKind::BeastsTrainTimer;
        if (action == TimerManager::TimerAction::Added && training && _manager) _manager->PlayNamed("TrainStart");
      }
      return;
    }
    // A finish for a timer never noted makes no sound, nor does a second finish for the same one.
    if (known == _timerKinds.end()) return;
    // Copied out first, as erasing the entry invalidates the iterator.
    const TimerKind kind = known->second;
    _timerKinds.erase(known);
    if (!_manager) return;
    switch (kind) {
      case TimerKind::BuildTimer: _manager->PlayNamed("BuildComplete"); break;
      case TimerKind::TrainTimer:
      case TimerKind::BeastsTrainTimer:
      case TimerKind::ResearchTimer:
      case TimerKind::HealTimer:
      case TimerKind::CraftTimer: _manager->PlayNamed("Complete"); break;
      default: break;
    }
  });
}

void GameAudio::FollowMarches(const Lifetime& period) {
  _marchStates.clear();
  if (!Game::HasState()) return;
  auto& marches = Game::State().MapManager().Context().UserMarches();
  marches.SubscribeOnChanged(period, [this](const Ref<MarchInfo>& march) {
    if (!march || !march->MarchId || !_manager) return;
    auto known = std::ranges::find_if(_marchStates, [&](const auto& entry) { return entry.first == *march->MarchId; });
    // Zero stands for a march not seen before, so its first report counts as a change from 0.
    const std::int32_t before = known == _marchStates.end() ? 0 : known->second;
    const std::int32_t now = march->MarchState;
    if (known == _marchStates.end()) {
      _marchStates.emplace_back(*march->MarchId, now);
    } else {
      known->second = now;
    }
    // Reports that leave the state as it was are silent, so a march that is reported repeatedly
    // during one fight sounds once. A new march reported as MovingForward, Engaged and Engaged
    // again plays "MarchOut", then "Fight", then nothing.
    if (now == before) return;
    auto is = [now](MarchState state) { return now == static_cast<std::int32_t>(state); };
    // Only a first sighting, or a move out of state 0, counts as setting out; a march that returns
    // to MovingForward from another state is silent.
    if (before == 0 && is(MarchState::MovingForward)) {
      _manager->PlayNamed("MarchOut");
    } else if (is(MarchState::Engaged) || is(MarchState::FightingMonster) || is(MarchState::SiegingSatelliteCity)) {
      _manager->PlayNamed("Fight");
    }
  });
}

void GameAudio::LoginShown() {
  if (_manager) _manager->PlayWarTheme();
}

void GameAudio::StateShown(GameState state) {
  if (!_manager) return;
  switch (state) {
    case GameState::City: _manager->PlayCityTheme(); break;
    case GameState::Kingdom:
    case GameState::KingdomsMap: _manager->PlayWorldTheme(); break;
    // Other states start no theme here, so whatever is playing goes on.
    default: break;
  }
}

}  // namespace orbisk
