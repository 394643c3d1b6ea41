// The kingdom map's navigation HUD: where the camera looks, how far that is from the player's city and an arrow
// home; buttons to jump home, to typed coordinates, to the bookmarks, the watchtower, the mini-map, the alliance
// halls and the map of all kingdoms; side panels that slide away while the player drags the map; and the badges
// that count the player's marches on the way, those that stay at a place, and the resource convoys.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/scene/vector_math.h"
#include "gamedata/geometry/map_point.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class MapViewManager;
class SettingsManager;

class NavigationUI : public BindableBehaviour {
 public:
  static void Describe(engine::Members<NavigationUI>& members);

  MapPoint CurrentPosition() const;
  std::string CurrentPositionText() const;
  int DistanceToCity() const;
  bool ShowDistance() const { return DistanceToCity() > 0; }
  std::string DistanceToCityText() const;
  bool IsFadeOutState() const noexcept { return _isFadeOutState; }
  void SetIsFadeOutState(bool value);
  engine::Quaternion PointerRotation() const;

  void GoHome();
  void ShowMoveController();
  void AllianceHallsShow() { ShowAllAllianceHalls(); }
  void ShowAllAllianceHalls();
  void ShowMarkers();
  void OpenWatchtowerNavigation();
  void OpenMinimap();
  void OpenKingdomsMap();
  void FadeOut();
  void FadeIn();

 protected:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  // The map's view of the kingdom state, while there is one; its signals are followed from the frame it appears.
  MapViewManager* View() const;
  void Follow(MapViewManager& view);
  void OnStartMove();
  void AutoShow();
  // The player's finger or pointer still holds the map (dragging or pinching it).
  bool Held() const;
  void DelayAction(std::function<void()> action, float delay);
  void StopDelay();
  bool AutoHideOn() const;
  bool KingdomAutoHidePanel() const;
  void Fade(bool out);

  bool _isFadeOutState = false;
  bool _autoFade = true;
  bool _fadeOutInProcess = false;
  // The camera rested while the map was still held: the panels come back once it is let go.
  bool _showWhenLetGo = false;
  std::optional<float> _delayLeft;
  std::function<void()> _delayed;
  std::optional<LifetimeDefinition> _lifetime;
  std::optional<LifetimeDefinition> _viewLifetime;
  MapViewManager* _followed = nullptr;
  bool _viewLoaded = false;
  // What the panel's texts and pointer were last bound for; a move of the camera that leaves them so binds nothing.
  struct Shown {
    MapPoint position;
    int distance = 0;
    bool measured = false;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> _shown;
  Shown Now() const;
  void Rebind();
  void Moved();
};

// The badges of the player's marches: on the way, staying at a place, and the resource convoys.
class MarchesBadge : public BindableBehaviour {
 public:
  enum class Kind { OnTheWay, Staying, Convoys };

  static void Describe(engine::Members<MarchesBadge>& members);

  Kind kind = Kind::OnTheWay;

  int Count() const;
  bool HaveAnyMarches() const { return Count() != 0; }
  std::string MarchesCount() const { return std::to_string(Count()); }
  // The staff window's marches tab, or its garrison tab for the marches that stay.
  void Open();

 protected:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Validate();
  void Subscribe();

  std::optional<LifetimeDefinition> _lifetime;
  bool _subscribed = false;
};

class MarchesInfoController : public MarchesBadge {
 public:
  static void Describe(engine::Members<MarchesInfoController>& members) { members.Base<MarchesBadge>(); }
  MarchesInfoController() { kind = Kind::OnTheWay; }
};

class MarchesGarrisonController : public MarchesBadge {
 public:
  static void Describe(engine::Members<MarchesGarrisonController>& members) { members.Base<MarchesBadge>(); }
  MarchesGarrisonController() { kind = Kind::Staying; }
};

class ResourcesInfoController : public MarchesBadge {
 public:
  static void Describe(engine::Members<ResourcesInfoController>& members) { members.Base<MarchesBadge>(); }
  ResourcesInfoController() { kind = Kind::Convoys; }
};

}  // namespace orbisk
