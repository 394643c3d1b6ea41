#include "game/game_options.h"

#include <openssl/evp.h>

#include <cstdio>

#include "engine/prefs/preference_store.h"
#include "game/guid_text.h"

namespace orbisk {

GameOptions::GameOptions(const Lifetime& lifetime, engine::PreferenceStore& store, std::string gameGuid)
    : _store(store),
      _gameGuid(std::move(gameGuid)),
      _languageChanged(lifetime),
      _soundChanged(lifetime),
      _musicChanged(lifetime),
      _ambientChanged(lifetime) {
  LoadInGameOptions();
}

void GameOptions::SetLanguage(const std::string& language) {
  if (language == _language) return;
  _language = language;
  _languageChanged.Fire(language);
}

void GameOptions::SetVolume(float& field, float volume, Signal<float>& changed) {
  if (volume == field) return;
  field = volume;
  changed.Fire(volume);
  SaveInGameOptions();
}

void GameOptions::SetSoundVolume(float volume) { SetVolume(_soundVolume, volume, _soundChanged); }
void GameOptions::SetMusicVolume(float volume) { SetVolume(_musicVolume, volume, _musicChanged); }
void GameOptions::SetAmbientVolume(float volume) { SetVolume(_ambientVolume, volume, _ambientChanged); }

void GameOptions::LoadInGameOptions() {
  auto stored = [this](const char* key) { return _store.HasKey(key) ? _store.GetFloat(key, 1.0f) : 1.0f; };
  SetSoundVolume(stored(SoundOptionKey));
  SetMusicVolume(stored(MusicOptionKey));
  SetAmbientVolume(stored(AmbientOptionKey));
}

void GameOptions::SaveInGameOptions() {
  _store.SetFloat(SoundOptionKey, _soundVolume);
  _store.SetFloat(MusicOptionKey, _musicVolume);
  _store.SetFloat(AmbientOptionKey, _ambientVolume);
}

const std::string& GameOptions::CreateNewGUID() {
  _gameGuid = NewGuidText();
  return _gameGuid;
}

std::string GameOptions::ComputeSignature(std::string_view data) const {
  const std::string input = _gameGuid + std::string(data);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", digest[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace orbisk
