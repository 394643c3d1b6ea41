// The grids on the stage whose cells stand off the middle: of the shown grids with cells, those that leave more room
// on one side of their cells than on the other, as the look asks a grid's cells in the middle of its width.
#pragma once

#include <string>
#include <vector>

namespace orbisk::engine {
class Stage;
}  // namespace orbisk::engine

namespace orbisk::journeys {

struct GridOffCentre {
  // The grid's place, and the room left of its cells and right of them in canvas units: "left 20, right 28".
  std::string path, room;
};

std::vector<GridOffCentre> GridsOffCentre(engine::Stage& stage);
// One line each, for failure messages; empty when there is none.
std::string Describe(const std::vector<GridOffCentre>& grids);

}  // namespace orbisk::journeys
