// GameOptions: a self-contained options object: a name, a language code and three volumes with change events, kept
// under plain preference keys, and the game's GUID with which a score is signed. The client's own sound and
// language settings are SettingsManager's; nothing else reads these.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk {
namespace engine {
class PreferenceStore;
}

class GameOptions {
 public:
  static constexpr const char* SoundOptionKey = "SoundVolumeOption";
  static constexpr const char* MusicOptionKey = "MusicVolumeOption";
  static constexpr const char* AmbientOptionKey = "AmbientVolumeOption";
  static constexpr const char* BunlesPathKey = "BundlesPath";
  static constexpr const char* CharLibraryPartsKey = "CharLibrary";
  static constexpr float DefaultSoundVolume = 1.0f;
  static constexpr float DefaultMusicVolume = 1.0f;
  static constexpr float DefaultAmbientVolume = 1.0f;

  // Calls a script function of the page that hosts the game, with text arguments.
  using PageScript = std::function<void(std::string_view function, std::span<const std::string> arguments)>;

  // Folders of the asset bundles and of the character library, saved game data and the default character's
  // configuration, as the options' file gives them.
  std::string BundlesPath, CharLibraryPath, SaveData, DefaultCharacterConfig;

  // Loads the stored volumes. The store must outlive the options.
  GameOptions(const Lifetime& lifetime, engine::PreferenceStore& store, std::string gameGuid);

  const std::string& GameName() const noexcept { return _gameName; }
  void SetGameName(std::string name) { _gameName = std::move(name); }
  const std::string& Language() const noexcept { return _language; }
  void SetLanguage(const std::string& language);
  float SoundVolume() const noexcept { return _soundVolume; }
  float MusicVolume() const noexcept { return _musicVolume; }
  float AmbientVolume() const noexcept { return _ambientVolume; }
  // A changed value is stored with the other two and announced; an equal one does nothing.
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  void SetAmbientVolume(float volume);

  ISignalSubsribe<std::string>& LanguageChanged() noexcept { return _languageChanged; }
  ISignalSubsribe<float>& SoundVolumeChanged() noexcept { return _soundChanged; }
  ISignalSubsribe<float>& MusicVolumeChanged() noexcept { return _musicChanged; }
  ISignalSubsribe<float>& AmbientVolumeChanged() noexcept { return _ambientChanged; }

  const std::string& StaticGameGUID() const noexcept { return _gameGuid; }
  // A new random GUID (lower-case 8-4-4-4-12), kept as the game's.
  const std::string& CreateNewGUID();
  // MD5 of the GUID's text followed by `data`, as 32 upper-case hexadecimal digits.
  std::string ComputeSignature(std::string_view data) const;

  void LoadInGameOptions();
  void SaveInGameOptions();
  // The stored volumes; in the editor also the two folders, from their preferences where stored.
  void Refresh(bool inEditor);
  // Hands the score and its signature to the hosting page's "SendResult"; nothing without a page.
  void SendScoreToServer(std::int64_t score) const;
  void SetPageScript(PageScript script) { _pageScript = std::move(script); }

 private:
  void SetVolume(float& field, float volume, Signal<float>& changed);

  engine::PreferenceStore& _store;
  PageScript _pageScript;
  std::string _gameName = "MyGame";
  std::string _language = "en";
  std::string _gameGuid;
  float _soundVolume = 1.0f, _musicVolume = 1.0f, _ambientVolume = 1.0f;
  Signal<std::string> _languageChanged;
  Signal<float> _soundChanged, _musicChanged, _ambientChanged;
};

}  // namespace orbisk
