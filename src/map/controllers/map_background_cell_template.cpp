#include "map/controllers/map_background_cell_template.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void MapBackgroundCellTemplate::Describe(engine::Members<MapBackgroundCellTemplate>& members) {
  members.Property("tileId", &MapBackgroundCellTemplate::_id);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapBackgroundCellTemplate)
