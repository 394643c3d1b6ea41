// The frame every popup of a kingdom-map cell shares. A popup is shown on a location; it reads the object its cell
// holds in the shown kingdom's cache, hands the location to every block of its template (the IMapObjectContent
// components below it, hidden ones too) and follows the cell: a change within the same kind refreshes it in place, a
// change of kind replaces it with the new kind's popup, a cell that goes replaces it with the empty cell's (or, with
// another screen on top, closes all screens). The PC build's monster window is the same frame as a tab.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/scene_object.h"
#include "gamedata/geometry/map_point.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/popup_content.h"
#include "ui/tab.h"

namespace orbisk {

class MapCell;
class PlayerState;

// A block inside a map popup. Init is called at every showing and every refresh of the popup; a block keeps what it
// subscribes under the lifetime that Restart gives, which ends with the next Init or with the popup's showing.
// Blocks read the player's state as their popup does, through State() and without testing for it: the popup
// initializes them only over a state, and while there is none (a stage without a game) their binders are held back.
class IMapObjectContent : public BindableBehaviour {
 public:
  static void Describe(engine::Members<IMapObjectContent>& members) { (void)members; }
  virtual void Init(const KingdomLocation& location, const Lifetime& lifetime) = 0;

 protected:
  IMapObjectContent() = default;
  IMapObjectContent(const IMapObjectContent& other) : BindableBehaviour(other) {}
  const Lifetime& Restart(const Lifetime& lifetime);
  // The lifetime the last Restart gave; none before the first.
  const Lifetime* BlockLifetime() const { return _init ? &_init->Lifetime() : nullptr; }
  bool ReadsPlayerState() const override { return true; }

 private:
  std::optional<LifetimeDefinition> _init;
};

// Initializes every block below `root`, hidden ones included, in hierarchy order.
void InitMapObjectBlocks(engine::SceneObject& root, const KingdomLocation& location, const Lifetime& lifetime);

// The cell a popup or tab shows and how it follows the cache.
class MapObjectCell {
 public:
  struct Host {
    std::function<bool()> isCurrent;
    std::function<void()> close;
    std::function<void()> update;
  };

  const Ref<KingdomLocation>& Location() const noexcept { return _location; }
  const Ref<KingdomCellObjectRpc>& Object() const noexcept { return _cellObj; }
  std::int32_t Type() const noexcept { return _type; }

  // Takes the location and its object; false (nothing taken) for data that is not a location.
  bool Take(const std::any& data);
  // The object now at the location, when there is one; otherwise the old one stays.
  void Refresh();
  void Follow(const Lifetime& lifetime, Host host);
  // True when the cell holds an object of an NPC monster kind that is not the player's own NPC.
  bool ShowWarning() const;

 private:
  // The cache updated the cell: new data of the same kind refreshes the host, another kind replaces its popup.
  void OnCellObjectChanged(const Ref<MapCell>& cell);
  // The cache removed the cell: the empty cell's popup replaces the host's.
  void OnCellRemoved(MapPoint point);
  // Closes the host, and opens the popup of the cell's new object (none for 0) when the host was the top screen;
  // otherwise closes every screen.
  void Replace(std::int32_t newType);

  Host _host;
  Ref<KingdomLocation> _location;
  // Reading the warning re-reads it.
  mutable Ref<KingdomCellObjectRpc> _cellObj;
  std::int32_t _type = 0;
};

class MapObjectPopupContent : public PopupContent {
 public:
  static void Describe(engine::Members<MapObjectPopupContent>& members);

  // Opens the popup on the location.
  void Open(const KingdomLocation& location);
  using PopupContent::Open;
  // None until shown.
  const Ref<KingdomLocation>& Location() const noexcept { return _cell.Location(); }
  bool ShowWarning() const { return _cell.ShowWarning(); }

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  // Re-reads the object, initializes the blocks again and rebinds.
  virtual void UpdateState();
  virtual std::string GetTitle();

  const Ref<KingdomCellObjectRpc>& CellObject() const noexcept { return _cell.Object(); }
  MapObjectCell _cell;
};

class MapObjectTab : public Tab {
 public:
  static void Describe(engine::Members<MapObjectTab>& members);

  const Ref<KingdomLocation>& Location() const noexcept { return _cell.Location(); }
  bool ShowWarning() const { return _cell.ShowWarning(); }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  virtual void UpdateState();
  virtual std::string GetTitle();

  MapObjectCell _cell;
};

// The description block: where the cell is, what stands there, its level, picture and, for a monster, its health.
class MapObjectDescription : public IMapObjectContent {
 public:
  static void Describe(engine::Members<MapObjectDescription>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  std::string LocationText() const;
  bool HasLevel() const;
  std::string LevelText() const;
  std::string Description() const;
  bool HasDetailInfo() const;
  void ShowDetailInfo();
  bool InAllianceHallArea() const;
  float HealthBarValue() const;
  std::string HealthText() const;
  IconPreloader::Sprite Image() const;
  IconPreloader::Sprite ImageBig() const;
  bool IsAllianseHall() const { return false; }

 protected:
  virtual void UpdateState();

  Ref<KingdomLocation> _location;
  Ref<KingdomCellObjectRpc> _cellObj;
};

// A monster's health as a fraction of its kind's at its level; 0 for no monster or an unknown kind.
float MonsterHealthFraction(const KingdomCellObjectRpc* object);

// The canned popups of the map screens.
namespace PopupsTemplate {

void ShowCantAttackShield();
// Nothing without a location; on confirmation every screen closes and the map looks at the cell.
void ShowGoToLocation(const Ref<KingdomLocation>& location);
void ShowRecallArmyPopup(std::function<void()> acceptEvent);
void ShowRecallSatelliteSiegePopup(std::function<void()> acceptEvent);

}  // namespace PopupsTemplate
}  // namespace orbisk
