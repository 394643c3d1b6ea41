// MiniMapTab: the mini-map window's one tab. The whole kingdom as one zoomable, scrollable picture, with the
// player's city and its watch-tower circle, the alliance's cities, the player's satellites, the alliance halls and
// what the watch tower finds (resource fields, monsters, ruins, satellites, ruined fields, monster lairs), each kind
// of found object behind a filter button. A tap on the picture asks whether to go to that cell; a tap on a marker
// goes there at once.
//
// The picture is built once per enabling of the window: reopening it while it stays enabled shows the old picture,
// and the next enabling builds it again. Replies to the requests of one build belong to that build alone, so a
// late answer to an earlier opening never adds markers to the next.
//
// Found objects only show once the picture is zoomed in past three times its smallest scale; markers keep their size
// on screen while it zooms.
#pragma once

#include <any>
#include <optional>
#include <vector>

#include "core/lifetime.h"
#include "engine/input/pointer_event.h"
#include "engine/motion/animation_curve.h"
#include "engine/motion/tween_handle.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "model/icons/icon_preloader.h"
#include "screens/minimap/minimap_object.h"
#include "screens/minimap/minimap_sorting_item.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class Icon;
class MiniMapAnimationController;
class MiniMapScrollRect;
class TrapezeBound;

class MiniMapTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<MiniMapTab>& members);

  // The searches of one build: (object type, generator, monster lair).
  struct Search {
    KingdomCellObjectType type;
    KingdomCellGeneratorType generator;
    bool lair;
  };
  static const std::vector<Search>& Searches();

  engine::Handle<MiniMapAnimationController> animController;
  engine::Handle<TrapezeBound> bounds;
  engine::Handle<MiniMapObject> _miniMapObjectTemplate;
  engine::Handle<engine::SceneObject> _mapRectTransform;
  engine::Handle<engine::ui::Image> _watchTowerZone;
  engine::Handle<engine::ui::CanvasGroup> _zoomdedBackCanvasGroup;
  engine::AnimationCurve _zoomedBackAlphaCurve{{{0, 0}, {0.35f, 0.6f}, {1, 1}}};
  engine::Handle<engine::SceneObject> _navigationCornersRoot, _watchTowerObjects, _allianceMembersRoot, _satellitesRoot,
      _allianceHallsRoot, _userCityRoot;
  engine::Handle<engine::SceneObject> _sortingItemsParent;
  engine::Handle<MiniMapSortingItem> _sortingTemplate;
  engine::Handle<engine::SceneObject> _sortingButtonArrow;
  engine::Handle<engine::ui::CanvasGroup> _sortingGroupCanvas;
  float _initZoomValue = 0.25f;
  float _scrollLimit = 0.2f;
  engine::Handle<engine::SceneObject> _itemToZoom;
  float _scaleSpeed = 4;
  float _minScale = 0.8f;
  float _maxScale = 4;
  engine::Handle<engine::ui::CanvasGroup> _infoPanel;
  engine::Handle<MiniMapScrollRect> _scrollRect;
  // The images that show BackImage and BackZoomedImage.
  engine::Handle<orbisk::Icon> _backImage, _zoomedImage;
  // The width of the zoomed element on a PC, where the window is wide.
  float _pcContentWidth = 3400;

  IconPreloader::Sprite BackImage() const;
  IconPreloader::Sprite BackZoomedImage() const;

  // A zoom step about a screen point; the scale tween, or none for a step of 0.
  engine::TweenHandle OnScrollRectZoom(float delta, Vector2 focusPosition, float duration = 0.25f);
  void OnPointerClick(const engine::PointerEvent& eventData);
  void OnScrollRectValueChanged();
  void InfoButtonClick();
  void OpenSortingButtons();
  void OnSortingChaged(bool value, MiniMapSortingType type);

  const std::vector<engine::Handle<MiniMapObject>>& Objects() const noexcept { return _objectsList; }
  bool IsOpened() const noexcept { return _opened; }
  bool IsSortingButtonsOpened() const noexcept { return _isSortingButtonsOpened; }
  bool IsInfoPanelOpened() const noexcept { return _isInfoPanelOpened; }
  float CurrentScale() const;
  // Which filter a marker answers to; none for those that are never filtered.
  static bool Selects(MiniMapSortingType type, const MiniMapObjectInfo& info);

 protected:
  void OnCreated() override;
  void OnDisabled() override;
  // The found objects of every watch tower reply that came in the frame are scaled, faded and named once.
  void OnLateUpdate() override;
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  void Build();
  void SpawnWatchTowerObject(const Search& search);
  void SpawnAllianceMembers();
  engine::Handle<MiniMapObject> SpawnObject(const engine::Handle<engine::SceneObject>& layer, MiniMapObjectInfo info);
  void PlaceWatchTowerZone(const engine::Handle<MiniMapObject>& city);
  void OnMapZoomed();
  void GiveNamesRoom();
  void InitSortingGroup();
  void StartBackImageFade();
  void FirstZoom(const engine::Handle<MiniMapObject>& city);
  Vector2 ScreenPointOf(const engine::SceneObject& object) const;
  Vector2 CanvasPoint(Vector2 screen) const;
  // The lifetime of the picture now built; requests of a build are answered only while it lasts.
  const Lifetime& BuildLifetime();

  std::vector<engine::Handle<MiniMapObject>> _objectsList;
  std::optional<LifetimeDefinition> _build;
  float _iniSortingGroupY = 0;
  bool _isSortingButtonsOpened = false;
  bool _isInfoPanelOpened = false;
  bool _opened = false;
  bool _foundObjectsCame = false;
  // Counted down by the late updates after a build: at 0 the layout has put the new markers in their places, and
  // their names are given room again.
  int _framesToPlaceMarkers = 0;
};

}  // namespace orbisk
