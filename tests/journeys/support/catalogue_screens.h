// CatalogueScreens: every screen of a build's catalogue as the program opens it by id: each built tab of each window
// at its index, each top window and each popup, all without a record. A journey rests on each of them; a benchmark
// times their openings.
#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "journeys/support/journey.h"
#include "ui/screen_catalogue.h"

namespace orbisk::journeys {

struct CatalogueScreen {
  enum class Kind { Tab, TopWindow, Popup };
  Kind kind = Kind::Tab;
  WindowId window{};  // a tab's window, or the top window
  std::size_t tab = 0;
  PopupId popup{};
  // "WindowId.Academy/TabId.ResearchCategoriesTab", "WindowId.LevelUp", "PopupId.OkDialogPopUp".
  std::string name;
};

// The catalogue's windows at each of their built tabs, then the top windows, then the popups, in the order of their
// ids; none on the list of screens not built yet.
std::vector<CatalogueScreen> CatalogueScreens(const ScreenCatalogue& catalogue);

// Why the screen does not open by its id alone over a new account's city (it needs a record, or a place that the
// city does not have); empty for every other screen. What such a screen logs as it opens is expected.
std::string_view WhyItCannotOpen(const CatalogueScreen& screen, BuildKind kind);

struct Opening {
  // Why it does not show (no template, another tab shown in its place, not shown at all); empty when it shows.
  std::string why;
  // The worst frame of the opening, in the main thread's processor time in the client: the first counts the
  // opening's call with its step, every later one also the dispatcher's queue before it.
  double worstSeconds = 0;
};

// Opens the screen by its id over what shows, with `data` as its record (none by default; a top window takes none),
// and steps frames until the interface takes taps again and then `settleFrames` more.
Opening OpenById(Player& player, const CatalogueScreen& screen, int settleFrames, const std::any& data = {});

// Closes every window, popup and top window, and brings a game that left the city back to it.
void BackToTheCity(sandbox::SandboxServer& server, Player& player);

}  // namespace orbisk::journeys
