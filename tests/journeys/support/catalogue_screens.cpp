/*
 * Lists a catalogue's screens as flat entries, opens one over a running player's interface, judges
 * whether it shows and measures its frames, then clears the interface again. An entry's kind
 * decides which of its ids counts, both in the opening and in the judging after it. Its name takes
 * no part in opening: it is the key by which the exceptions are looked up. OpenById holds on to
 * the tab or top window that it opened and hands it to ShownOrWhy once the frames have run.
 * BackToTheCity undoes both the windows and a change of game state.
 */
#include "journeys/support/catalogue_screens.h"

#include <time.h>

#include <algorithm>
#include <functional>
#include <map>

#include "core/enum_names.h"
#include "engine/scene/scene_object.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/rewritten_replies.h"
#include "ui/generic_window.h"
#include "ui/popup_content.h"
#include "ui/tab.h"
#include "ui/top_window.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

// Processor time of the calling thread alone: waiting and the work of other threads are not in it.
// Only the difference of two readings on the same thread has a meaning.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Frames at most until a queued show has run: a window's fade and a popup's frame take well under a second.
constexpr int kOpeningFrames = 90;

// Takes null as not shown. A screen that calls itself showing under an inactive parent does not
// count either.
bool Shows(const UIController* screen) { return screen && screen->IsShowing() && screen->Object().ActiveInHierarchy(); }

// Empty when the screen shows. Of the two handles only the one of the screen's kind is set, and a
// popup has neither.
std::string ShownOrWhy(UIManager& screens, const CatalogueScreen& screen, const engine::Handle<Tab>& tab,
                       const engine::Handle<TopWindow>& top) {
  switch (screen.kind) {
    case CatalogueScreen::Kind::Tab:
      if (!Shows(screens.GetGenericWindow(screen.window).Get())) return "its window did not show";
      // The window showing is not enough: the tab opened must be the active one and stand under
      // active parents.
      if (!tab || !tab->IsActive() || !tab->Object().ActiveInHierarchy()) return "its window showed another tab";
      return {};
    case CatalogueScreen::Kind::TopWindow: return Shows(top.Get()) ? std::string() : "it did not show";
    case CatalogueScreen::Kind::Popup:
      // Popups are judged by the manager's current controller. The cast gives null when that is no
      // popup, and Shows turns null into a failure.
      return Shows(dynamic_cast<PopupContent*>(screens.GetCurrentController())) ? std::string() : "it did not show";
  }
  return {};
}

}  // namespace

// One walk over the window ids finds both tabs and top windows, so the top windows are kept apart
// and appended after the last tab.
std::vector<CatalogueScreen> CatalogueScreens(const ScreenCatalogue& catalogue) {
  std::vector<CatalogueScreen> screens, tops;
  for (const auto& [window, windowName] : EnumEntries<WindowId>()) {
    if (!catalogue.Has(window) || catalogue.IsUnbuilt(window)) continue;
    const auto& tabs = catalogue.WindowOf(window).tabs;
    // Asked of the full list, before unbuilt tabs are left out: a window whose tabs are all
    // unbuilt gives no entry, rather than passing for a top window.
    if (tabs.empty()) {
      tops.push_back({.kind = CatalogueScreen::Kind::TopWindow, .window = window, .name = ScreenName(window)});
      continue;
    }
    // The index counts unbuilt tabs too, since it is the tab's place in its window: of three tabs
    // with the second unbuilt, the entries carry 0 and 2.
    for (std::size_t t = 0; t < tabs.size(); ++t) {
      if (catalogue.IsUnbuilt(tabs[t])) continue;
      screens.push_back({.kind = CatalogueScreen::Kind::Tab,
                         .window = window,
                         .tab = t,
                         .name = ScreenName(window) + "/" + ScreenName(tabs[t])});
    }
  }
  screens.insert(screens.end(), tops.begin(), tops.end());
  for (const auto& [popup, popupName] : EnumEntries<PopupId>()) {
    if (!catalogue.Has(popup) || catalogue.IsUnbuilt(popup)) continue;
    screens.push_back({.kind = CatalogueScreen::Kind::Popup, .popup = popup, .name = ScreenName(popup)});
  }
  return screens;
}

// The reasons are string literals, so the returned view outlives the call. The rule for buildings'
// information goes by parts of the name and comes before the table.
std::string_view WhyItCannotOpen(const CatalogueScreen& screen, BuildKind kind) {
  // By name, and by name in one layout ("pc: " or "phone: " before it).
  static const std::map<std::string, std::string_view, std::less<>> screens{
      {"WindowId.EventInfo/TabId.EventsInfoTab", "it shows an event, and without one the event's name has no term"},
      {"WindowId.HeroSkillsUpgrade/TabId.HeroSkillUpgradeTab",
       "it opens on a talent or a talent's requirement, and logs the caller's mistake without one"},
      {"WindowId.PurchaseShopItems/TabId.PurchaseShopItemsTab",
       "it opens on the articles to buy, and logs the caller's mistake without them"},
      // A window asked for a tab that it does not offer logs the caller's mistake and shows its first tab.
      {"WindowId.Alliance/TabId.Alliance_ManagementTab",
       "the alliance's window offers it to the alliance's chief only"},
      {"WindowId.AllianceHallInfo/TabId.AllianceHallResourcesTab",
       "a hall's window offers it for a hall of the player's alliance only"},
      {"WindowId.AllianceHallInfo/TabId.AllianceHallReinforcementTab",
       "a hall's window offers it for a hall of the player's alliance only"},
      {"WindowId.AllianceStore/TabId.AllianceStore",
       "the alliance shop offers its stock to the alliance's treasurer and chief only"},
      {"WindowId.Forge/TabId.Forge_SetsTab", "the forge offers the sets beside a recipe chosen in its recipes only"},
  };
  // A building's information is offered only with a building type, a building or a research to show.
  if (screen.kind == CatalogueScreen::Kind::Tab && screen.name.find("/TabId.") != std::string::npos &&
      screen.name.find("GeneralInfo") != std::string::npos)
    return "a building's information opens on a building or a research, and logs the caller's mistake without one";
  // The bare name is looked up first, so a reason for both layouts wins over one for a single
  // layout.
  const std::string layout = (kind == BuildKind::Pc ? "pc: " : "phone: ") + screen.name;
  for (const std::string& key : {screen.name, layout}) {
    const auto found = screens.find(key);
    if (found != screens.end()) return found->second;
  }
  return {};
}

// An opening that fails before its first frame returns with the reason alone and a worst time of
// zero.
Opening OpenById(Player& player, const CatalogueScreen& screen, int settleFrames, const std::any& data) {
  UIManager* screens = player.Screens();
  if (!screens) return {.why = "no interface"};
  const double called = ThreadCpuSeconds();
  engine::Handle<Tab> tab;
  engine::Handle<TopWindow> top;
  switch (screen.kind) {
    case CatalogueScreen::Kind::Tab: {
      // A tab is one instance for the whole interface: it is opened in this window, whichever claimed it last.
      const auto window = screens->GetGenericWindow(screen.window);
      tab = window ? screens->GetTab(screen.window, screen.tab) : engine::Handle<Tab>();
      if (!tab) return {.why = "no template"};
      window->Open(*tab, data);
      break;
    }
    case CatalogueScreen::Kind::TopWindow:
      top = screens->GetTopWindow(screen.window);
      if (!top) return {.why = "no template"};
      top->Open();
      break;
    // Nothing is learnt here of a popup that could not be made; it comes out after the frames, as
    // one that did not show.
    case CatalogueScreen::Kind::Popup: screens->OpenPopup(screen.popup, data); break;
  }
  Opening opening;
  // The call ran outside the player's frames, so the client's count lacks it. Setting the start
  // back by its cost charges it to the first frame: with the count at 5.000 s and a call of 0.020
  // s the start is 4.980, and a frame of 0.010 s is measured as 0.030.
  double before = player.ClientCpuSeconds() - (ThreadCpuSeconds() - called);
  const auto frame = [&] {
    player.Frame();
    opening.worstSeconds = std::max(opening.worstSeconds, player.ClientCpuSeconds() - before);
    before = player.ClientCpuSeconds();
  };
  // One frame runs whatever the input's state, so that the call's cost is measured even when
  // nothing blocks taps.
  frame();
  // A screen that still blocks taps at the limit is not failed for that; it is judged as it then
  // stands.
  for (int f = 0; f < kOpeningFrames && screens->IsInputBlocked(); ++f) frame();
  for (int f = 0; f < settleFrames; ++f) frame();
  // A game that left the city is reported as such, and the screen itself is not looked at.
  opening.why = Game::Manager().CurrentState() != GameState::City ? "the game left the city"
                                                                  : ShownOrWhy(*screens, screen, tab, top);
  return opening;
}

void BackToTheCity(sandbox::SandboxServer& server, Player& player) {
  if (UIManager* screens = player.Screens()) {
    screens->CloseAll();
    screens->CloseTopWindow();
  }
  // The closings get these frames to run before the game's state is read.
  player.Frames(12);
  if (Game::Manager().CurrentState() == GameState::Kingdom) {
    Game::Manager().SwitchState(GameState::City);
    player.Wait(3s);
  }
  if (Game::Manager().CurrentState() != GameState::City) {
    // ASSERT_TRUE returns from this function only, which must therefore stay void; the caller goes
    // on unless it checks for a fatal failure itself.
    ASSERT_TRUE(BackInTheCity(server, player));
  }
}

}  // namespace orbisk::journeys
