/*
 * Assembles the interface in OnCreated and afterwards passes requests on to the UI manager made
 * there. The layers are created first, then the manager with its containers, then the frames,
 * which are tied to the manager by handles and by two transition functions that it calls to run
 * the fades. A frame that fails to load leaves its handle empty and the rest is still built:
 * Popups then throws, while SetLoading does nothing. Back and ConnectionFail are the ways in for
 * the back step and for a lost connection.
 */
#include "ui/frames/ui_root.h"

#include <array>

#include "core/errors.h"
#include "engine/templates/template_instantiator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "game/game.h"
#include "game/i_game_life.h"
#include "model/items/item_rarity_colors.h"
#include "ui/behaviours/canvas_containers.h"
#include "ui/behaviours/image_tables.h"
#include "ui/frames/popup_windows.h"
#include "ui/frames/top_windows_anim.h"
#include "ui/frames/window_shell.h"
#include "ui/navigation/city_navigation.h"
#include "ui/tab.h"
#include "ui/theme/theme.h"
#include "ui/top_window.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

// With the anchors at the parent's corners and no size of its own, the rect equals the parent's
// and follows it when it is resized.
void StretchOver(engine::SceneObject& object) {
  auto& rect = object.Transform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
}

// Draws the object on the popups' layer, at the order.
void OverLock(engine::SceneObject& object, int order) {
  // A frame's template may bring its own canvas, which is then used instead of adding a second
  // one.
  auto canvas = object.GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = object.AddComponent<engine::ui::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayer(engine::ui::SortingLayer::Popups);
  canvas->SetSortingOrder(order);
}

}  // namespace

UIRoot::UIRoot(BuildKind kind, engine::TemplateLibrary& library, UnbuiltScreens unbuilt)
    : _kind(kind), _library(library), _unbuilt(std::move(unbuilt)) {}

UIRoot::~UIRoot() = default;

engine::Handle<engine::SceneObject> UIRoot::Layer(const char* name) {
  auto layer = engine::SceneObject::Create(name, ObjectHandle(), engine::TransformKind::Rect);
  StretchOver(*layer);
  return layer;
}

// A frame of the interface from its template, stretched over the root; empty, with the failure logged, when the
// template does not load.
engine::Handle<engine::SceneObject> UIRoot::Frame(const char* name, const engine::Handle<engine::SceneObject>& parent) {
  try {
    auto instance = engine::TemplateInstantiator::Instantiate(*_library.Load(name), parent);
    StretchOver(*instance.root);
    return instance.root;
  } catch (...) {
    // Caught here, so that one broken template does not stop OnCreated halfway and leave the root
    // switched off.
    Log::Exception(std::current_exception(), this);
    return {};
  }
}

// Built inactive and switched on at the end, so that the manager finds its containers in place when it is created.
void UIRoot::OnCreated() {
  // Remembered, so that a root created inactive is still inactive at the end.
  bool wasActive = Object().ActiveSelf();
  Object().SetActive(false);
  auto levator = engine::SceneObject::Create("WindowDecorLevator", ObjectHandle(), engine::TransformKind::Rect);
  _decorLevator = levator->AddComponent<engine::ui::LayoutElement>();
  _decorLevator->SetPreferredHeight(0);
  auto pages = Layer("Pages");
  auto shellLayer = Layer("WindowShell");
  auto frameLayer = Layer("PopupFrame");
  auto popups = Layer("Popups");
  auto topWindows = Layer("TopWindows");
  // Popups and top windows draw, and take taps, above the tutorial's lock, which covers the world, the HUD and the
  // pages; in the order they stand here.
  OverLock(*frameLayer, 0);
  OverLock(*popups, 1);
  OverLock(*topWindows, 2);
  if (_kind == BuildKind::Pc) {
    // The windows' column: doubled while a wide window shows; the canvas keeps it whole on a narrow screen.
    for (const auto& layer : {pages, shellLayer}) {
      auto column = layer->AddComponent<PCCanvasContainer>();
      column->_isWindowContainer = true;
      column->widensCanvas = true;
    }
  }
  _topWindows = topWindows->AddComponent<TopWindowsAnim>();
  // Off until AnimShow switches it on; AnimHide switches it off again.
  topWindows->SetActive(false);

  _manager = Object().AddComponent<UIManager>(ScreenCatalogue(_kind, _unbuilt), _library);
  _manager->pagesContainer = pages;
  _manager->popupsContainer = popups;
  _manager->topWindowsContainer = topWindows;

  // First in the pages' layer, so that every page draws over it.
  auto backdrop = Frame("Frames/WindowBackdrop", pages);
  if (backdrop) backdrop->SetActive(false);
  if (auto shellObject = Frame("Frames/WindowShell", shellLayer)) {
    if (auto shell = shellObject->GetComponent<WindowShell>()) {
      shell->manager = _manager;
      shell->root = GetComponent<UIRoot>();
      shell->backdrop = backdrop;
      // The bar makes its markers from this library, and without it SetTabs skips every tab.
      if (shell->tabs) shell->tabs->library = &_library;
      _manager->windowShell = shell;
    }
    shellObject->SetActive(false);
  }
  if (auto frame = Frame("Frames/PopupFrame", frameLayer)) {
    _popups = frame->GetComponent<PopupWindows>();
    if (_popups) {
      _popups->contents = popups;
      _popups->manager = _manager;
      _manager->popupFrame = _popups;
      // The function holds its own handle to the frame, not the root. It is set only when the
      // frame loaded with its PopupWindows; otherwise the manager's transition stays as it was.
      _manager->transition = [frame = _popups](std::string_view trigger) { return frame->SetAnimState(trigger); };
    }
    frame->SetActive(false);
  }
  // Only "Show" fades in; every other trigger fades the layer out and switches it off.
  _manager->topWindowTransition = [layer = _topWindows](std::string_view trigger) {
    return trigger == "Show" ? layer->AnimShow() : layer->AnimHide();
  };
  _loadingPanel = Frame("Frames/LoadingPanel", ObjectHandle());
  if (_loadingPanel) {
    // Order 3 draws it over the top windows, which have 2.
    OverLock(*_loadingPanel, 3);
    _loadingPanel->SetActive(false);
  }
  if (auto images = Frame("Frames/BoostKindImages", ObjectHandle())) {
    _boostKindImages = images->GetComponent<EnumToImageMap>();
  }

  Object().SetActive(wasActive);
}

// The manager exists only once OnCreated has run, so the shortcuts below that go through here
// throw ObjectDisposedError before then.
UIManager& UIRoot::Manager() const {
  if (!_manager) throw ObjectDisposedError("The UI root has no manager");
  return *_manager;
}

PopupWindows& UIRoot::Popups() const {
  if (!_popups) throw ObjectDisposedError("The UI root has no popup frame");
  return *_popups;
}

TopWindowsAnim& UIRoot::TopWindows() const {
  if (!_topWindows) throw ObjectDisposedError("The UI root has no top-window layer");
  return *_topWindows;
}

void UIRoot::OpenPopup(PopupId id, const std::any& data) { Manager().OpenPopup(id, data); }

engine::Handle<Tab> UIRoot::GetTab(WindowId id, size_t index) { return Manager().GetTab(id, index); }

engine::Handle<TopWindow> UIRoot::GetTopWindow(WindowId id) { return Manager().GetTopWindow(id); }

engine::Handle<Tab> UIRoot::GetBuildingTab(BuildingType type) {
  // The function is tested before it is called, since calling an empty std::function throws; an
  // empty one counts as no tutorial.
  return GetTab(BuildingWindowOf(type, tutorialInProgress && tutorialInProgress()), 0);
}

engine::Handle<Tab> UIRoot::GetTabForConstruction(BuildingType type) {
  return GetTab(ConstructionWindowOf(type, tutorialInProgress && tutorialInProgress()), 0);
}

const engine::Color UIRoot::RaritySimple = ItemRarityColors::Simple;
const engine::Color UIRoot::RarityUsual = ItemRarityColors::Usual;
const engine::Color UIRoot::RarityUnusual = ItemRarityColors::Unusual;
const engine::Color UIRoot::RarityRare = ItemRarityColors::Rare;
const engine::Color UIRoot::RarityEpic = ItemRarityColors::Epic;
const engine::Color UIRoot::RarityLegendary = ItemRarityColors::Legendary;

engine::Color UIRoot::GetRarityColor(ItemRarityKind rarity) { return ItemRarityColors::Get(rarity); }

// False also when the current screen does not accept input at the moment. An exception from the
// screen is logged and the step still counts as taken, so the caller gets true.
bool UIRoot::Back() {
  UIController* current = Manager().GetCurrentController();
  if (!current || !current->AcceptsInput()) return false;
  try {
    current->OnBackClick();
  } catch (...) {
    Log::Exception(std::current_exception(), current);
  }
  return true;
}

void UIRoot::SetLoading(bool loading) {
  if (!_loadingPanel) return;
  _loadingPanel->SetActive(loading);
  // Children added to the root later, as the boost images are, would otherwise come after the
  // panel.
  if (loading) _loadingPanel->SetAsLastSibling();
}

// Only the first failure acts: once an error is recorded, later ones return at once. During a
// pause the game is only marked for a restart afterwards, and no error is recorded.
void UIRoot::ConnectionFail(ErrorMessageId reason) {
  if (Game::LastError() != ErrorMessageId::Empty) return;
  if (Game::OnPause()) {
    Game::SetShouldRestartGameAfterPause(true);
    return;
  }
  // Recorded before the restart, so that a failure reported while it runs stops at the first check
  // and does not start another.
  Game::SetLastError(reason);
  Game::Root().RestartGame();
}

}  // namespace orbisk
