/*
 * Gives widgets one static way to screens, sounds, pictures, requests, the map and random numbers.
 * Replaceable parts live in a single shared Plugs object, set by Plug and consulted on each call,
 * with a fallback where an entry is unset. Screen calls look up the UI manager afresh each time
 * and return false when there is none.
 */
#include "ui/widgets/game/widget_services.h"

#include <string>
#include <utility>

#include "assets/audio/audio_manager.h"
#include "core/log.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "model/localization/localization_ext.h"
#include "net/rpc_client2.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

WidgetServices::Plugs& Installed() {
  // Built on first use, so callers do not depend on the order in which static objects are
  // initialized.
  static WidgetServices::Plugs plugs;
  return plugs;
}

class NoSprites final : public ISpriteSource {
 public:
  // Answering false lets a caller that asks first avoid GetSprite, which throws.
  bool HasSprite(const std::string&) const override { return false; }
  assets::AsyncSprite& GetSprite(const std::string& name) override {
    throw KeyNotFoundError("No picture source is plugged in for '" + name + "'");
  }
};

engine::Handle<UIManager> FindUi(std::string_view what) {
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (!manager) Log::Format(LogType::Warning, "No UI manager to open {0}", {std::string(what)});
  return manager;
}

}  // namespace

// Replaces the whole set: an entry left unset in the new one also drops the old entry.
void WidgetServices::Plug(Plugs plugs) { Installed() = std::move(plugs); }

const WidgetServices::Plugs& WidgetServices::Current() noexcept { return Installed(); }

IconPreloader WidgetServices::Icons() {
  // Static, so that the reference to it stays valid after this function returns.
  static NoSprites none;
  ISpriteSource& source = Installed().sprites ? *Installed().sprites : none;
  return IconPreloader(source, Game::HasData() ? &Game::Data() : nullptr);
}

bool WidgetServices::OpenTab(WindowId window, size_t tabIndex, const std::any& data) {
  auto ui = FindUi(EnumName(window));
  return ui && Navigator(ui).OpenTab(window, tabIndex, data);
}

bool WidgetServices::OpenPopup(PopupId popup, const std::any& data) {
  auto ui = FindUi(EnumName(popup));
  if (ui) Navigator(ui).OpenPopup(popup, data);
  // True says only that a manager was found to ask; OpenTab, in contrast, passes on the
  // navigator's own answer.
  return static_cast<bool>(ui);
}

bool WidgetServices::InsertHistory(WindowId window, size_t tabIndex, const std::any& data) {
  auto ui = FindUi(EnumName(window));
  if (ui) ui->InsertHistoryObject(window, tabIndex, data);
  return static_cast<bool>(ui);
}

void WidgetServices::PlaySound(assets::AudioId sound) {
  // Without a stage or an audio manager the sound is dropped without a log entry.
  if (!engine::Stage::HasCurrent()) return;
  if (auto* audio = assets::AudioManager::Of(engine::Stage::Current())) audio->Play(sound);
}

// An unset hook counts as no tutorial; it is tested before it is called.
bool WidgetServices::TutorialInProgress() { return Installed().tutorialInProgress && Installed().tutorialInProgress(); }

bool WidgetServices::HasSpecialBankOffers() {
  return Installed().hasSpecialBankOffers && Installed().hasSpecialBankOffers();
}

bool WidgetServices::CloseAll() {
  auto ui = FindUi("every screen's close");
  if (ui) ui->CloseAll();
  return static_cast<bool>(ui);
}

bool WidgetServices::ShowError(const std::string& text) {
  auto ui = FindUi("the error dialog");
  if (ui) ui->ShowError(text);
  return static_cast<bool>(ui);
}

bool WidgetServices::ShowError(ErrorMessageId error) {
  // Lack of gold has its own popup instead of an error text.
  if (error == ErrorMessageId::NotEnoughGold) return OpenPopup(PopupId::NotEnoughGoldPopup, {});
  return ShowError(LocalizationExt::GetErrorMessage(error));
}

ActionServiceClient* WidgetServices::Rpc() {
  // A plugged hook has the last word: if it returns null, the game's own client is not tried.
  // Callers must handle a null result.
  ActionServiceClient* rpc = Installed().rpc ? Installed().rpc() : (Game::HasRpc() ? &Game::Rpc() : nullptr);
  if (!rpc) Log::Warning("No connection to send a request on");
  return rpc;
}

bool WidgetServices::OpenMap(const Ref<KingdomLocation>& location) {
  if (!Installed().openMap) {
    // A location with X 12 and Y 7 is logged as "12:7".
    Log::Format(LogType::Warning, "No map to open at {0}",
                {location ? std::to_string(location->X) + ":" + std::to_string(location->Y) : "nothing"});
    return false;
  }
  Installed().openMap(location);
  return true;
}

IRandom& WidgetServices::Random() {
  // Kept between calls, so successive draws continue one sequence instead of starting again.
  static orbisk::Random own;
  return Installed().random ? *Installed().random : own;
}

}  // namespace orbisk
