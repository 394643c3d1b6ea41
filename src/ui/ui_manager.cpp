#include "ui/ui_manager.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_services.h"
#include "core/large_blocks.h"
#include "engine/input/event_handlers.h"
#include "engine/input/event_system.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_instantiator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "state/player_state.h"
#include "ui/frames/popup_windows.h"
#include "ui/frames/window_shell.h"
#include "ui/generic_window.h"
#include "ui/ok_content.h"
#include "ui/popup_content.h"
#include "ui/tab.h"
#include "ui/top_window.h"

namespace orbisk {

using engine::Handle;
using engine::SceneObject;

namespace {

bool IsPopup(const UIController* controller) { return dynamic_cast<const PopupContent*>(controller) != nullptr; }
bool IsWindow(const UIController* controller) { return dynamic_cast<const GenericWindow*>(controller) != nullptr; }

bool IsEnter(const engine::KeyEvent& key) {
  return !key.repeat && (key.key == engine::keys::kReturn || key.key == engine::keys::kKeypadEnter);
}

// A focused control that answers keys itself: a line of text, a button, a toggle.
bool TakesKeys(const Handle<SceneObject>& target) {
  return target && engine::EventSystem::HandlerObject<engine::IKeyHandler>(target);
}

// A popup or a top window stands over what lies below: keys no longer go to the control there that had the focus
// (the button that opened it, which Enter would press again).
void DropFocusBelow(UIController& shown) {
  auto& events = engine::EventSystem::Of(shown.Stage());
  if (const auto focused = events.Selected(); focused && !focused->IsChildOf(shown.Object())) events.SetSelected({});
}

engine::Routine OneFrame() { co_await engine::NextFrame{}; }

// The switch between the game states; none on a stage without a game.
IStateSwitcher* StatesOrNone() {
  try {
    return &Game::Manager();
  } catch (const UnfilledSlotError&) {
    return nullptr;
  }
}

// The holds of the resource provider's unload lock that the manager takes, one per show of a window, a top window or
// a popup, so that the sprites a closing screen lets go are still loaded for the one that opens. Every close lets
// all of them go a second later, newest first, also those of screens still shown below. It lives on the manager's
// object and goes with it.
class SpriteHolds final : public engine::Component {
 public:
  static SpriteHolds& Of(engine::Component& manager) {
    auto holds = manager.Object().GetComponent<SpriteHolds>();
    return holds ? *holds : *manager.Object().AddComponent<SpriteHolds>();
  }

  void Hold() {
    if (assets::GameAsyncResourcesProvider* provider = assets::ResourceServices::Of(Stage()).provider) {
      _iconCache.push_back(std::shared_ptr<void>(provider->LockUnload()));
    }
  }
  void ReleaseAll() {
    if (_iconCache.empty()) return;
    StartRoutine(DropLater(std::exchange(_iconCache, {})));
  }
  std::size_t Count() const noexcept { return _iconCache.size(); }

 private:
  static engine::Routine DropLater(std::vector<std::shared_ptr<void>> holds) {
    co_await engine::WaitRealSeconds{1};
    while (!holds.empty()) holds.pop_back();
  }

  std::vector<std::shared_ptr<void>> _iconCache;
};

Handle<SceneObject> ContainerUnder(engine::Component& owner, const char* name) {
  auto object = SceneObject::Create(name, owner.ObjectHandle(), owner.Transform().Kind());
  return object;
}

}  // namespace

UIManager::UIManager(ScreenCatalogue catalogue, engine::TemplateLibrary& library)
    : _catalogue(std::move(catalogue)),
      _library(library),
      _lifetimeDefinishion(Lifetimes::Define(Lifetime::Eternal())),
      _wndLifetimeDefinition(Lifetimes::Define(Lifetime::Eternal())),
      _onOpen(_lifetimeDefinishion.Lifetime()),
      _onClose(_lifetimeDefinishion.Lifetime()),
      _onWillOpen(_lifetimeDefinishion.Lifetime()),
      _onHudOpened(_lifetimeDefinishion.Lifetime()),
      _onHudClosed(_lifetimeDefinishion.Lifetime()),
      _onUIAction(_lifetimeDefinishion.Lifetime()),
      _onTutorialAction(_lifetimeDefinishion.Lifetime()),
      _onHint(_lifetimeDefinishion.Lifetime()) {}

UIManager::~UIManager() {
  _wndLifetimeDefinition.Terminate();
  _lifetimeDefinishion.Terminate();
}

void UIManager::OnCreated() {
  if (!pagesContainer) pagesContainer = ContainerUnder(*this, "Pages");
  if (!popupsContainer) popupsContainer = ContainerUnder(*this, "Popups");
  if (!topWindowsContainer) topWindowsContainer = ContainerUnder(*this, "TopWindows");
  _inputGate = engine::GetOrAddComponent<engine::ui::CanvasGroup>(Object());
  UpdateInputGate();
  engine::EventSystem::Of(engine::Stage::Current()).AddKeyListener(Existence(), [this](const engine::KeyEvent& key) {
    if (key.key == engine::keys::kEscape) {
      _backKeyDown = true;
    } else if (IsEnter(key) && !TakesKeys(engine::EventSystem::Of(Stage()).KeyTarget())) {
      _enterKeyDown = true;
    } else {
      return;
    }
    WakeCalls();
  });
}

// The back key leaves nothing to a switch of states or to a tutorial under way. A top window stands above every
// screen: while one is open the key closes it and leaves what lies below as it was. Else it closes the current
// screen; with no screen open it asks whether to leave the game in the city, and goes back to the city from the
// maps; on a stage without a game it does nothing. Enter is let through on the same terms. Asleep until one of the
// two wakes it.
void UIManager::OnUpdate() {
  if (!_backKeyDown && !_enterKeyDown) {
    SleepCalls(Calls::Update);
    return;
  }
  const bool back = std::exchange(_backKeyDown, false);
  const bool enter = std::exchange(_enterKeyDown, false);
  if (IsInputBlocked()) return;
  IStateSwitcher* states = StatesOrNone();
  if (states && states->SwitchInProcess()) return;
  if (Game::HasState() && Game::State().TutorialInProgress()) return;
  if (!back) {
    if (enter) PressTheTopScreensOnlyButton();
    return;
  }
  if (!_topWindowsHistory.empty()) {
    UIController* top = _topWindowsHistory.back().Get();
    if (top && top->AcceptsInput()) top->OnBackClick();
    return;
  }
  if (!_history.empty()) {
    TryCloseCurrentUIController();
    return;
  }
  if (!states) return;
  switch (states->CurrentState()) {
    case GameState::City: TryCloseCurrentUIController(); break;
    case GameState::Kingdom:
    case GameState::KingdomsMap: states->SwitchState(GameState::City); break;
    default: break;
  }
}

// Enter answers the screen on top, a top window or a popup, where it offers one answer, as a tap on its button
// would; where it offers a choice, or a control of its own took the key, it leaves it to the player.
void UIManager::PressTheTopScreensOnlyButton() {
  UIController* top = nullptr;
  if (!_topWindowsHistory.empty()) {
    top = _topWindowsHistory.back().Get();
  } else if (auto* popup = dynamic_cast<PopupContent*>(GetCurrentController()); popup && popup->IsOpen()) {
    top = popup;
  }
  if (!top || !top->AcceptsInput()) return;
  engine::ui::Button* only = nullptr;
  for (const auto& button : top->Object().GetComponentsInChildren<engine::ui::Button>()) {
    if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
    if (only) return;
    only = button.Get();
  }
  if (only) only->Press();
}

void UIManager::TryCloseCurrentUIController() {
  if (UIController* current = GetCurrentController()) {
    current->OnBackClick();
  } else {
    OpenPopup(PopupId::ExitGamePopup);
  }
}

void UIManager::OnDestroyed() {
  _wndLifetimeDefinition.Terminate();
  _lifetimeDefinishion.Terminate();
}

// ---- The queue.

void UIManager::Enqueue(Operation operation) {
  _queue.push_back(std::move(operation));
  UpdateInputGate();
  // The worker runs while the queue holds something, as the manager's routine whether or not its object is shown,
  // and ends once it is empty: an idle queue costs the frames nothing.
  if (!_worker.IsRunning()) _worker = Stage().Routines().Start(Worker(), *this);
  // It takes the operation at the end of a frame that comes; this one asks for the next frame, also when it was
  // queued after the end of this one (from the game's timeline) and nothing else would wake the loop.
  Stage().WakeIn(0);
}

void UIManager::UpdateInputGate() {
  if (_inputGate) _inputGate->SetInteractable(!IsInputBlocked());
}

engine::Routine UIManager::Worker() {
  while (!_queue.empty()) {
    // What waits in the queue asks for the frame at whose end it runs.
    Stage().WakeIn(0);
    co_await engine::EndOfFrame{};
    if (_queue.empty()) break;
    auto operation = std::move(_queue.front().run);
    _runningShows = std::move(_queue.front().shows);
    _queue.pop_front();
    _running = true;
    co_await operation();
    _running = false;
    _runningShows = {};
    UpdateInputGate();
    co_await engine::EndOfFrame{};
  }
}

engine::Routine UIManager::Transition(std::string_view trigger) {
  if (transition) {
    co_await transition(trigger);
  } else {
    co_await OneFrame();
  }
}

engine::Routine UIManager::TopWindowTransition(std::string_view trigger) {
  if (topWindowTransition) {
    co_await topWindowTransition(trigger);
  } else {
    co_await OneFrame();
  }
}

// ---- Lifetimes and guarded calls.

void UIManager::GiveLifetime(UIController& controller, bool topWindow) {
  if (controller._showing) controller._showing->Terminate();
  controller._showing =
      Lifetimes::Define(topWindow ? _lifetimeDefinishion.Lifetime() : _wndLifetimeDefinition.Lifetime());
  controller._closing = false;
  NoteSeen(controller);
}

void UIManager::EndLifetime(UIController& controller) {
  if (controller._showing) controller._showing->Terminate();
}

void UIManager::SafeShow(UIController& controller, const std::any& data) {
  try {
    // A screen that reads the player's state is shown without its own Show while there is none.
    if (controller.BindingHeld()) {
      controller.UIController::Show(data);
    } else {
      controller.Show(data);
    }
  } catch (...) {
    Log::Exception(std::current_exception(), &controller);
  }
}

void UIManager::SafeHide(UIController& controller, UIController* next) {
  try {
    controller.Hide(next);
  } catch (...) {
    Log::Exception(std::current_exception(), &controller);
  }
}

void UIManager::ShowHud() {
  _hudVisible = true;
  _onHudOpened.Fire();
}

void UIManager::HideHud() {
  _hudVisible = false;
  _onHudClosed.Fire();
}

// ---- Showing.

void UIManager::ShowWindow(UIController& controller, const std::any& data, UIShowMode mode) {
  if (mode == UIShowMode::Page) {
    QueueShow(controller, data, false, &UIManager::ShowWindowAsync);
  } else {
    QueueShow(controller, data, true, &UIManager::ShowTopWindowAsync);
  }
}

void UIManager::ShowPopup(PopupContent& content, const std::any& data) {
  QueueShow(content, data, false, &UIManager::ShowPopupAsync);
}

void UIManager::QueueShow(UIController& controller, const std::any& data, bool topWindow,
                          engine::Routine (UIManager::*show)(Handle<UIController>, std::any)) {
  // The last show of the controller that waits: the newer data may join it; with none waiting, the controller may
  // take it where it shows.
  auto waiting = std::find_if(_queue.rbegin(), _queue.rend(),
                              [&](const Operation& operation) { return operation.shows.Get() == &controller; });
  if (waiting != _queue.rend()) {
    if (controller.TakeIntoWaitingShow(*waiting->data, data)) return;
  } else if (ShowsOnTop(controller, topWindow) && controller.TakeWhileShown(data)) {
    return;
  }
  Handle<UIController> handle = engine::HandleOf(controller);
  auto shown = std::make_shared<std::any>(data);
  Enqueue({[this, handle, shown, show] { return (this->*show)(handle, *shown); }, handle, shown});
}

bool UIManager::ShowsOnTop(const UIController& controller, bool topWindow) const {
  if (!controller.IsShowing() || controller._closing) return false;
  if (topWindow)
    return !_closingTopWindow && !_topWindowsHistory.empty() && _topWindowsHistory.back().Get() == &controller;
  return !IsInputBlocked() && HistoryPeek() && HistoryPeek()->Controller.Get() == &controller;
}

engine::Routine UIManager::ShowWindowAsync(Handle<UIController> handle, std::any data) {
  UIController* controller = handle.Get();
  if (!controller) co_return;
  SpriteHolds::Of(*this).Hold();
  for (size_t i = _history.size(); i-- > 0;) {
    UIController* covered = _history[i].Controller.Get();
    if (covered && covered->Object().ActiveInHierarchy()) {
      EndLifetime(*covered);
      SafeHide(*covered, nullptr);
    }
  }
  if (auto* window = dynamic_cast<GenericWindow*>(controller)) ClaimTabsAgain(*window);
  GiveLifetime(*controller);
  HistoryPush({handle, UIShowMode::Page, data, {}, UIHistoryMoveDirection::Forward});
  HideHud();
  _onWillOpen.Fire(engine::HandleAs<GenericWindow>(handle));
  SafeShow(*controller, data);
  _onOpen.Fire(handle);
}

engine::Routine UIManager::ShowPopupAsync(Handle<UIController> handle, std::any data) {
  if (!handle) co_return;
  SpriteHolds::Of(*this).Hold();
  Handle<UIController> previous = HistoryPeek() ? HistoryPeek()->Controller : Handle<UIController>();
  bool overPopup = IsPopup(previous.Get());
  if (previous) {
    EndLifetime(*previous);
    if (overPopup) {
      co_await Transition("HidePanel");
      if (previous) SafeHide(*previous, handle.Get());
    } else {
      try {
        previous->PopupWillShown();
      } catch (...) {
        Log::Exception(std::current_exception(), previous.Get());
      }
    }
  }
  if (!handle) co_return;
  GiveLifetime(*handle);
  HistoryPush({handle, UIShowMode::Popup, data, {}, UIHistoryMoveDirection::Forward});
  SafeShow(*handle, data);
  DropFocusBelow(*handle);
  _onOpen.Fire(handle);
  StartRoutine(Transition(overPopup ? "ShowPanel" : "Show"));
}

engine::Routine UIManager::ShowTopWindowAsync(Handle<UIController> handle, std::any data) {
  if (!_topWindowsHistory.empty()) {
    _closingTopWindow = true;
    co_await CloseTopWindowAysnc();
  }
  if (!handle) co_return;
  SpriteHolds::Of(*this).Hold();
  GiveLifetime(*handle, true);
  _topWindowsHistory.push_back(handle);
  SafeShow(*handle, data);
  DropFocusBelow(*handle);
  co_await TopWindowTransition("Show");
}

void UIManager::CloseTopWindow() {
  // A close already under way has the top window; a second one must not pop what is below or nothing.
  if (_topWindowsHistory.empty() || _closingTopWindow) return;
  _closingTopWindow = true;
  StartRoutine(CloseTopWindowAysnc());
}

engine::Routine UIManager::CloseTopWindowAysnc() {
  co_await TopWindowTransition("Hide");
  _closingTopWindow = false;
  if (_topWindowsHistory.empty()) co_return;
  Handle<UIController> top = _topWindowsHistory.back();
  _topWindowsHistory.pop_back();
  CloseController(top.Get(), nullptr);
  if (!_topWindowsHistory.empty() && _topWindowsHistory.back()) SafeShow(*_topWindowsHistory.back(), {});
}

// ---- Back and closing.

bool UIManager::Back() {
  if (!_topWindowsHistory.empty()) return false;
  if (backCallback) {
    try {
      if (backCallback()) return false;
    } catch (...) {
      Log::Exception(std::current_exception(), this);
    }
  }
  if (_history.empty()) {
    ShowHud();
    return false;
  }
  Enqueue({[this] { return BackAsync(); }, {}, {}});
  return true;
}

engine::Routine UIManager::BackAsync() {
  if (_history.empty()) co_return;
  bool fromWindow = true;
  bool anotherPopup = false;
  Handle<UIController> popped = HistoryPop().Controller;
  if (IsPopup(popped.Get())) {
    fromWindow = false;
    anotherPopup = true;
    size_t noted = _history.size();
    bool overPopup = !_history.empty() && IsPopup(_history.back().Controller.Get());
    co_await Transition(overPopup ? "HidePanel" : "Hide");
    if (_history.size() > noted) {
      CloseController(popped.Get(), nullptr);
      co_return;
    }
  }
  CloseController(popped.Get(), HistoryPeek() ? HistoryPeek()->Controller.Get() : nullptr);
  if (!_history.empty()) {
    Handle<UIController> top = _history.back().Controller;
    std::any data = _history.back().Data;
    if (top && IsWindow(top.Get()) && (fromWindow || !top->IsShowing())) {
      _history.back().HistoryDirection = UIHistoryMoveDirection::Backward;
      GiveLifetime(*top);
      SafeShow(*top, data);
      co_return;
    }
    if (top && IsPopup(top.Get())) {
      _history.back().HistoryDirection = UIHistoryMoveDirection::Backward;
      StartRoutine(Transition(anotherPopup ? "ShowPanel" : "Show"));
      GiveLifetime(*top);
      SafeShow(*top, data);
      if (fromWindow) {
        for (size_t i = _history.size() - 1; i-- > 0;) {
          Handle<UIController> page = _history[i].Controller;
          if (!page || !IsWindow(page.Get())) continue;
          GiveLifetime(*page);
          SafeShow(*page, _history[i].Data);
          break;
        }
      }
    }
  }
  if (HistoryPagesCount() > 0) co_return;
  ShowHud();
  if (_history.empty()) _onUIAction.Fire(UIActionKind::UIClosed, {});
}

void UIManager::Close(UIController& controller) {
  if (controller._closing) return;
  if (GetCurrentController() == &controller) {
    if (Back()) controller._closing = true;
  } else {
    CloseController(&controller, nullptr);
  }
}

void UIManager::CloseController(UIController* controller, UIController* next) {
  if (!controller) return;
  SpriteHolds::Of(*this).ReleaseAll();
  SafeHide(*controller, next);
  try {
    controller->Close();
  } catch (...) {
    Log::Exception(std::current_exception(), controller);
  }
  EndLifetime(*controller);
  NoteSeen(*controller);
  LetGoOfIdleScreens();
  if (dynamic_cast<TopWindow*>(controller)) return;
  _onClose.Fire(engine::HandleOf(*controller));
}

void UIManager::CloseAllPopups(PopupContent& content) {
  for (size_t i = _history.size(); i-- > 0 && _history[i].ShowMode == UIShowMode::Popup;) {
    if (_history[i].Controller.Get() != &content) _history.erase(_history.begin() + static_cast<ptrdiff_t>(i));
  }
  content.CloseSelf();
}

void UIManager::CloseAll() { StartRoutine(CloseAllAsync()); }

engine::Routine UIManager::CloseAllAsync() {
  // A screen still opening (its operation running, not only queued) is closed too, once it is open.
  while (!_queue.empty() || _running) co_await engine::NextFrame{};
  size_t noted = _history.size();
  if (!_history.empty()) {
    Handle<UIController> first = _history.back().Controller;
    Handle<UIController> page;
    _history.pop_back();
    if (IsPopup(first.Get())) {
      while (!_history.empty() && IsPopup(_history.back().Controller.Get())) _history.pop_back();
      if (!_history.empty()) page = _history.back().Controller;
    }
    // The history is emptied first: the window frame stays up while pages remain in it, so closing with pages
    // still listed left the frame's title bar over the city.
    _history.clear();
    if (page) CloseController(page.Get(), nullptr);
    CloseController(first.Get(), nullptr);
  }
  _history.clear();
  SpriteHolds::Of(*this).ReleaseAll();
  // An open top window stays open, its showing with it: its buttons and the back key still close it.
  _wndLifetimeDefinition.Terminate();
  _wndLifetimeDefinition = Lifetimes::Define(Lifetime::Eternal());
  ShowHud();
  if (noted > 0) _onUIAction.Fire(UIActionKind::UIClosed, {});
}

void UIManager::ShowError(const std::string& text) {
  Log::Format(LogType::Warning, "[UIManager] - ShowError: {0}", {text}, this);
  OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = text});
}

void UIManager::NotifyOnUIAction(UIActionKind kind, engine::Component& source) {
  _onUIAction.Fire(kind, engine::HandleOf(source));
}

// ---- Screens by id.

bool UIManager::TemplateExists(const std::string& path) const {
  if (std::filesystem::exists(_library.Root() / (path + ".xml"))) return true;
  std::string stem = path.substr(path.rfind('/') + 1);
  try {
    auto found = _library.FindByLastPart(stem);
    return found && *found == path;
  } catch (const engine::SourceError&) {
    return true;  // several files of that name: let the load decide
  }
}

std::string UIManager::LayoutPath(const std::string& path) const {
  if (_catalogue.Kind() != BuildKind::Pc) return path;
  std::string pc = std::string(kPcLayoutFolder) + path;
  return std::filesystem::exists(_library.Root() / (pc + ".xml")) ? pc : path;
}

template <class T>
Handle<T> UIManager::CreateController(const ScreenId& id, const std::string& catalogued,
                                      const Handle<SceneObject>& parent) {
  std::string path = LayoutPath(catalogued);
  if (!TemplateExists(path)) {
    _catalogue.ReportMissing(id, path);
    return {};
  }
  try {
    // A tab is its element alone until it is first shown (see Tab); every other screen is made whole.
    std::optional<engine::TemplateRest> rest;
    Handle<SceneObject> root;
    if constexpr (std::is_base_of_v<Tab, T>) {
      rest = engine::TemplateInstantiator::InstantiateRoot(_library.Load(path), parent);
      root = rest->root;
    } else {
      root = engine::TemplateInstantiator::Instantiate(*_library.Load(path), parent).root;
    }
    Handle<T> component = root->GetComponent<T>();
    if (!component) {
      Log::Format(LogType::Error, "{0} at '{1}' has no {2}", {ScreenName(id), path, engine::BareClassName(typeid(T))});
      root->Destroy();
      return {};
    }
    if constexpr (std::is_base_of_v<UIController, T>) {
      component->_manager = engine::HandleOf<engine::Component>(*this);
      NoteSeen(*component);
    }
    if constexpr (std::is_base_of_v<Tab, T>) component->LeaveContentsForLater(std::move(*rest));
    root->SetActive(false);
    return component;
  } catch (...) {
    Log::Exception(std::current_exception(), this);
    return {};
  }
}

void UIManager::OpenPopup(PopupId id, const std::any& data) {
  Handle<PopupContent>& pooled = _popupsPool[id];
  if (!pooled) pooled = CreateController<PopupContent>(id, _catalogue.PopupPath(id), popupsContainer);
  if (!pooled) {
    _popupsPool.erase(id);
    return;
  }
  NoteSeen(*pooled);
  pooled->Open(data);
}

std::optional<std::vector<Handle<Tab>>> UIManager::GetWindowTabs(WindowId id) {
  std::vector<Handle<Tab>> tabs;
  for (TabId tabId : _catalogue.WindowOf(id).tabs) {
    Handle<Tab>& pooled = _tabsPool[tabId];
    if (!pooled && !_catalogue.IsUnbuilt(tabId)) {
      pooled = CreateController<Tab>(tabId, _catalogue.TabPath(tabId), {});
      if (!pooled) {
        _tabsPool.erase(tabId);
        return std::nullopt;
      }
    }
    tabs.push_back(pooled);  // an unbuilt tab keeps its place, empty
  }
  return tabs;
}

template <class T>
Handle<T> UIManager::GetWindow(WindowId id, const Handle<SceneObject>& parent) {
  Handle<UIController>& pooled = _windowsPool[id];
  if (!pooled) pooled = CreateController<T>(id, _catalogue.WindowOf(id).path, parent);
  auto window = engine::HandleAs<T>(pooled);
  if (!window) {
    _windowsPool.erase(id);
    return window;
  }
  // Asked for, it is about to be shown or read: not one to let go meanwhile.
  NoteSeen(*window);
  return window;
}

Handle<GenericWindow> UIManager::GetGenericWindow(WindowId id) {
  auto window = GetWindow<GenericWindow>(id, pagesContainer);
  if (!window) return {};
  window->SetWindowShell(windowShell);
  if (auto tabs = GetWindowTabs(id)) window->SetTabs(std::move(*tabs));
  return window;
}

Handle<Tab> UIManager::GetTab(WindowId id, size_t index) {
  Handle<GenericWindow> window = GetGenericWindow(id);
  if (!window) return {};
  const auto& tabs = _catalogue.WindowOf(id).tabs;
  if (index >= tabs.size()) throw IndexOutOfRangeError("Wrong tab index in generic window!");
  Handle<Tab> tab = index < window->GetAllTabs().size() ? window->GetAllTabs()[index] : Handle<Tab>();
  if (!tab && _catalogue.IsUnbuilt(tabs[index])) _catalogue.ReportMissing(tabs[index], _catalogue.TabPath(tabs[index]));
  if (tab) tab->MakeContents();
  return tab;
}

Handle<TopWindow> UIManager::GetTopWindow(WindowId id) { return GetWindow<TopWindow>(id, topWindowsContainer); }

void UIManager::ClaimTabsAgain(GenericWindow& window) {
  if (std::ranges::all_of(window.GetAllTabs(), [](const Handle<Tab>& tab) { return static_cast<bool>(tab); })) return;
  for (const auto& [id, pooled] : _windowsPool) {
    if (pooled.Get() != &window) continue;
    if (auto tabs = GetWindowTabs(id)) window.SetTabs(std::move(*tabs));
    return;
  }
}

// ---- Letting go of pooled screens.

void UIManager::NoteSeen(UIController& controller) {
  std::erase_if(_seen, [&](const SeenScreen& seen) { return !seen.screen || seen.screen.Get() == &controller; });
  _seen.push_back({engine::HandleOf(controller), Stage().Clock().UnscaledTime()});
}

bool UIManager::InUse(const UIController& controller) const {
  if (controller.IsShowing() || controller.Object().ActiveSelf()) return true;
  const auto is = [&](const Handle<UIController>& handle) { return handle.Get() == &controller; };
  return is(_runningShows) ||
         std::ranges::any_of(_history, [&](const HistoryUIItem& entry) { return is(entry.Controller); }) ||
         std::ranges::any_of(_topWindowsHistory, is) ||
         std::ranges::any_of(_queue, [&](const Operation& operation) { return is(operation.shows); });
}

std::vector<TabId> UIManager::TabsBelow(const UIController& controller) const {
  std::vector<TabId> below;
  for (const auto& [id, tab] : _tabsPool)
    if (tab && tab->Object().IsChildOf(controller.Object())) below.push_back(id);
  return below;
}

// A tab is shared by the windows that list it and lies below the one that showed it last (or hosts it); it goes with
// that window only while none of them stands: one in the history would show an empty place in its tab bar.
bool UIManager::CanLetGo(const UIController& controller) const {
  if (InUse(controller)) return false;
  for (TabId id : TabsBelow(controller)) {
    const Tab& tab = *_tabsPool.at(id);
    if (tab.IsActive()) return false;
    for (const auto& [windowId, window] : _windowsPool) {
      if (!window || window.Get() == &controller || !InUse(*window)) continue;
      if (std::ranges::find(_catalogue.WindowOf(windowId).tabs, id) != _catalogue.WindowOf(windowId).tabs.end())
        return false;
    }
    for (const HistoryUIItem& entry : _history) {
      const auto* record = std::any_cast<TabWindowHistoryData>(&entry.Data);
      if (record && record->current.Get() == &tab) return false;
    }
  }
  return true;
}

void UIManager::LetGo(UIController& controller) {
  const auto is = [&](const auto& entry) { return entry.second.Get() == &controller; };
  const bool pooled = std::ranges::any_of(_windowsPool, is) || std::ranges::any_of(_popupsPool, is);
  std::erase_if(_seen, [&](const SeenScreen& seen) { return seen.screen.Get() == &controller; });
  if (!pooled) return;  // shown by the manager but made by someone else, who keeps it
  for (TabId id : TabsBelow(controller)) _tabsPool.erase(id);
  std::erase_if(_windowsPool, is);
  std::erase_if(_popupsPool, is);
  controller.Object().Destroy();
}

void UIManager::LetGoOfIdleScreens() {
  std::erase_if(_seen, [](const SeenScreen& seen) { return !seen.screen; });
  const double now = Stage().Clock().UnscaledTime();
  // The longest unseen first, up to the last `poolKeptScreens`.
  bool letGo = false;
  for (size_t i = 0; i + poolKeptScreens < _seen.size() && now - _seen[i].at >= poolIdleSeconds;) {
    UIController& screen = *_seen[i].screen;
    if (CanLetGo(screen)) {
      LetGo(screen);
      letGo = true;
    } else {
      ++i;
    }
  }
  // A screen's objects, texts and records are many small blocks, whose pages the heaps keep once freed.
  if (letGo) AskToGiveFreePagesBack();
}

HistoryUIItem UIManager::HistoryPop() {
  HistoryUIItem last = std::move(_history.back());
  _history.pop_back();
  return last;
}

// ---- History.

UIController* UIManager::GetCurrentController() const {
  return HistoryPeek() ? HistoryPeek()->Controller.Get() : nullptr;
}

bool UIManager::HasWindowActiveController() const {
  UIController* current = GetCurrentController();
  if (!current) return false;
  if (!IsPopup(current)) return true;
  return _history.size() >= 2 && _history[_history.size() - 2].ShowMode == UIShowMode::Page;
}

bool UIManager::HistoryHasPopupType(const std::type_info& type) const {
  return std::ranges::any_of(_history, [&](const HistoryUIItem& entry) {
    const UIController* controller = entry.Controller.Get();
    return entry.ShowMode == UIShowMode::Popup && controller && typeid(*controller) == type;
  });
}

std::optional<TabWindowHistoryData> UIManager::GetWindowHistory(WindowId id) {
  Handle<GenericWindow> window = GetGenericWindow(id);
  if (!window) return std::nullopt;
  for (const HistoryUIItem& entry : _history) {
    if (entry.Controller.Get() != window.Get()) continue;
    if (const auto* record = std::any_cast<TabWindowHistoryData>(&entry.Data)) return *record;
    return std::nullopt;
  }
  return std::nullopt;
}

size_t UIManager::HistoryPagesCount() const {
  return static_cast<size_t>(
      std::ranges::count_if(_history, [](const HistoryUIItem& entry) { return IsWindow(entry.Controller.Get()); }));
}

UIHistoryMoveDirection UIManager::GetHistoryDirection() const {
  return HistoryPeek() ? HistoryPeek()->HistoryDirection : UIHistoryMoveDirection::Forward;
}

void UIManager::SaveCurrentTabToHistory(Tab& tab) {
  if (_history.empty() || IsPopup(_history.back().Controller.Get())) return;
  // A tab left as its window closes on Back is no longer on top: the page below must keep a tab of its own.
  if (_history.back().Controller.Get() != tab.ParentWindow()) return;
  auto* record = std::any_cast<TabWindowHistoryData>(&_history.back().Data);
  if (record) {
    record->current = engine::HandleOf(tab);
  } else {
    _history.back().Data = TabWindowHistoryData{{}, engine::HandleOf(tab)};
  }
}

void UIManager::SaveTabDataToHistory(UIController& window, std::any data) {
  if (_history.empty() || _history.back().Controller.Get() != &window) return;
  if (auto* record = std::any_cast<TabWindowHistoryData>(&_history.back().Data)) record->data = std::move(data);
}

std::any UIManager::GetHistoryData() const { return HistoryPeek() ? HistoryPeek()->HistoryData : std::any(); }

void UIManager::SetHistoryData(std::any data) {
  if (!_history.empty()) _history.back().HistoryData = std::move(data);
}

void UIManager::InsertHistoryObject(WindowId id, size_t tabIndex, std::any windowData) {
  Handle<GenericWindow> window = GetGenericWindow(id);
  if (!window) return;
  Handle<Tab> tab = tabIndex < window->GetAllTabs().size() ? window->GetAllTabs()[tabIndex] : Handle<Tab>();
  HistoryPush({window,
               UIShowMode::Page,
               TabWindowHistoryData{std::move(windowData), tab},
               {},
               UIHistoryMoveDirection::Forward});
}

std::any UIManager::GetDataFromWindowStorage(WindowId id) const {
  auto it = _windowDataStorage.find(id);
  return it == _windowDataStorage.end() ? std::any() : it->second;
}

}  // namespace orbisk
