/*
 * Answers lookups of colours, text styles and gaps by name from fixed tables, and hands the
 * lookups to a UI context. InstallNames does the wiring for both routes: the default setup
 * registered at program start, and Theme::Install for one stage. Sprites come from a single
 * AtlasSprites shared by every context, created when the first context is set up.
 */
#include "ui/theme/theme.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/stage.h"
#include "engine/ui/ui_context.h"
#include "model/localization/localization_terms.h"
#include "ui/theme/atlas_sprites.h"

namespace orbisk {
namespace {

// RgbColor splits the value into bytes over 255: "gold", 0xe2b45a, becomes about 0.886, 0.706,
// 0.353 with alpha 1. Entries that need another alpha spell out their four parts.
const std::array kColors{
    ThemeColor{"ink", RgbColor(0x14181f)},
    ThemeColor{"panel", RgbColor(0x1f2630)},
    ThemeColor{"raised", RgbColor(0x2b3542)},
    ThemeColor{"line", RgbColor(0x46536a)},
    ThemeColor{"text", RgbColor(0xf3ead7)},
    ThemeColor{"dim", RgbColor(0xa9b1bd)},
    ThemeColor{"gold", RgbColor(0xe2b45a)},
    ThemeColor{"green", RgbColor(0x4f9a4a)},
    ThemeColor{"red", RgbColor(0xc8503f)},
    ThemeColor{"blue", RgbColor(0x4a86c5)},
    ThemeColor{"white", RgbColor(0xffffff)},
    ThemeColor{"clear", {0, 0, 0, 0}},
    ThemeColor{"shade", {0.03f, 0.04f, 0.05f, 0.72f}},
};

engine::TextStyle Style(std::string family, float size, bool bold) {
  engine::TextStyle style;
  style.family = std::move(family);
  style.size = size;
  style.bold = bold;
  return style;
}

// Built on the first call, so a caller that runs during static initialization still gets a
// finished table.
const std::array<ThemeTextStyle, 6>& TextStyleTable() {
  static const std::array<ThemeTextStyle, 6> styles{
      ThemeTextStyle{"body", Style("Noto Sans", 36, false)},    ThemeTextStyle{"small", Style("Noto Sans", 30, false)},
      ThemeTextStyle{"strong", Style("Noto Sans", 36, true)},   ThemeTextStyle{"button", Style("Noto Sans", 38, true)},
      ThemeTextStyle{"heading", Style("Noto Serif", 42, true)}, ThemeTextStyle{"title", Style("Noto Serif", 58, true)},
  };
  return styles;
}

// Returns a pointer into the table, or null when no entry has the name. The pointer stays good
// because both tables last as long as the program.
template <class Table>
auto Find(const Table& table, std::string_view name) -> decltype(&*table.begin()) {
  auto it = std::ranges::find_if(table, [&](const auto& entry) { return entry.name == name; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::span<const ThemeColor> Theme::Colors() { return kColors; }
std::span<const ThemeTextStyle> Theme::TextStyles() { return TextStyleTable(); }

std::optional<engine::Color> Theme::FindColor(std::string_view name) {
  const auto* found = Find(kColors, name);
  return found ? std::optional(found->color) : std::nullopt;
}

std::optional<engine::TextStyle> Theme::FindTextStyle(std::string_view name) {
  const auto* found = Find(TextStyleTable(), name);
  return found ? std::optional(found->style) : std::nullopt;
}

engine::Color Theme::Color(std::string_view name) {
  if (auto found = FindColor(name)) return *found;
  throw KeyNotFoundError("The theme has no colour '" + std::string(name) + "'");
}

float Theme::Gap(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, float>, 5> kGaps{
      {{"s", 16}, {"m", 32}, {"l", 48}, {"0", 0}, {"none", 0}}};
  // Names are tried before numbers, and what matches none of them must parse as a number.
  auto it = std::ranges::find_if(kGaps, [&](const auto& gap) { return gap.first == name; });
  if (it != kGaps.end()) return it->second;
  float value = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole text must be used up: "24" gives 24, while "24px" stops at the p and is refused.
  // "-4" parses but is refused as negative, and an empty name fails to parse.
  if (error != std::errc() || end != name.data() + name.size() || value < 0) {
    throw ArgumentError("'" + std::string(name) + "' is no gap: s, m, l or a number of units");
  }
  return value;
}

namespace {

// The art of the content folder, read once for the process and kept (its textures too) to the end; none when the
// content has no art.
AtlasSprites* ContentArt() {
  // The result is kept whatever it is: after a missing or unreadable listing the null is
  // remembered, and the folder is not tried again until the program restarts.
  static AtlasSprites* art = []() -> AtlasSprites* {
    std::error_code error;
    // With the error code passed in, a failing file check does not throw and counts as no art.
    if (!std::filesystem::exists(AtlasSprites::DefaultFolder() / "atlases.json", error)) return nullptr;
    try {
      return new AtlasSprites(AtlasSprites::DefaultFolder());
    } catch (...) {
      // A bad listing costs the sprites but not the interface: the error is logged and the setup
      // goes on.
      Log::Exception(std::current_exception());
      return nullptr;
    }
  }();
  return art;
}

void InstallNames(engine::ui::UiContext& context) {
  // Without art the context's sprite resolver is left as it was. The captured pointer stays valid
  // because the art is never deleted.
  if (AtlasSprites* art = ContentArt()) context.SetSprites([art](std::string_view name) { return art->Find(name); });
  context.SetColors([](std::string_view name) { return Theme::FindColor(name); });
  context.SetTextStyles([](std::string_view name) { return Theme::FindTextStyle(name); });
  context.SetTerms([](std::string_view term) { return LocalizationTerms::Get(term); });
}

// The comma expression exists for its call: initializing this constant registers InstallNames
// before any stage asks for its interface through main. The value itself is not read.
[[maybe_unused]] const bool kDefault = (engine::ui::UiContext::SetDefaultSetup(InstallNames), true);

}  // namespace

void Theme::Install(engine::Stage& stage) { InstallNames(engine::ui::UiContext::Of(stage)); }

}  // namespace orbisk
