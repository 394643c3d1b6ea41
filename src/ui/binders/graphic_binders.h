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
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/binders/binder_case.h"
#include "ui/binding/binder.h"

namespace orbisk {

class TextBinder : public Binder {
 public:
  static void Describe(engine::Members<TextBinder>& members);
  engine::Handle<engine::ui::Text> label;
  bool makeUpperCase = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::string()> _get;
};

class GraphicColorBinder : public Binder {
 public:
  static void Describe(engine::Members<GraphicColorBinder>& members);
  engine::Handle<engine::ui::Graphic> widget;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<engine::Color()> _get;
};

class GraphicColorBooleanBinder : public Binder {
 public:
  static void Describe(engine::Members<GraphicColorBooleanBinder>& members);
  engine::Handle<engine::ui::Graphic> widget;
  engine::Color ableColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color unableColor{1, 0, 0, 1};

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<bool()> _get;
};

class GraphicColorEnumBinder : public Binder {
 public:
  static void Describe(engine::Members<GraphicColorEnumBinder>& members);
  engine::Handle<engine::ui::Graphic> widget;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::optional<std::string>()> _get;
  std::vector<engine::Handle<BinderCase>> _cases;
};

class GraphicBooleanAlphaBinder : public Binder {
 public:
  static void Describe(engine::Members<GraphicBooleanAlphaBinder>& members);
  engine::Handle<engine::ui::Graphic> widget;
  float trueAlpha = 1, falseAlpha = 0;
  bool applyToChildren = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<bool()> _get;
};

class ImageBinder : public Binder {
 public:
  static void Describe(engine::Members<ImageBinder>& members);
  engine::Handle<engine::ui::Image> image;
  bool overrideSprite = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::any()> _get;
};

class AsyncImageBinder : public Binder {
 public:
  static void Describe(engine::Members<AsyncImageBinder>& members);
  engine::Handle<engine::ui::Image> sprite;
  bool spriteOverride = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<assets::AsyncSprite*()> _get;
};

class AsyncSpriteNameBinder : public Binder {
 public:
  static void Describe(engine::Members<AsyncSpriteNameBinder>& members);
  engine::Handle<engine::ui::Image> sprite;
  bool spriteOverride = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::string()> _get;
};

class ImageBooleanBinder : public Binder {
 public:
  static void Describe(engine::Members<ImageBooleanBinder>& members);
  engine::Handle<engine::ui::Image> image;
  std::string ableSprite, unableSprite;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<bool()> _get;
};

class ImageEnumBinder : public Binder {
 public:
  static void Describe(engine::Members<ImageEnumBinder>& members);
  engine::Handle<engine::ui::Image> image;
  bool makeTransparentOnNullSprite = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::optional<std::string>()> _get;
  std::vector<engine::Handle<BinderCase>> _cases;
  engine::Color _shownColor = engine::Color::White();
};

class ImageFillAmountBinder : public Binder {
 public:
  static void Describe(engine::Members<ImageFillAmountBinder>& members);
  engine::Handle<engine::ui::Image> image;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<float()> _get;
};

}  // namespace orbisk
