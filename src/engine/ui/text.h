// Text: a label. Given a plain string it shows it literally, tags and all; only SetMarkup reads rich-text tags, so
// text from a player or a server never becomes markup. The colour tints a plain text; a rich text takes it as the
// colour of its untagged words, laid into its pixels, so that a tagged word shows its own colour in a tinted label
// (the colour's alpha, a control's state and a material still act on the whole).
//
// It keeps the layout it drew last and asks the text engine again only when its text, style, size or pixel scale
// changed, so an unchanged frame shapes nothing. Its preferred size is the text's: unwrapped width, and height at
// the width it was given. A change of its words or style that leaves those sizes as the last layout took them lays
// out nothing around it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_source.h"

namespace orbisk::engine::ui {

class Text : public Graphic, public ILayoutSource, public ISizesCheck {
 public:
  static void Describe(Members<Text>& members);

  Text();

  const std::string& GetText() const { return _text; }
  bool IsMarkup() const { return _style.rich; }
  // Shows the string as written.
  void SetText(std::string text);
  // Reads <color>, <size>, <b>, <u> and <img> tags: for texts the program composes, never for outside text.
  void SetMarkup(std::string markup);
  // Shows the text of a term as written (the stage's term resolver reads it, and reports a missing one).
  const std::string& Term() const { return _term; }
  void SetTerm(const std::string& term);
  // Takes a text style of the theme by name: family, size and weight; ArgumentError for a name the theme lacks.
  const std::string& StyleName() const { return _styleName; }
  void SetStyleName(const std::string& name);

  const TextStyle& Style() const { return _style; }
  // Font size, alignment, wrapping and overflow; the colour of the style is ignored (the graphic's colour tints).
  void SetStyle(const TextStyle& style);
  float FontSize() const { return _style.size; }
  void SetFontSize(float size);
  TextAlign Align() const { return _style.align; }
  void SetAlign(TextAlign align);
  TextVerticalAlign VerticalAlign() const { return _style.verticalAlign; }
  void SetVerticalAlign(TextVerticalAlign align);
  bool Wrap() const { return _style.wrap; }
  void SetWrap(bool wrap);
  TextOverflow Overflow() const { return _style.overflow; }
  void SetOverflow(TextOverflow overflow);
  bool Bold() const { return _style.bold; }
  void SetBold(bool bold);
  // Whether an empty text keeps the height of one line in a layout, as a figure that fills in later does, so that
  // what stands around it does not move when it comes; otherwise an empty text takes no room.
  bool KeepsLine() const { return _keepsLine; }
  void SetKeepsLine(bool keeps);

  // The layout for the current rectangle at the canvas's pixel scale (laid out now if anything changed).
  std::shared_ptr<const TextLayout> CurrentLayout();
  // The largest size it is drawn at, below its own (a group of texts shown at one size sets it); its measured sizes
  // stay those of its own size. None by default.
  void SetSizeCap(std::optional<float> cap);
  std::optional<float> SizeCap() const { return _sizeCap; }
  // The size it would be drawn at in its current rectangle without the cap: its own, or less where it shrinks.
  float FittedSize();

  void Draw(const GraphicDrawContext& context) override;
  AxisSizes LayoutSizes(int axis) override;
  bool SizesKept() override;

 private:
  struct Key {
    // The revision of the text and style it was laid out from: none before the first layout.
    uint64_t revision = 0;
    Vector2 box{-1, -1};
    float scale = 0;
    // A rich text's untagged colour, which its pixels hold.
    Color color;
    // The size laid out at: its own, or the cap.
    float size = 0;
    bool operator==(const Key&) const = default;
  };
  struct Cached {
    Key key;
    std::shared_ptr<const TextLayout> layout;
  };
  // A measure keeps the size it found and not the layout: a label measured unbounded and drawn in its box would
  // otherwise hold the pixels of both for as long as it lives (the text engine's cache keeps the layout a while).
  struct Measured {
    Key key;
    Vector2 size;
  };
  std::shared_ptr<const TextLayout> LayoutFor(Cached& slot, Vector2 box, float scale, bool capped = false);
  Vector2 SizeFor(Measured& slot, Vector2 box, float scale);
  std::shared_ptr<const TextLayout> NewLayout(const TextStyle& style, Vector2 box, float scale);
  // The style the text engine lays the text out in: a rich text's untagged colour is the graphic's, opaque; the size
  // within the cap when `capped`.
  TextStyle LaidOutStyle(bool capped = false) const;
  float PixelScale() const;
  void Changed();
  AxisSizes Measure(int axis);

  std::string _text;
  std::string _term, _styleName;
  TextStyle _style;
  bool _keepsLine = false;
  // Raised by every change of the text or its style, so that a layout kept is checked by one number each frame; each
  // change marks the drawing changed too.
  uint64_t _revision = 1;
  Cached _shown, _fitted;
  Measured _measureWidth, _measureHeight;
  std::optional<float> _sizeCap;
  // The sizes the last layout took on each axis; none before a layout has measured the text.
  std::optional<AxisSizes> _laidOut[2];
};

}  // namespace orbisk::engine::ui
