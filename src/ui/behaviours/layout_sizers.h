// Components that keep a layout element's preferred size in step with something the layout groups do not measure.
//
//   LayoutElementFitter         the size an aspect-ratio fitter on the object wants (when created and on resize)
//   LayoutElementFitterByImage  the aspect of the image's sprite, once, when created
//   LayoutElementResizeByChilds the children's extent (UpdateSize; when created, and after content changes)
//   InputSizeFitter             a multi-line input grows with its lines
#pragma once

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"

namespace orbisk {

class LayoutElementFitter : public engine::Component {
 public:
  static void Describe(engine::Members<LayoutElementFitter>& members);
  engine::Handle<engine::ui::AspectRatioFitter> fitter;
  engine::Handle<engine::ui::LayoutElement> layout;

  void Fit();

 protected:
  void OnCreated() override;
  void OnResized() override { Fit(); }
};

enum class Maindimension { Width, Height };
ORBISK_ENUM_NAMES(Maindimension, Width, Height)

class LayoutElementFitterByImage : public engine::Component {
 public:
  static void Describe(engine::Members<LayoutElementFitterByImage>& members);
  Maindimension mainDimension = Maindimension::Width;
  engine::Handle<engine::ui::LayoutElement> layout;
  engine::Handle<engine::ui::Image> image;

 protected:
  void OnCreated() override;
};

class LayoutElementResizeByChilds : public engine::Component {
 public:
  static void Describe(engine::Members<LayoutElementResizeByChilds>& members);
  bool setWidth = true, setHeight = true, ignoreInactive = true;
  engine::Handle<engine::ui::LayoutElement> layout;

  void UpdateSize();

 protected:
  void OnCreated() override;
};

class InputSizeFitter : public engine::Component {
 public:
  static void Describe(engine::Members<InputSizeFitter>& members);
  engine::Handle<engine::ui::LayoutElement> target;
  engine::Handle<engine::ui::Text> inputText;
  engine::Handle<engine::ui::InputField> inputField;

  // The height for a text of `lines` lines.
  static float HeightFor(int lines, float fontSize, float lineSpacing);
  void OnInputTextChanged();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  uint64_t _listener = 0;
};

}  // namespace orbisk
