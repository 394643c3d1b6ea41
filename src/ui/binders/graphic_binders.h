// Binders that draw a bound value into a graphic, an image or a text.
//
//   TextBinder                 the string, upper-cased for the current language with makeUpperCase
//   GraphicColorBinder         the colour
//   GraphicColorBooleanBinder  ableColor when true, unableColor when false
//   GraphicColorEnumBinder     the colour of the last case naming the enum value; none matching keeps the colour
//   GraphicBooleanAlphaBinder  trueAlpha or falseAlpha, red, green and blue kept; with applyToChildren also on
//                              every graphic below its object that is shown
//   ImageBinder                the sprite, an engine sprite or a game object's picture from the icon helpers (as
//                              the override sprite with overrideSprite)
//   AsyncImageBinder           a game object's picture, shown once loaded (as the override sprite with override)
//   AsyncSpriteNameBinder      the bundle picture of the bound name (a flag, a background), shown once loaded; an
//                              empty name or one the bundles do not have shows none
//   ImageBooleanBinder         ableSprite when true, unableSprite when false (sprite names)
//   ImageEnumBinder            the sprite of the last case naming the enum value, none when no case does; with
//                              makeTransparentOnNullSprite the image is clear while it has no sprite
//   ImageFillAmountBinder      the fill amount
//
// Each drives one element (the template names it "label", "widget", "image" or "sprite"; an empty one is the
// element of that kind on the binder's own object, else on its parent) with one value read from its member.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/binders/binder_case.h"
#include "ui/binders/binder_element.h"
#include "ui/binding/binder.h"

namespace orbisk {

// A binder driving one element of type E with its member read as V: at creation it finds the element and the getter
// (an enum member is read as the declared name of its value, std::optional<std::string>; std::any reads any type).
template <class E, class V>
class ElementBinder : public Binder {
 public:
  engine::Handle<E> element;

 protected:
  // Names the element's field `key` in the template, after the binder's own members.
  template <class Self>
  static engine::Members<Self>& DescribeElement(engine::Members<Self>& members, std::string key) {
    return members.template Base<Binder>().template Field<engine::Handle<E>>(std::move(key), &Self::element);
  }

  void Resolve() override {
    element = OwnElement(*this, element);
    if constexpr (std::is_same_v<V, std::optional<std::string>>) {
      _get = FindEnumGetter(true);
    } else if constexpr (std::is_same_v<V, std::any>) {
      _get = FindGetter(typeid(std::any), true);
    } else {
      _get = FindGetter<V>(true);
    }
  }

  // The element and the member's value now; either missing is an error of the bind.
  E& Target() const { return Driven(element, *this); }
  V Value() const { return Found(_get, *this)(); }

 private:
  std::function<V()> _get;
};

// An element binder whose cases are looked up by the declared name of an enum member's value.
template <class E>
class EnumElementBinder : public ElementBinder<E, std::optional<std::string>> {
 protected:
  void Resolve() override {
    ElementBinder<E, std::optional<std::string>>::Resolve();
    _cases = BinderCase::Of(*this);
  }

  // The last case naming the member's value; none when no case does or the value has no name.
  const BinderCase* Matching() const {
    std::optional<std::string> name = this->Value();
    const BinderCase* found = nullptr;
    for (const auto& entry : _cases) {
      if (entry && name && entry->value == *name) found = entry.Get();
    }
    return found;
  }

 private:
  std::vector<engine::Handle<BinderCase>> _cases;
};

// The text upper-cased by the rules of the language the process runs in.
std::string UpperCaseText(const std::string& text);

class TextBinder : public ElementBinder<engine::ui::Text, std::string> {
 public:
  static void Describe(engine::Members<TextBinder>& members);
  bool makeUpperCase = false;

 protected:
  void Bind(bool init) override;
};

class GraphicColorBinder : public ElementBinder<engine::ui::Graphic, engine::Color> {
 public:
  static void Describe(engine::Members<GraphicColorBinder>& members);

 protected:
  void Bind(bool init) override;
};

class GraphicColorBooleanBinder : public ElementBinder<engine::ui::Graphic, bool> {
 public:
  static void Describe(engine::Members<GraphicColorBooleanBinder>& members);
  engine::Color ableColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color unableColor{1, 0, 0, 1};

 protected:
  void Bind(bool init) override;
};

class GraphicColorEnumBinder : public EnumElementBinder<engine::ui::Graphic> {
 public:
  static void Describe(engine::Members<GraphicColorEnumBinder>& members);

 protected:
  void Bind(bool init) override;
};

class GraphicBooleanAlphaBinder : public ElementBinder<engine::ui::Graphic, bool> {
 public:
  static void Describe(engine::Members<GraphicBooleanAlphaBinder>& members);
  float trueAlpha = 1, falseAlpha = 0;
  bool applyToChildren = false;

 protected:
  void Bind(bool init) override;
};

class ImageBinder : public ElementBinder<engine::ui::Image, std::any> {
 public:
  static void Describe(engine::Members<ImageBinder>& members);
  bool overrideSprite = false;

 protected:
  void Bind(bool init) override;
};

class AsyncImageBinder : public ElementBinder<engine::ui::Image, assets::AsyncSprite*> {
 public:
  static void Describe(engine::Members<AsyncImageBinder>& members);
  bool spriteOverride = false;

 protected:
  void Bind(bool init) override;
};

class AsyncSpriteNameBinder : public ElementBinder<engine::ui::Image, std::string> {
 public:
  static void Describe(engine::Members<AsyncSpriteNameBinder>& members);
  bool spriteOverride = false;

 protected:
  void Bind(bool init) override;
};

class ImageBooleanBinder : public ElementBinder<engine::ui::Image, bool> {
 public:
  static void Describe(engine::Members<ImageBooleanBinder>& members);
  std::string ableSprite, unableSprite;

 protected:
  void Bind(bool init) override;
};

class ImageEnumBinder : public EnumElementBinder<engine::ui::Image> {
 public:
  static void Describe(engine::Members<ImageEnumBinder>& members);
  bool makeTransparentOnNullSprite = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  engine::Color _shownColor = engine::Color::White();
};

class ImageFillAmountBinder : public ElementBinder<engine::ui::Image, float> {
 public:
  static void Describe(engine::Members<ImageFillAmountBinder>& members);

 protected:
  void Bind(bool init) override;
};

}  // namespace orbisk
