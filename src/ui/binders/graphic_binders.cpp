#include "ui/binders/graphic_binders.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "assets/resources/async_image_utils.h"
#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_services.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {
namespace {

using engine::Color;
using engine::Handle;

std::string UpperCase(const std::string& text, const std::string& language) {
  std::string upper;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale(language.c_str())).toUTF8String(upper);
  return upper;
}

}  // namespace

// ---- TextBinder.

void TextBinder::Describe(engine::Members<TextBinder>& members) {
  members.Base<Binder>().Field("label", &TextBinder::label).Property("makeUpperCase", &TextBinder::makeUpperCase);
}

void TextBinder::Resolve() {
  label = OwnElement(*this, label);
  _get = FindGetter<std::string>(true);
}

void TextBinder::Bind(bool) {
  std::string text = Found(_get, *this)();
  // ICU takes the default locale for an empty name: the language the process runs in.
  Driven(label, *this).SetText(makeUpperCase ? UpperCase(text, "") : std::move(text));
}

// ---- Colours.

void GraphicColorBinder::Describe(engine::Members<GraphicColorBinder>& members) {
  members.Base<Binder>().Field("widget", &GraphicColorBinder::widget);
}

void GraphicColorBinder::Resolve() {
  widget = OwnElement(*this, widget);
  _get = FindGetter<Color>(true);
}

void GraphicColorBinder::Bind(bool) { Driven(widget, *this).SetColor(Found(_get, *this)()); }

void GraphicColorBooleanBinder::Describe(engine::Members<GraphicColorBooleanBinder>& members) {
  members.Base<Binder>().Field("widget", &GraphicColorBooleanBinder::widget);
  ColorSetting(members, "ableColor", &GraphicColorBooleanBinder::ableColor);
  ColorSetting(members, "unableColor", &GraphicColorBooleanBinder::unableColor);
}

void GraphicColorBooleanBinder::Resolve() {
  widget = OwnElement(*this, widget);
  _get = FindGetter<bool>(true);
}

void GraphicColorBooleanBinder::Bind(bool) {
  Driven(widget, *this).SetColor(Found(_get, *this)() ? ableColor : unableColor);
}

void GraphicColorEnumBinder::Describe(engine::Members<GraphicColorEnumBinder>& members) {
  members.Base<Binder>().Field("widget", &GraphicColorEnumBinder::widget);
}

void GraphicColorEnumBinder::Resolve() {
  widget = OwnElement(*this, widget);
  _cases = BinderCase::Of(*this);
  _get = FindEnumGetter(true);
}

void GraphicColorEnumBinder::Bind(bool) {
  std::optional<std::string> name = Found(_get, *this)();
  engine::ui::Graphic& graphic = Driven(widget, *this);
  for (const auto& entry : _cases) {
    if (entry && name && entry->value == *name) graphic.SetColor(entry->color);
  }
}

void GraphicBooleanAlphaBinder::Describe(engine::Members<GraphicBooleanAlphaBinder>& members) {
  members.Base<Binder>()
      .Field("widget", &GraphicBooleanAlphaBinder::widget)
      .Property("trueAlpha", &GraphicBooleanAlphaBinder::trueAlpha)
      .Property("falseAlpha", &GraphicBooleanAlphaBinder::falseAlpha)
      .Property("applyToChildren", &GraphicBooleanAlphaBinder::applyToChildren);
}

void GraphicBooleanAlphaBinder::Resolve() {
  widget = OwnElement(*this, widget);
  _get = FindGetter<bool>(true);
}

void GraphicBooleanAlphaBinder::Bind(bool) {
  const auto& get = Found(_get, *this);
  auto apply = [&](engine::ui::Graphic& graphic) {
    graphic.SetColor(graphic.GetColor().WithAlpha(get() ? trueAlpha : falseAlpha));
  };
  apply(Driven(widget, *this));
  if (!applyToChildren) return;
  for (const auto& graphic : Object().GetComponentsInChildren<engine::ui::Graphic>(engine::Inactive::Skip)) {
    if (graphic != widget) apply(*graphic);
  }
}

// ---- Images.

void ImageBinder::Describe(engine::Members<ImageBinder>& members) {
  members.Base<Binder>().Field("image", &ImageBinder::image).Property("overrideSprite", &ImageBinder::overrideSprite);
}

void ImageBinder::Resolve() {
  image = OwnElement(*this, image);
  _get = FindGetter(typeid(std::any), true);
}

void ImageBinder::Bind(bool) {
  std::any value = Found(_get, *this)();
  engine::ui::Image& target = Driven(image, *this);
  if (auto* picture = std::any_cast<assets::AsyncSprite*>(&value)) {
    assets::AsyncImageUtils::SetSprite(engine::Handle<engine::ui::Image>(target), *picture, overrideSprite);
    return;
  }
  auto* sprite = std::any_cast<engine::Sprite>(&value);
  if (!sprite) throw InvalidCastError(ToString() + " binds a member that is no sprite");
  if (overrideSprite) {
    target.SetOverrideSprite(std::move(*sprite));
  } else {
    target.SetSprite(std::move(*sprite));
  }
}

void AsyncImageBinder::Describe(engine::Members<AsyncImageBinder>& members) {
  members.Base<Binder>()
      .Field("sprite", &AsyncImageBinder::sprite)
      .Property("override", &AsyncImageBinder::spriteOverride);
}

void AsyncImageBinder::Resolve() {
  sprite = OwnElement(*this, sprite);
  _get = FindGetter<assets::AsyncSprite*>(true);
}

void AsyncImageBinder::Bind(bool) {
  assets::AsyncSprite* picture = Found(_get, *this)();
  Driven(sprite, *this);
  assets::AsyncImageUtils::SetSprite(sprite, picture, spriteOverride);
}

void AsyncSpriteNameBinder::Describe(engine::Members<AsyncSpriteNameBinder>& members) {
  members.Base<Binder>()
      .Field("sprite", &AsyncSpriteNameBinder::sprite)
      .Property("override", &AsyncSpriteNameBinder::spriteOverride);
}

void AsyncSpriteNameBinder::Resolve() {
  sprite = OwnElement(*this, sprite);
  _get = FindGetter<std::string>(true);
}

void AsyncSpriteNameBinder::Bind(bool) {
  const std::string name = Found(_get, *this)();
  Driven(sprite, *this);
  auto* provider = assets::ResourceServices::Of(Stage()).provider;
  assets::AsyncSprite* picture =
      provider && !name.empty() && provider->HasSprite(name) ? &provider->GetSprite(name) : nullptr;
  // Once the bundles' names are known, a name they lack is a missing picture, not a quiet gap.
  if (!picture && provider && !name.empty() && provider->Loader().Loaded())
    Log::Warning("No sprite '" + name + "'", this);
  assets::AsyncImageUtils::SetSprite(sprite, picture, spriteOverride);
}

void ImageBooleanBinder::Describe(engine::Members<ImageBooleanBinder>& members) {
  members.Base<Binder>()
      .Field("image", &ImageBooleanBinder::image)
      .Property("ableSprite", &ImageBooleanBinder::ableSprite)
      .Property("unableSprite", &ImageBooleanBinder::unableSprite);
}

void ImageBooleanBinder::Resolve() {
  image = OwnElement(*this, image);
  _get = FindGetter<bool>(true);
}

void ImageBooleanBinder::Bind(bool) {
  bool value = Found(_get, *this)();
  Driven(image, *this).SetSpriteName(value ? ableSprite : unableSprite);
}

void ImageEnumBinder::Describe(engine::Members<ImageEnumBinder>& members) {
  members.Base<Binder>()
      .Field("image", &ImageEnumBinder::image)
      .Property("makeTransparentOnNullSprite", &ImageEnumBinder::makeTransparentOnNullSprite);
}

void ImageEnumBinder::Resolve() {
  image = OwnElement(*this, image);
  if (image) _shownColor = image->GetColor();
  _cases = BinderCase::Of(*this);
  _get = FindEnumGetter(true);
}

void ImageEnumBinder::Bind(bool) {
  std::optional<std::string> name = Found(_get, *this)();
  engine::ui::Image& target = Driven(image, *this);
  target.SetSprite({});
  for (const auto& entry : _cases) {
    if (entry && name && entry->value == *name) target.SetSpriteName(entry->sprite);
  }
  if (makeTransparentOnNullSprite) target.SetColor(target.GetSprite().Valid() ? _shownColor : Color::Clear());
}

void ImageFillAmountBinder::Describe(engine::Members<ImageFillAmountBinder>& members) {
  members.Base<Binder>().Field("image", &ImageFillAmountBinder::image);
}

void ImageFillAmountBinder::Resolve() {
  image = OwnElement(*this, image);
  _get = FindGetter<float>(true);
}

void ImageFillAmountBinder::Bind(bool) { Driven(image, *this).SetFillAmount(Found(_get, *this)()); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TextBinder)
ORBISK_REGISTER_COMPONENT(orbisk::GraphicColorBinder)
ORBISK_REGISTER_COMPONENT(orbisk::GraphicColorBooleanBinder)
ORBISK_REGISTER_COMPONENT(orbisk::GraphicColorEnumBinder)
ORBISK_REGISTER_COMPONENT(orbisk::GraphicBooleanAlphaBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ImageBinder)
ORBISK_REGISTER_COMPONENT(orbisk::AsyncImageBinder)
ORBISK_REGISTER_COMPONENT(orbisk::AsyncSpriteNameBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ImageBooleanBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ImageEnumBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ImageFillAmountBinder)
