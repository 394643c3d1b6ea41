// UIRoot: the root of the game's interface. It builds the layers in drawing order (pages, the popup frame with its
// shade, the popups, the top windows, the loading panel), holds the UI manager, and offers the shortcuts through
// which the rest of the client opens screens by id. It watches the connection during play: a failure restarts the
// game once, with the reason. (The back key goes through the UI manager.)
#pragma once

#include <functional>
#include <memory>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/templates/template_library.h"
#include "game/i_connection_watcher.h"
#include "ui/screen_catalogue.h"

namespace orbisk {

namespace engine::ui {
class LayoutElement;
}

class EnumToImageMap;
class PopupWindows;
class TopWindowsAnim;
class Tab;
class TopWindow;
class UIManager;

class UIRoot : public engine::Component, public IConnectionWatcher {
 public:
  // The library holds the templates of the screens and of the frames ("Frames/PopupFrame",
  // "Frames/LoadingPanel", "Frames/BoostKindImages"); it must outlive the root.
  UIRoot(BuildKind kind, engine::TemplateLibrary& library, UnbuiltScreens unbuilt = UnbuiltScreens::Default());
  ~UIRoot() override;

  UIManager& Manager() const;
  PopupWindows& Popups() const;
  TopWindowsAnim& TopWindows() const;
  engine::Handle<engine::SceneObject> LoadingPanel() const { return _loadingPanel; }
  // The icons of the boost kinds ("Frames/BoostKindImages"), which boost rows show.
  engine::Handle<EnumToImageMap> BoostKindImages() const { return _boostKindImages; }
  // The spacer whose height window decorations set (WindowDecorLevator); windows leave its room above them.
  engine::Handle<engine::ui::LayoutElement> DecorLevator() const { return _decorLevator; }

  void OpenPopup(PopupId id, const std::any& data = {});
  engine::Handle<Tab> GetTab(WindowId id, size_t index);
  // InvalidCastError when the tab is not a T; empty when there is none.
  template <class T>
  engine::Handle<T> GetTab(WindowId id, size_t index) {
    return engine::HandleCast<T>(GetTab(id, index));
  }
  engine::Handle<TopWindow> GetTopWindow(WindowId id);
  // Tab 0 of the window that shows a building of the type, and of the one that builds it (the city's navigation);
  // empty, with the missing template logged, when there is none.
  engine::Handle<Tab> GetBuildingTab(BuildingType type);
  engine::Handle<Tab> GetTabForConstruction(BuildingType type);
  // Whether one of the game's tutorials runs, which picks the general windows; none runs while this is empty.
  std::function<bool()> tutorialInProgress;

  // The colours of the item rarities Simple … Legendary: grey, green, blue, violet, gold and red, as the art kit
  // frames items.
  static const engine::Color RaritySimple, RarityUsual, RarityUnusual, RarityRare, RarityEpic, RarityLegendary;
  // The colour of an item rarity: clear for None; ArgumentOutOfRangeError outside None … Legendary.
  static engine::Color GetRarityColor(ItemRarityKind rarity);

  // What the back key does: the current screen's OnBackClick. False when there is no screen to go back from.
  bool Back();
  // Shows or hides the panel over a tab that loads its data.
  void SetLoading(bool loading);

  // ---- The connection's watcher: of its calls only a failure means anything here.
  void SetStatus(const std::string&) override {}
  void ConnectionFail(ErrorMessageId reason) override;
  void ConnectionFinded(bool) override {}
  void LoginFailed(const Ref<LoginResponse>&) override {}
  void Redirect() override {}
  void SetProgres(float) override {}
  void ConnectionDone() override {}
  std::shared_ptr<IPromiseTask<bool>> LicenseAgreementUpdate(const LicenseAgreementVersion&) override {
    return nullptr;
  }

 protected:
  void OnCreated() override;

 private:
  engine::Handle<engine::SceneObject> Layer(const char* name);
  engine::Handle<engine::SceneObject> Frame(const char* name, const engine::Handle<engine::SceneObject>& parent);

  BuildKind _kind;
  engine::TemplateLibrary& _library;
  UnbuiltScreens _unbuilt;
  engine::Handle<UIManager> _manager;
  engine::Handle<PopupWindows> _popups;
  engine::Handle<TopWindowsAnim> _topWindows;
  engine::Handle<engine::SceneObject> _loadingPanel;
  engine::Handle<EnumToImageMap> _boostKindImages;
  engine::Handle<engine::ui::LayoutElement> _decorLevator;
};

}  // namespace orbisk
