#include "engine/render/color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace orbisk::engine {
namespace {

// The names rich text may use: the common web colours. Theme colours are resolved above this layer.
constexpr std::array<std::pair<std::string_view, uint32_t>, 18> kNames{{
    {"black", 0x000000},
    {"white", 0xffffff},
    {"red", 0xff0000},
    {"green", 0x008000},
    {"blue", 0x0000ff},
    {"yellow", 0xffff00},
    {"cyan", 0x00ffff},
    {"magenta", 0xff00ff},
    {"orange", 0xffa500},
    {"purple", 0x800080},
    {"grey", 0x808080},
    {"gray", 0x808080},
    {"lime", 0x00ff00},
    {"brown", 0xa52a2a},
    {"navy", 0x000080},
    {"teal", 0x008080},
    {"silver", 0xc0c0c0},
    {"transparent", 0},
}};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

Color FromRgb(uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
          static_cast<float>(rgb & 0xff) / 255.f, alpha};
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  bool hashed = !text.empty() && text.front() == '#';
  if (hashed) text.remove_prefix(1);
  if (!hashed) {
    for (auto& [name, rgb] : kNames) {
      if (std::ranges::equal(name, text,
                             [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
        return FromRgb(rgb, name == "transparent" ? 0.f : 1.f);
    }
  }
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  std::array<float, 4> channels{0, 0, 0, 1};
  bool shortForm = text.size() <= 4;
  size_t count = shortForm ? text.size() : text.size() / 2;
  for (size_t i = 0; i < count; ++i) {
    int value = 0;
    for (size_t d = 0; d < (shortForm ? 1u : 2u); ++d) {
      auto digit = HexDigit(text[shortForm ? i : i * 2 + d]);
      if (!digit) return std::nullopt;
      value = value * 16 + *digit;
    }
    if (shortForm) value *= 17;
    channels[i] = static_cast<float>(value) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

uint32_t Color::PremultipliedRgba8() const {
  // NaN (from a broken animation, say) reads as 0 rather than as an undefined cast.
  auto unit = [](float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); };
  // Rounds half away from zero as std::lround does, without the call: every quad drawn asks for its colour, and the
  // scaled value lies in [0, 255], where the cast truncates and the fraction is exact.
  auto byte = [&](float v) {
    const float scaled = unit(v) * 255.f;
    const auto whole = static_cast<uint32_t>(scaled);
    return whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1u : 0u);
  };
  float alpha = unit(a);
  return byte(r * alpha) | byte(g * alpha) << 8 | byte(b * alpha) << 16 | byte(alpha) << 24;
}

}  // namespace orbisk::engine
