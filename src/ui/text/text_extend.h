// Text_Extend: a label whose text (OriginText, composed by the program) may mark stretches with <u>…</u>: the marks
// are taken out, the stretches drawn underlined, and where they lie in the printed text is kept (in characters), so
// that a tap can be told to fall on one. Everything else of the text is shown as written, tags and all. The line
// can be moved up (underlineOffsetY, in units; down when negative) and thickened (underlineHeightScale).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.h"

namespace orbisk {

class Text_Extend : public engine::ui::Text {
 public:
  static void Describe(engine::Members<Text_Extend>& members);

  struct Stretch {
    size_t index = 0, length = 0;
  };

  const std::string& OriginText() const { return m_OriginText; }
  // Stores the text and prints it anew; the same text again does nothing.
  void SetOriginText(std::string text);
  // The printed text, without the marks.
  const std::string& PrintedText() const { return _printed; }
  const std::vector<Stretch>& Underlined() const { return _underlined; }
  float UnderlineOffsetY() const { return underlineOffsetY; }
  void SetUnderlineOffsetY(float offset);
  float UnderlineHeightScale() const { return underlineHeightScale; }
  void SetUnderlineHeightScale(float scale);
  // The underlined stretch holding the printed character at `index`; -1 when none does.
  int UnderlinedAt(size_t index) const;

 private:
  void Print();

  std::string m_OriginText;
  float underlineOffsetY = 0, underlineHeightScale = 1;
  std::string _printed;
  std::vector<Stretch> _underlined;
};

}  // namespace orbisk
