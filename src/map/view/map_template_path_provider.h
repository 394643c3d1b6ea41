// MapTemplatePathProvider: the name of the template that draws a map object, a march or a piece of the map's UI.
// None means that nothing is drawn. The names are those of the map's art, as stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/messages.h"
#include "state/map/map_kinds.h"

namespace orbisk {

enum class MarchColor : std::int32_t { Red = 0, Blue = 1, Green = 2, Gray = 3 };

class MapTemplatePathProvider {
 public:
  // A hall whose record is not known yet (the hall list has not arrived) still has a template: the plain hall.
  static constexpr std::string_view UnknownHallPath = "Prefabs/AllianceHalls/AllianceHall";

  std::optional<std::string> GetPath(KingdomCellObjectType type, std::int32_t level, KingdomCellGeneratorType generator,
                                     std::string_view monsterKind, const AllianceHallInfoCropped* hall) const;
  std::string GetCityTemplatePath(std::int32_t level) const;
  std::string GetMonsterTemplatePath(std::string_view monsterKind) const;
  std::string GetResourcesTemplatePath(KingdomCellGeneratorType generator, std::int32_t level) const;
  std::string GetMonsterDepositTemplatePath(KingdomCellGeneratorType generator, std::int32_t level) const;
  std::string GetRuinResourcesTemplatePath(KingdomCellGeneratorType generator) const;
  std::string GetNpcVillage(std::int32_t level) const;
  std::string GetNpcOrcs(std::int32_t level) const;
  std::string GetPassiveRuins(std::int32_t level) const;
  std::string GetSatelliteCityTemplatePath(std::int32_t level) const;
  std::string GetNpcCitadel() const;
  std::string GetAllianceHallPath(AllianceHallBonusKind kind) const;
  std::string GetAllianceHallInnerEdgePath() const { return "Prefabs/AllianceHalls/Corner_inner"; }
  std::string GetAllianceHallOuterEdgePath() const { return "Prefabs/AllianceHalls/Corner_outer"; }
  std::string GetAllianceHallCornerEdgePath() const { return "Prefabs/AllianceHalls/Border_line"; }

  std::string GetMarchTemplatePath(MarchKind kind) const;
  static MarchColor GetMarchColor(MapMarchOwnerType owner, MarchKind kind, MarchMoveType move);
  std::string GetMarchLineTemplatePath(MapMarchOwnerType owner, MarchKind kind, MarchMoveType move) const;
  std::string GetMarchCenterTemplatePath(MapMarchOwnerType owner, MarchKind kind, MarchMoveType move) const;

  std::string GetShieldTemplatePath(KingdomCellObjectType type, AllianceHallBonusKind kind) const;
  std::string GetMonsterHealthbarPath() const { return "Prefabs/UI/MosterHealthbarTooltip"; }
  std::optional<std::string> GetTooltipTemplatePath(KingdomCellObjectType type) const;
  std::optional<std::string> GetBookmarkTemplatePath(KingdomMarkerType type) const;

  // 1 below level 3, else level − 1, within [1, 5].
  static std::int32_t Step(std::int32_t level);
  // level / 5 + 1 within [1, 5].
  static std::int32_t CityStep(std::int32_t level);
};

// The device's shader level decides between the full and the light sky.
class MapEffectsTemplatePathProvider {
 public:
  explicit MapEffectsTemplatePathProvider(std::int32_t shaderLevel) : _shaderLevel(shaderLevel) {}

  std::string GetSkyBirdTemplatePath() const { return _shaderLevel < 30 ? "sky_birds_slowpoke" : "sky_birds"; }
  std::string GetSkyCloudTemplatePath() const { return "sky_cloud"; }
  std::string GetSnowTemplatePath() const { return "weather_snow"; }
  std::string GetRayTemplatePath() const { return "weather_rays"; }
  std::string GetWindTemplatePath() const { return "weather_wind"; }
  std::string GetTornadoTemplatePath() const { return "weather_tornado"; }
  std::string GetSwordsTemplatePath() const { return "element_swords"; }
  std::string GetSatelliteEventTemplatePath() const { return "element_satellite_event"; }
  std::string GetActiveDepositTemplatePath() const { return "element_active_deposit"; }
  std::string GetShootbackTemplatePath() const { return "Prefabs/Effects/Shootback"; }

 private:
  std::int32_t _shaderLevel;
};

}  // namespace orbisk
