// TextEx: a label for text from players and the server (chat lines, names, mail) that shows what such text may
// carry: emoji as pictures, the older icon tags as the emoji they name, cell coordinates ("120:45", or the older
// location tag) as coloured, underlined links, and "<u>…</u>" as underlined text, its line in the links' colour.
// Everything else shows as written: the text is never markup.
//
// A tap raises OnClickEvent with the KingdomLocation of the link it falls on, or else with the index of the nearest
// character on the tapped line.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/event_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "model/text/coordinates.h"
#include "ui/text/smiles.h"
#include "ui/text/underline.h"

namespace orbisk {

class TextEx : public engine::ui::Text, public engine::IPointerClickHandler {
 public:
  static void Describe(engine::Members<TextEx>& members);

  // The emoji pictures of every TextEx; none means emoji stay characters (the fonts still draw them).
  static void UseSmiles(std::shared_ptr<const SmilesLibrary> library);

  TextEx();
  // A copy shows the same text and has no listeners of its own.
  TextEx(const TextEx& other);

  engine::ui::UiEvent<std::any> OnClickEvent;
  // Whether coordinates become links.
  bool linkCoordinates = true;

  const std::string& SourceText() const { return _source; }
  // Setting the text it holds changes nothing. A change is shown from the next layout or drawing on, so a text set
  // many times in a frame is converted once.
  void SetSourceText(std::string text);
  // The shown markup of the source text: emoji as pictures, links and underlines as tags.
  std::string GetAdaptedText();
  // The markup shown, brought up to date with the source text first.
  const std::string& CachedText();
  Color CoordinateColor() const { return _coordinates.CoordinateColor(); }
  void SetCoordinateColor(Color color);

  // A tap on the shown character at `index`.
  void ClickCharacter(int index);
  void OnPointerClick(engine::PointerEvent& event) override;

  void Draw(const engine::ui::GraphicDrawContext& context) override;
  engine::ui::AxisSizes LayoutSizes(int axis) override;

 protected:
  void OnCreated() override;

 private:
  // Marks the shown text for converting anew.
  void Changed();
  void RebuildIfNeeded();

  std::string _source;
  std::string _cachedText;
  bool _needRebuild = false;
  Coordinates _coordinates;
  Underline _underline;
  std::unique_ptr<Smiles> _smiles;
  std::shared_ptr<const SmilesLibrary> _library;
  // For each shown character, its character index in the links' markup.
  std::vector<int32_t> _shownToMarkup;
};

}  // namespace orbisk
