// MarkerInfoContent: the marker of one map cell: made, recoloured, commented or deleted, with the places left under
// the limit and a way to the shop of landmark items. The popup follows the cell's marker while it is shown; a
// comment typed and not saved is dropped when the marker changes.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "core/ref.h"
#include "gamedata/geometry/map_point.h"
#include "state/map/map_bookmark_manager.h"
#include "ui/popup_content.h"

namespace orbisk {

class MarkerTypeItem;

class MarkerInfoContent : public PopupContent {
 public:
  static void Describe(engine::Members<MarkerInfoContent>& members);

  MarkerInfoContent() = default;
  // A copy has its templates only.
  MarkerInfoContent(const MarkerInfoContent& other)
      : PopupContent(other), _typesContainer(other._typesContainer), _markerTypeTemplate(other._markerTypeTemplate) {}

  engine::Handle<engine::SceneObject> _typesContainer;
  engine::Handle<MarkerTypeItem> _markerTypeTemplate;

  bool HasMarker() const noexcept { return static_cast<bool>(_marker); }
  std::string LocationText() const;
  std::string KingdomId() const;
  std::string LandmarkMaxAmount() const;
  std::string CurrentLandmarkAmount() const;
  bool IsLandmarkAvailable() const;
  std::string Comment() const;
  void SetComment(const std::string& comment);

  void SaveMarker();
  void RemoveMarker();
  void OpenShop();

  // The colour chosen now; for tests.
  std::optional<KingdomMarkerType> ChosenType() const;
  engine::Handle<MarkerTypeItem> TypeItem(KingdomMarkerType type) const;

 protected:
  void Show(const std::any& data) override;

 private:
  void SetupTypes();
  void UpdateState();
  void OnTypeStateChanged_UpdateTypes(KingdomMarkerType type, bool state);

  std::optional<std::string> _comment;
  MapPoint _location;
  Ref<Bookmark> _marker;
  std::map<KingdomMarkerType, engine::Handle<MarkerTypeItem>> _typeItems;
  bool _changeTypeInProgress = false;
};

}  // namespace orbisk
