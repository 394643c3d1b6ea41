// MapBackgroundCellTemplate: the root of a ground tile's template: the tile's id, as the backgrounds table names
// it, and the tile index of the instance. MapBackgroundCellSelectTemplate: the map editor's view of one tile,
// showing one of the ground templates it may pick from.
#pragma once

#include <string>
#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/point.h"

namespace orbisk {

class MapBackgroundCellTemplate : public engine::Component {
 public:
  static void Describe(engine::Members<MapBackgroundCellTemplate>& members);

  const std::string& Id() const noexcept { return _id; }
  orbisk::Point Point;

 private:
  std::string _id;
};

class MapBackgroundCellSelectTemplate : public engine::Component {
 public:
  static void Describe(engine::Members<MapBackgroundCellSelectTemplate>&) {}

  const std::vector<engine::Handle<MapBackgroundCellTemplate>>& Templates() const noexcept { return _templates; }
  // The instance shown; none before the first content and after Dispose.
  const engine::Handle<MapBackgroundCellTemplate>& Template() const noexcept { return _template; }
  // The shown template's id.
  const std::string& Name() const noexcept { return _name; }
  orbisk::Point Point;

  // Shows `shown` in place of the instance shown so far, which goes at once; `templates` are those it may show.
  void SetContent(const MapBackgroundCellTemplate& shown,
                  std::vector<engine::Handle<MapBackgroundCellTemplate>> templates);
  // Takes away the instance shown, then this view.
  void Dispose();

 private:
  void DestroyShown();

  std::vector<engine::Handle<MapBackgroundCellTemplate>> _templates;
  engine::Handle<MapBackgroundCellTemplate> _template;
  std::string _name;
};

}  // namespace orbisk
