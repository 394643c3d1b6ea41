/*
 * Publishes the piece's Path, X and Y under those names as engine members, while its local
 * position is read from the transform at each call, so it follows later moves.
 */
#include "map/controllers/map_view_alliance_edge_component.h"

#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void MapViewAllianceEdgeComponent::Describe(engine::Members<MapViewAllianceEdgeComponent>& members) {
  members.Property("Path", &MapViewAllianceEdgeComponent::Path)
      .Property("X", &MapViewAllianceEdgeComponent::X)
      .Property("Y", &MapViewAllianceEdgeComponent::Y);
}

Vector3 MapViewAllianceEdgeComponent::localPosition() const { return Transform().LocalPosition(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapViewAllianceEdgeComponent)
