// The rows of buttons on the stage whose buttons are not alike: of the shown rows that lay out two or more buttons
// with words, those whose buttons differ in width, as the look asks them alike.
#pragma once

#include <string>
#include <vector>

namespace orbisk::engine {
class Stage;
}  // namespace orbisk::engine

namespace orbisk::journeys {

struct UnlikeButtons {
  // The row's place, and its buttons' words and widths in canvas units: "Scout 190, Joint attack 260".
  std::string path, buttons;
};

std::vector<UnlikeButtons> RowsOfUnlikeButtons(engine::Stage& stage);
// One line each, for failure messages; empty when there is none.
std::string Describe(const std::vector<UnlikeButtons>& rows);

}  // namespace orbisk::journeys
