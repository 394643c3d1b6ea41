// Turns the cell coordinates written in a text ("120:45", or the older tag "<loc K=3 X=120 Y=45/>") into
// underlined, coloured links, and maps a touched character back to the location of its link. One per text control
// that shows such links; the control supplies the links' colour and takes the clicks.
//
// The text may come from a player: everything but the links is escaped as RichText::Plain escapes it, so the result
// is safe markup. A pair whose numbers are not whole numbers that fit a cell coordinate (12.5:3, 50%:2,
// 99999999999:1) stays plain text; the rest of the text is still rewritten.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "core/substring_info.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"

namespace orbisk {

class Coordinates {
 public:
  using ClickHandler = std::function<void(const Ref<KingdomLocation>&)>;

  explicit Coordinates(Color coordinateColor = {}) : _coordinateColor(coordinateColor) {}

  void SetCoordinateColor(Color color) { _coordinateColor = color; }
  Color CoordinateColor() const { return _coordinateColor; }
  // The control's click event; the handler is not called once `owner` has ended. Replaces any earlier handler.
  void SetClickHandler(const Lifetime& owner, ClickHandler handler);

  // The rewritten text. Replaces the links that the previous call recorded; their indexes and lengths count
  // characters of the returned markup.
  RichText Parse(std::string_view input);
  // Raises the click event with the location of the link that holds the character at `index`; false when no link
  // holds it or no live handler is set.
  bool CheckForClick(std::int32_t index) const;

  const std::vector<SubstringInfo>& Substrings() const { return _substrings; }

 private:
  Color _coordinateColor;
  Lifetime _clickOwner;
  ClickHandler _onClick;
  std::vector<SubstringInfo> _substrings;
};

}  // namespace orbisk
