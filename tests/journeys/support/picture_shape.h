// The pictures on the stage drawn out of their shape: of the shown icons given a width and a height, those whose
// rectangle the layout around them has stretched to another ratio, as a column stretches what it holds to its width.
#pragma once

#include <string>
#include <vector>

namespace orbisk::engine {
class Stage;
}  // namespace orbisk::engine

namespace orbisk::journeys {

struct PictureOutOfShape {
  // The icon's place, and the size it asks beside the one it is drawn at in canvas units: "72 x 72 drawn 190 x 72".
  std::string path, size;
};

std::vector<PictureOutOfShape> PicturesOutOfShape(engine::Stage& stage);
// One line each, for failure messages; empty when there is none.
std::string Describe(const std::vector<PictureOutOfShape>& pictures);

}  // namespace orbisk::journeys
