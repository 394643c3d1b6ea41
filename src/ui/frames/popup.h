// Popup: the body of a popup's template, the element its root is written as:
//   <Popup model="YesNoContent" titleText="Dialog_Title"> … </Popup>
// A column with the theme's padding, as wide as a popup of the build (Theme::PopupWidth) unless width says
// otherwise, as high as its children, centred on the screen below the frame's title band.
#pragma once

#include "ui/widgets/stack.h"

namespace orbisk {

class Popup : public Column {
 public:
  static void Describe(engine::Members<Popup>& members);
  Popup();

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
