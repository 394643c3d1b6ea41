// WidgetServices: what the shared game widgets reach beyond their own scene object. Screens open through the UI
// manager of the current stage; while no UI is loaded, an attempt logs a warning and opens nothing. The shell plugs
// in the picture source, the randomness, the alliance banner colours and the map; until then the widgets show no
// pictures, know no banner colours and move no map.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "assets/audio/audio_id.h"
#include "core/random.h"
#include "core/ref.h"
#include "engine/render/color.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "state/rpc_source.h"
#include "ui/screen_ids.h"

namespace orbisk {

class WidgetServices {
 public:
  struct Plugs {
    ISpriteSource* sprites = nullptr;
    IRandom* random = nullptr;
    std::vector<engine::Color> bannerColors;
    // Moves the kingdom map to a location of the player's own kingdom.
    std::function<void(const Ref<KingdomLocation>&)> openMap;
    // The request client; the game's own connection when empty.
    RpcSource rpc;
    // Whether a tutorial runs; none runs while this is empty.
    std::function<bool()> tutorialInProgress;
    // Whether the bank has special offers for the player; none while this is empty.
    std::function<bool()> hasSpecialBankOffers;
  };

  // Replaces all plugs; an empty record unplugs them.
  static void Plug(Plugs plugs);
  static const Plugs& Current() noexcept;

  // Over the plugged source and the game data when they are there.
  static IconPreloader Icons();
  // A window's tab opened with `data`; false when there is no UI or no such tab.
  static bool OpenTab(WindowId window, size_t tabIndex, const std::any& data);
  static bool OpenPopup(PopupId popup, const std::any& data);
  // An entry under the current screen in the UI manager's history, as if the player had come that way; false
  // without a UI.
  static bool InsertHistory(WindowId window, size_t tabIndex, const std::any& data);
  // A fixed sound of the game's audio manager; nothing while there is none.
  static void PlaySound(assets::AudioId sound);
  static bool TutorialInProgress();
  static bool HasSpecialBankOffers();
  // Every screen closed; false without a UI.
  static bool CloseAll();
  // The text in the OK dialog; false without a UI.
  static bool ShowError(const std::string& text);
  // The dialog of a refused request: the not-enough-gold popup, or the error's text.
  static bool ShowError(ErrorMessageId error);
  // The request client, or null (with a warning) while there is no connection.
  static ActionServiceClient* Rpc();
  // False when no map is plugged in.
  static bool OpenMap(const Ref<KingdomLocation>& location);
  // The plugged randomness, or a generator of the widgets' own.
  static IRandom& Random();
};

}  // namespace orbisk
