// UIManager: the one way screens are opened, closed and gone back through.
//
// Shows and back steps go through one queue and run one at a time, each with the transitions it waits for, at most
// one starting per frame; while one is queued or running, screens take no taps (IsInputBlocked, AcceptsInput), so
// a second tap cannot act on a screen that is already going (a canvas group on the manager's object turns the
// controls below it off meanwhile). Closing a screen that is not the current one, closing
// the top window and closing everything act at once, beside the queue.
//
// Pages and popups enter the history; Back closes the current one and shows the entry below it again with its data
// and the tab last seen there. Any popup ends the showing of the page beneath it (and so the activation of its tab);
// closing the popup shows the page again. Screens are made from the catalogue's templates on first use and pooled:
// one instance per id, with a fresh showing lifetime at every show. A pooled screen not shown for `poolIdleSeconds`
// is let go at the next close, with the tabs it holds and what they keep, unless it is among the `poolKeptScreens`
// last shown or something still stands on it (the history, the queue, a tab shown from it); its next opening makes
// it again as a first one does. So the screens a player goes back and forth between open again at once, and those
// looked at once in a long session do not stay.
//
// A show of a screen whose earlier show still waits in the queue, or that shows on top, may be taken into that show
// by the screen itself (TakeIntoWaitingShow, TakeWhileShown): a burst of pushes that each open the same window then
// leaves one show in the queue, not one a push, each holding the input a frame or more.
//
// The back key (Escape, the phone's back button) is read once per frame: while no operation is queued or running
// and the history holds a screen, it is that screen's OnBackClick. Enter, where no focused control takes it,
// presses the button of a popup that shows only one.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/scene/component.h"
#include "engine/templates/template_library.h"
#include "ui/screen_catalogue.h"
#include "ui/ui_history.h"

namespace orbisk {

namespace engine::ui {
class CanvasGroup;
}

class GenericWindow;
class PopupContent;
class PopupWindows;
class WindowShell;
class Tab;
class TopWindow;
class UIController;

class UIManager : public engine::Component {
 public:
  // The library must outlive the manager.
  UIManager(ScreenCatalogue catalogue, engine::TemplateLibrary& library);
  ~UIManager() override;

  // Where instances go; made under the manager's object when left empty.
  engine::Handle<engine::SceneObject> pagesContainer, popupsContainer, topWindowsContainer;
  // Plays a transition of the popup frame ("Show", "Hide", "ShowPanel", "HidePanel") or of the top-window layer
  // ("Show", "Hide"); by default one frame passes.
  std::function<engine::Routine(std::string_view trigger)> transition, topWindowTransition;
  // The shared popup frame that contents open and close; none in a bare manager.
  engine::Handle<PopupWindows> popupFrame;
  // The shared window frame handed to every window page; none in a bare manager.
  engine::Handle<WindowShell> windowShell;
  // The PC build's layout folder: a screen's template there ("Pc/Popups/OkDialogPopUp") replaces the phone one.
  static constexpr std::string_view kPcLayoutFolder = "Pc/";
  // How long a closed screen stays pooled without being shown again, on the stage's real clock, and how many of
  // those last shown stay however long ago that was.
  double poolIdleSeconds = 10 * 60;
  size_t poolKeptScreens = 8;
  // Consulted first by Back; true consumes the step.
  std::function<bool()> backCallback;
  void SetBackCallback(std::function<bool()> callback) { backCallback = std::move(callback); }
  const std::function<bool()>& BackCallback() const noexcept { return backCallback; }

  const ScreenCatalogue& Catalogue() const noexcept { return _catalogue; }

  // ---- Showing and closing.
  void ShowWindow(UIController& controller, const std::any& data, UIShowMode mode);
  void ShowPopup(PopupContent& content, const std::any& data);
  // The pooled content of the id, made on first use, opened with `data`. A missing template is logged.
  void OpenPopup(PopupId id, const std::any& data = {});
  // One step back; false when nothing was queued (a top window is open, the callback took it, or no history).
  bool Back();
  // The current screen: a back step; any other: closed at once. A screen already closing is left alone.
  void Close(UIController& controller);
  void CloseController(UIController* controller, UIController* next);
  void CloseTopWindow();
  // Drops the run of popups at the top of the history but `content` (which callers pass as the current one),
  // without showing them again, and closes `content`: the back step lands on the page under the whole run.
  void CloseAllPopups(PopupContent& content);
  void CloseAll();
  // The current screen's OnBackClick; with an empty history, the question whether to leave the game.
  void TryCloseCurrentUIController();
  // Shows `text` in the OK dialog.
  void ShowError(const std::string& text);

  // While an operation is queued or running.
  bool IsInputBlocked() const noexcept { return _running || !_queue.empty(); }

  // ---- Screens by id. Empty, with the missing template logged, when there is none.
  engine::Handle<GenericWindow> GetGenericWindow(WindowId id);
  engine::Handle<Tab> GetTab(WindowId id, size_t index);
  engine::Handle<TopWindow> GetTopWindow(WindowId id);

  // ---- History.
  const std::vector<HistoryUIItem>& History() const noexcept { return _history; }
  UIController* GetCurrentController() const;
  bool HasActiveController() const { return GetCurrentController() != nullptr; }
  // Whether a page shows: the current screen is one, or is a popup straight over one.
  bool HasWindowActiveController() const;
  // Whether a popup of exactly the class T is in the history.
  template <class T>
  bool HistoryHasPopupType() const {
    return HistoryHasPopupType(typeid(T));
  }
  bool HistoryHasPopupType(const std::type_info& type) const;
  // The record of the first history entry that is the window of `id`; none when it is not in the history.
  std::optional<TabWindowHistoryData> GetWindowHistory(WindowId id);
  size_t HistoryPagesCount() const;
  UIHistoryMoveDirection GetHistoryDirection() const;
  // Records `tab` as the tab to show again on the top page, when that page is the tab's own window.
  void SaveCurrentTabToHistory(Tab& tab);
  // Replaces the data of the top page when it is `window`'s.
  void SaveTabDataToHistory(UIController& window, std::any data);
  // Free state a screen keeps on its own (the last) entry; empty with no history.
  std::any GetHistoryData() const;
  void SetHistoryData(std::any data);
  // Pushes an entry without showing anything, so that Back walks through it: a window at one of its tabs.
  void InsertHistoryObject(WindowId id, size_t tabIndex, std::any windowData);

  // State that a window parks between showings.
  void AddDataToWindowStorage(WindowId id, std::any data) { _windowDataStorage.insert_or_assign(id, std::move(data)); }
  std::any GetDataFromWindowStorage(WindowId id) const;
  void ClearWindowStorage() { _windowDataStorage.clear(); }
  bool IsHudVisible() const noexcept { return _hudVisible; }

  // ---- What the UI does, for the HUD, the tutorial and the platform.
  ISignalSubsribe<engine::Handle<UIController>>& OnOpen() { return _onOpen; }
  ISignalSubsribe<engine::Handle<UIController>>& OnClose() { return _onClose; }
  // A page about to be shown, before it shows: the window, or none when the page is not one.
  ISignalSubsribe<engine::Handle<GenericWindow>>& OnWillOpen() { return _onWillOpen; }
  ISignalSubsribe<>& OnHudOpened() { return _onHudOpened; }
  ISignalSubsribe<>& OnHudClosed() { return _onHudClosed; }
  ISignalSubsribe<UIActionKind, engine::Handle<engine::Component>>& OnUIAction() { return _onUIAction; }
  void NotifyOnUIAction(UIActionKind kind, engine::Component& source);
  // The same signals, subscribed for a lifetime.
  void SubscribeOnOpen(const Lifetime& lifetime, std::function<void(engine::Handle<UIController>)> handler) {
    _onOpen.Subscribe(lifetime, std::move(handler));
  }
  void SubscribeOnClose(const Lifetime& lifetime, std::function<void(engine::Handle<UIController>)> handler) {
    _onClose.Subscribe(lifetime, std::move(handler));
  }
  void SubscribeOnWillOpen(const Lifetime& lifetime, std::function<void(engine::Handle<GenericWindow>)> handler) {
    _onWillOpen.Subscribe(lifetime, std::move(handler));
  }
  void SubscribeOnHudOpen(const Lifetime& lifetime, std::function<void()> handler) {
    _onHudOpened.Subscribe(lifetime, std::move(handler));
  }
  void SubscribeOnHudClose(const Lifetime& lifetime, std::function<void()> handler) {
    _onHudClosed.Subscribe(lifetime, std::move(handler));
  }
  void SubscribeOnTutorialAction(const Lifetime& lifetime, std::function<void(std::any)> handler) {
    _onTutorialAction.Subscribe(lifetime, std::move(handler));
  }
  void SubscribeOnHint(const Lifetime& lifetime, std::function<void(std::string)> handler) {
    _onHint.Subscribe(lifetime, std::move(handler));
  }
  void SubscribeOnUIAction(const Lifetime& lifetime,
                           std::function<void(UIActionKind, engine::Handle<engine::Component>)> handler) {
    _onUIAction.Subscribe(lifetime, std::move(handler));
  }
  // What the player did that a tutorial step waits for: a tutorial anchor, a popup hidden, a text such as "Attack".
  ISignalSubsribe<std::any>& OnTutorialAction() { return _onTutorialAction; }
  void NotifyOnTutorialAction(const std::any& action) { _onTutorialAction.Fire(action); }
  // The hint texts that the hint panel shows; an empty text hides it.
  ISignalSubsribe<std::string>& OnHint() { return _onHint; }
  void ShowHint(const std::string& text) { _onHint.Fire(text); }
  void ResetHint() { _onHint.Fire(std::string()); }

  // Where hints and tutorial overlays place themselves: `adaptivePanel` when set, else the manager's own object.
  engine::Handle<engine::SceneObject> adaptivePanel;
  engine::Handle<engine::SceneObject> UIContent() const { return adaptivePanel ? adaptivePanel : ObjectHandle(); }

 protected:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  engine::Routine Worker();
  engine::Routine ShowWindowAsync(engine::Handle<UIController> controller, std::any data);
  engine::Routine ShowPopupAsync(engine::Handle<UIController> controller, std::any data);
  engine::Routine ShowTopWindowAsync(engine::Handle<UIController> controller, std::any data);
  engine::Routine CloseTopWindowAysnc();
  engine::Routine BackAsync();
  engine::Routine CloseAllAsync();
  engine::Routine Transition(std::string_view trigger);
  engine::Routine TopWindowTransition(std::string_view trigger);
  // The template of a screen in this build's layout.
  std::string LayoutPath(const std::string& path) const;

  // An operation of the queue; a show knows its screen and the data it shows with, which a later show of the same
  // screen may replace before it runs.
  struct Operation {
    std::function<engine::Routine()> run;
    engine::Handle<UIController> shows;
    std::shared_ptr<std::any> data;
  };
  void Enqueue(Operation operation);
  // Queues `show` of the controller with `data`, unless the controller takes the data into a show of its own that
  // waits in the queue or that it is showing on top.
  void QueueShow(UIController& controller, const std::any& data, bool topWindow,
                 engine::Routine (UIManager::*show)(engine::Handle<UIController>, std::any));
  // The controller shows on top and nothing waits before a show of it: the last top window for a top window, else
  // the current screen while no operation is queued or running.
  bool ShowsOnTop(const UIController& controller, bool topWindow) const;
  // The controls below the manager take input only while no operation is queued or running.
  void UpdateInputGate();
  // A fresh showing for the controller, under the screens' lifetime, which CloseAll ends; a top window's showing
  // hangs on the manager's own instead, since it stays open through CloseAll.
  void GiveLifetime(UIController& controller, bool topWindow = false);
  static void EndLifetime(UIController& controller);
  void SafeShow(UIController& controller, const std::any& data);
  void SafeHide(UIController& controller, UIController* next);
  void ShowHud();
  void HideHud();
  void PressTheTopScreensOnlyButton();

  // One screen made from its template under `parent`; empty, with the fault logged, when the template is missing
  // or holds no T.
  template <class T>
  engine::Handle<T> CreateController(const ScreenId& id, const std::string& path,
                                     const engine::Handle<engine::SceneObject>& parent);
  // The pooled window of the id, made under `parent` on first use; empty when its template holds no T.
  template <class T>
  engine::Handle<T> GetWindow(WindowId id, const engine::Handle<engine::SceneObject>& parent);
  // The last entry of the history, or none; the pop's caller makes sure there is one.
  HistoryUIItem* HistoryPeek() { return _history.empty() ? nullptr : &_history.back(); }
  const HistoryUIItem* HistoryPeek() const { return _history.empty() ? nullptr : &_history.back(); }
  void HistoryPush(HistoryUIItem item) { _history.push_back(std::move(item)); }
  HistoryUIItem HistoryPop();
  bool TemplateExists(const std::string& path) const;
  std::optional<std::vector<engine::Handle<Tab>>> GetWindowTabs(WindowId id);
  // A window whose tabs were let go with another window that held them takes them again, made afresh, before it
  // shows.
  void ClaimTabsAgain(GenericWindow& window);

  // ---- Letting go of pooled screens.
  // Records that the screen shows, or has just stopped showing, now.
  void NoteSeen(UIController& controller);
  // Something stands on the screen: it shows, waits in the queue, or is in either history.
  bool InUse(const UIController& controller) const;
  // The pooled tabs whose elements lie below the screen, and so go with it.
  std::vector<TabId> TabsBelow(const UIController& controller) const;
  bool CanLetGo(const UIController& controller) const;
  void LetGo(UIController& controller);
  void LetGoOfIdleScreens();

  ScreenCatalogue _catalogue;
  engine::TemplateLibrary& _library;
  LifetimeDefinition _lifetimeDefinishion;
  LifetimeDefinition _wndLifetimeDefinition;
  Signal<engine::Handle<UIController>> _onOpen, _onClose;
  Signal<engine::Handle<GenericWindow>> _onWillOpen;
  Signal<> _onHudOpened, _onHudClosed;
  Signal<UIActionKind, engine::Handle<engine::Component>> _onUIAction;
  Signal<std::any> _onTutorialAction;
  Signal<std::string> _onHint;

  std::vector<HistoryUIItem> _history;
  std::vector<engine::Handle<UIController>> _topWindowsHistory;
  bool _closingTopWindow = false;
  std::deque<Operation> _queue;
  // Runs what is queued while there is something; Enqueue starts it.
  engine::RoutineHandle _worker;
  bool _running = false;
  // The screen that the running operation shows, taken off the queue.
  engine::Handle<UIController> _runningShows;
  engine::Handle<engine::ui::CanvasGroup> _inputGate;
  bool _hudVisible = true;
  bool _backKeyDown = false;
  bool _enterKeyDown = false;
  std::map<WindowId, engine::Handle<UIController>> _windowsPool;
  std::map<TabId, engine::Handle<Tab>> _tabsPool;
  std::map<PopupId, engine::Handle<PopupContent>> _popupsPool;
  std::map<WindowId, std::any> _windowDataStorage;
  // The pooled windows, top windows and popups by when each was last seen, the longest unseen first.
  struct SeenScreen {
    engine::Handle<UIController> screen;
    double at = 0;
  };
  std::vector<SeenScreen> _seen;
};

}  // namespace orbisk
