/*
 * Swaps and removes the ground tile instance that the editor's view shows. SetContent and Dispose
 * both go through DestroyShown, so one view holds at most one instance.
 */
#include "map/controllers/map_background_cell_template.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_object_ex.h"

namespace orbisk {

void MapBackgroundCellTemplate::Describe(engine::Members<MapBackgroundCellTemplate>& members) {
  members.Property("tileId", &MapBackgroundCellTemplate::_id);
}

void MapBackgroundCellSelectTemplate::SetContent(const MapBackgroundCellTemplate& shown,
                                                 std::vector<engine::Handle<MapBackgroundCellTemplate>> templates) {
  _templates = std::move(templates);
  DestroyShown();
  // The id is kept as a copy, so Name still answers after Dispose has taken the instance away.
  _name = shown.Id();
  _template = engine::InstantiateTemplate(shown, engine::HandleOf(Object()));
}

void MapBackgroundCellSelectTemplate::Dispose() {
  DestroyShown();
  // Hidden now, as the scene removes destroyed objects only at the end of the frame.
  Object().SetActive(false);
  Object().Destroy();
}

void MapBackgroundCellSelectTemplate::DestroyShown() {
  if (_template) {
    // Hidden first, because destruction waits for the end of the frame and the old tile would
    // otherwise show beside its successor.
    _template->Object().SetActive(false);
    _template->Object().Destroy();
  }
  _template = {};
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapBackgroundCellTemplate)
ORBISK_REGISTER_COMPONENT(orbisk::MapBackgroundCellSelectTemplate)
