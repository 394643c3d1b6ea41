// Bar: a progress bar of the kit, a track with a fill in a tone ("green", "gold", "blue", "red") as long as its
// value (0 to 1; outside values and NaN are clamped to the ends), from the left or, reversed, from the right. Badge:
// the red circle with a count on a tab or a button, hidden while the count is 0, or a level plate (look="level") with
// any short text. A button that carries a badge in its corner keeps room for it beside its label only while it shows.
#pragma once

#include <optional>
#include <string>

#include "ui/widgets/panel.h"

namespace orbisk {

class Bar : public Panel {
 public:
  static void Describe(engine::Members<Bar>& members);

  float Value() const noexcept { return _value; }
  void SetValue(float value);
  // A reversed bar fills from its right end.
  bool Reversed() const noexcept { return _reversed; }
  void SetReversed(bool reversed);
  const std::string& FillTone() const { return _tone; }
  // ArgumentError for a tone without a fill picture.
  void SetFillTone(const std::string& tone);

 protected:
  void OnCreated() override;
  // A bar laid out after its value was set learns its width only now: the fill's room is judged again.
  void OnResized() override;

 private:
  void Place();

  engine::Handle<engine::ui::Image> _fill;
  // Where the fill was last placed: its share of the track, and which end it grew from.
  struct Placed {
    float value = 0;
    bool reversed = false;
  };
  std::optional<Placed> _placed;
  float _value = 0;
  bool _reversed = false;
  std::string _tone = "green";
};

class Badge : public Panel {
 public:
  static void Describe(engine::Members<Badge>& members);

  int Count() const noexcept { return _count; }
  // Shows the count; hides the badge at 0 or below.
  void SetCount(int count);
  const std::string& Text() const;
  // Shows any short text (a level) and the badge with it, unless the text is empty.
  void SetText(const std::string& text);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Handle<engine::ui::Text> Label();
  void TellTheButton();
  void Show(bool shown);

  engine::Handle<engine::ui::Text> _label;
  int _count = 0;
};

}  // namespace orbisk
