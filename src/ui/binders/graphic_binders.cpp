/*
 * Draws member values into texts, graphics and images. The ElementBinder base finds the element
 * and the getter at creation; each Bind then reads Value() and writes to Target(), both of which
 * throw when their part is missing. The enum binders go through Matching() instead, which picks a
 * case by the value's declared name. Pictures that may still be loading are handed to
 * AsyncImageUtils with the image's handle, while ready sprites and sprite names are set directly.
 */
#include "ui/binders/graphic_binders.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "assets/resources/async_image_utils.h"
#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_services.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/component_members.h"

namespace orbisk {
namespace {

using engine::Color;
using engine::Handle;

}  // namespace

std::string UpperCaseText(const std::string& text) {
  // ICU takes the default locale for an empty name: the language the process runs in.
  std::string upper;
  // Case mapping works on whole characters, not bytes, and may change the length: "ß" becomes
  // "SS". In Turkish "i" becomes a dotted capital, so the result depends on the process's
  // language.
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale("")).toUTF8String(upper);
  return upper;
}

// ---- TextBinder.

void TextBinder::Describe(engine::Members<TextBinder>& members) {
  DescribeElement(members, "label").Property("makeUpperCase", &TextBinder::makeUpperCase);
}

void TextBinder::Bind(bool) {
  std::string text = Value();
  Target().SetText(makeUpperCase ? UpperCaseText(text) : std::move(text));
}

// ---- Colours.

void GraphicColorBinder::Describe(engine::Members<GraphicColorBinder>& members) { DescribeElement(members, "widget"); }

void GraphicColorBinder::Bind(bool) {
  // The value is read in a statement of its own, so a failing getter is reported before the
  // element is looked at.
  Color color = Value();
  Target().SetColor(color);
}

void GraphicColorBooleanBinder::Describe(engine::Members<GraphicColorBooleanBinder>& members) {
  DescribeElement(members, "widget");
  ColorSetting(members, "ableColor", &GraphicColorBooleanBinder::ableColor);
  ColorSetting(members, "unableColor", &GraphicColorBooleanBinder::unableColor);
}

void GraphicColorBooleanBinder::Bind(bool) {
  bool value = Value();
  Target().SetColor(value ? ableColor : unableColor);
}

void GraphicColorEnumBinder::Describe(engine::Members<GraphicColorEnumBinder>& members) {
  DescribeElement(members, "widget");
}

void GraphicColorEnumBinder::Bind(bool) {
  const BinderCase* match = Matching();
  // Called even when no case matched, so a missing element is still an error.
  engine::ui::Graphic& graphic = Target();
  if (match) graphic.SetColor(match->color);
}

void GraphicBooleanAlphaBinder::Describe(engine::Members<GraphicBooleanAlphaBinder>& members) {
  DescribeElement(members, "widget")
      .Property("trueAlpha", &GraphicBooleanAlphaBinder::trueAlpha)
      .Property("falseAlpha", &GraphicBooleanAlphaBinder::falseAlpha)
      .Property("applyToChildren", &GraphicBooleanAlphaBinder::applyToChildren);
}

void GraphicBooleanAlphaBinder::Bind(bool) {
  const float alpha = Value() ? trueAlpha : falseAlpha;
  // The alpha is replaced, not multiplied: a graphic at 0.4 goes to 1 when trueAlpha is 1.
  auto apply = [&](engine::ui::Graphic& graphic) { graphic.SetColor(graphic.GetColor().WithAlpha(alpha)); };
  apply(Target());
  if (!applyToChildren) return;
  // The search starts at the binder's own object, not at the element. When the element sits on the
  // parent, its other children are not reached.
  for (const auto& graphic : Object().GetComponentsInChildren<engine::ui::Graphic>(engine::Inactive::Skip)) {
    if (graphic != element) apply(*graphic);
  }
}

// ---- Images.

void ImageBinder::Describe(engine::Members<ImageBinder>& members) {
  DescribeElement(members, "image").Property("overrideSprite", &ImageBinder::overrideSprite);
}

void ImageBinder::Bind(bool) {
  std::any value = Value();
  engine::ui::Image& target = Target();
  // The pointer form of any_cast matches the exact type and gives null otherwise, so a held
  // picture pointer takes this branch even when it is null itself.
  if (auto* picture = std::any_cast<assets::AsyncSprite*>(&value)) {
    assets::AsyncImageUtils::SetSprite(engine::Handle<engine::ui::Image>(target), *picture, overrideSprite);
    return;
  }
  auto* sprite = std::any_cast<engine::Sprite>(&value);
  // An empty std::any ends up here too.
  if (!sprite) throw InvalidCastError(ToString() + " binds a member that is no sprite");
  if (overrideSprite) {
    // Moving is fine, because the sprite lives in this bind's local value.
    target.SetOverrideSprite(std::move(*sprite));
  } else {
    target.SetSprite(std::move(*sprite));
  }
}

void AsyncImageBinder::Describe(engine::Members<AsyncImageBinder>& members) {
  // The strings are the names templates use; they differ from the C++ fields, and changing them
  // would break existing templates.
  DescribeElement(members, "sprite").Property("override", &AsyncImageBinder::spriteOverride);
}

void AsyncImageBinder::Bind(bool) {
  assets::AsyncSprite* picture = Value();
  // Called only for its check: a missing element throws here instead of passing an empty handle
  // on.
  Target();
  assets::AsyncImageUtils::SetSprite(element, picture, spriteOverride);
}

void AsyncSpriteNameBinder::Describe(engine::Members<AsyncSpriteNameBinder>& members) {
  DescribeElement(members, "sprite").Property("override", &AsyncSpriteNameBinder::spriteOverride);
}

void AsyncSpriteNameBinder::Bind(bool) {
  const std::string name = Value();
  Target();
  auto* provider = assets::ResourceServices::Of(Stage()).provider;
  // The tests run left to right, so GetSprite is asked only for a non-empty name the provider has.
  // In every other case the null picture still goes to SetSprite, so the bind does not simply skip
  // the image.
  assets::AsyncSprite* picture =
      provider && !name.empty() && provider->HasSprite(name) ? &provider->GetSprite(name) : nullptr;
  // Once the bundles' names are known, a name they lack is a missing picture, not a quiet gap.
  if (!picture && provider && !name.empty() && provider->Loader().Loaded())
    Log::Warning("No sprite '" + name + "'", this);
  assets::AsyncImageUtils::SetSprite(element, picture, spriteOverride);
}

void ImageBooleanBinder::Describe(engine::Members<ImageBooleanBinder>& members) {
  DescribeElement(members, "image")
      .Property("ableSprite", &ImageBooleanBinder::ableSprite)
      .Property("unableSprite", &ImageBooleanBinder::unableSprite);
}

void ImageBooleanBinder::Bind(bool) {
  bool value = Value();
  Target().SetSpriteName(value ? ableSprite : unableSprite);
}

void ImageEnumBinder::Describe(engine::Members<ImageEnumBinder>& members) {
  DescribeElement(members, "image")
      .Property("makeTransparentOnNullSprite", &ImageEnumBinder::makeTransparentOnNullSprite);
}

void ImageEnumBinder::Resolve() {
  EnumElementBinder::Resolve();
  // Remembered before the first bind, because Bind may overwrite the image's colour with the clear
  // one and could not recover it from the image.
  if (element) _shownColor = element->GetColor();
}

void ImageEnumBinder::Bind(bool) {
  const BinderCase* match = Matching();
  engine::ui::Image& target = Target();
  // Cleared first, so that a value without a case does not keep the sprite of the value before.
  target.SetSprite({});
  if (match) target.SetSpriteName(match->sprite);
  // Tested after both writes, so it judges this bind's sprite. The remembered colour is written
  // back whenever there is one; otherwise an image once cleared would stay invisible.
  if (makeTransparentOnNullSprite) target.SetColor(target.GetSprite().Valid() ? _shownColor : Color::Clear());
}

void ImageFillAmountBinder::Describe(engine::Members<ImageFillAmountBinder>& members) {
  DescribeElement(members, "image");
}

void ImageFillAmountBinder::Bind(bool) {
  // The amount is passed on as read, with no clamping here.
  float amount = Value();
  Target().SetFillAmount(amount);
}

}  // namespace orbisk

// ElementBinder and EnumElementBinder are only base templates and have no entry.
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
