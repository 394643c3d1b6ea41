/*
 * Keeps a language code and three volumes, tells listeners when one changes, and signs scores for
 * the hosting page. The volume setters share SetVolume, and loading goes through them too, so a
 * loaded value that differs from the current one fires its signal like any other change. Volumes
 * are written to the preference store, while the language stays in memory.
 */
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
  // Nobody can have subscribed yet, so changes made by this load reach no listener.
  LoadInGameOptions();
}

void GameOptions::SetLanguage(const std::string& language) {
  if (language == _language) return;
  _language = language;
  _languageChanged.Fire(language);
}

// The field is set before the signal fires, so a listener that reads the getter sees the new
// value.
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
  auto stored = [this](const char* key, float fallback) {
    return _store.HasKey(key) ? _store.GetFloat(key, fallback) : fallback;
  };
  SetSoundVolume(stored(SoundOptionKey, DefaultSoundVolume));
  SetMusicVolume(stored(MusicOptionKey, DefaultMusicVolume));
  SetAmbientVolume(stored(AmbientOptionKey, DefaultAmbientVolume));
}

void GameOptions::Refresh(bool inEditor) {
  LoadInGameOptions();
  if (!inEditor) return;
  // A missing key leaves the folder as it was.
  if (_store.HasKey(BunlesPathKey)) BundlesPath = _store.GetString(BunlesPathKey);
  if (_store.HasKey(CharLibraryPartsKey)) CharLibraryPath = _store.GetString(CharLibraryPartsKey);
}

void GameOptions::SendScoreToServer(std::int64_t score) const {
  if (!_pageScript) return;
  const std::string text = std::to_string(score);
  // The signature covers the very text that is sent: a score of 1500 is signed as the GUID
  // followed by "1500".
  const std::string arguments[] = {text, ComputeSignature(text)};
  _pageScript("SendResult", arguments);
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
    // Two digits with a leading zero keep the length fixed: byte 10 gives "0A", and 16 bytes give
    // 32 digits.
    std::snprintf(pair, sizeof pair, "%02X", digest[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace orbisk
