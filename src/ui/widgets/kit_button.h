// KitButton: the button of the widget kit, in one of five tones ("gold", "green", "red", "blue", "plain"), each
// with its hover, press and disabled pictures. Its label is a term (term="Now") or a text the view-model gives
// (text="{YesText}"); it may carry an icon, and a price line above it (icon + amount, price="{Cost}", the amount
// already formatted). click="Action" calls that action of the nearest view-model above the button that has it; a
// failing action is logged. A `chosen` button is the half of a pair of buttons that stands for the choice made (the
// other half makes it): it takes no tap and keeps its face and label as they are, where a button merely off looks off.
//
// It asks its row for its label's width plus padding, at least the theme's target size, and a fixed height. The label
// keeps clear of a count (a Badge) that the button carries in its corner, with as much room on the other side.
// Templates: Widgets/TextButton, Widgets/PriceButton, Widgets/IconButton.
#pragma once

#include <optional>
#include <string>

#include "engine/members/action_name.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_source.h"
#include "engine/ui/text.h"

namespace orbisk {

class KitButton : public engine::ui::Button, public engine::ui::ILayoutSource {
 public:
  static void Describe(engine::Members<KitButton>& members);
  // The tones, in the order of the art kit.
  static constexpr std::string_view kTones[] = {"gold", "green", "red", "blue", "plain"};

  engine::Handle<engine::ui::Image> face, iconImage, priceIcon;
  engine::Handle<engine::ui::Text> label, priceLabel;
  engine::Handle<engine::SceneObject> priceLine;
  // The object that holds the label, where the template gives one: with `labelOnPlate` its picture is drawn under
  // the label, and the whole is shown only while the label has a text (the HUD's side buttons stand over the city);
  // without, it only holds the label.
  engine::Handle<engine::SceneObject> labelPlate;
  bool labelOnPlate = false;
  engine::ActionName click;

  bool Chosen() const { return _chosen; }
  void SetChosen(bool chosen);

  const std::string& Tone() const { return _tone; }
  // ArgumentError for a tone the kit lacks.
  void SetTone(const std::string& tone);
  void SetTerm(const std::string& term);
  const std::string& Term() const { return _term; }
  void SetLabelText(const std::string& text);
  const std::string& LabelText() const;
  void SetIcon(const std::string& sprite);
  const std::string& IconName() const { return _icon; }
  void SetPriceIcon(const std::string& sprite);
  void SetPrice(const std::string& price);
  const std::string& Price() const { return _price; }

  engine::ui::AxisSizes LayoutSizes(int axis) override;
  // A count among the button's parts came into sight or left it: the label's room follows.
  void BadgeShownOrHidden();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  // Off, the face shows its disabled picture and the parts on it (label, icon, price) are drawn grey and faint.
  void OnStateChanged(engine::ui::SelectionState state) override;

 private:
  void ApplyTone();
  void PlaceParts();
  void PlaceLabel();
  // What a count carried in the button's corner (a Badge among its parts beside the face) takes of each side of the
  // label's room while it shows; 0 without one or while it is hidden.
  float BadgeRoom() const;
  void ShowLabelPlate();
  void InvokeClick();

  std::string _tone = "plain", _term, _icon, _priceIcon, _price;
  // The room kept for a count on each side of the label as last placed, and the label row's padding as the template
  // gave it, which stands again while no count shows.
  float _badgeRoom = 0;
  std::optional<Edges> _rowPadding;
  bool _chosen = false;
  // The button whose click listener this one holds: a copy made of a button holds the original's at first.
  const KitButton* _wiredFor = nullptr;
  uint64_t _clickListener = 0;
};

}  // namespace orbisk
