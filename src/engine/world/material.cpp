/*
 * Stores a material's values and converts them to and from text. Names with a leading '_' live in
 * a sorted list that grows as they are set; other names must stand in a fixed table, whose row
 * number is also the slot in _values. Parse splits a text into pairs and passes them to SetText,
 * which settles the type and calls Set, where types and finiteness are checked. Text and ToText go
 * the other way, and DrawTint folds the values into one colour.
 */
#include "engine/world/material.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/enum_names.h"

#include "core/errors.h"

namespace orbisk::engine {
namespace {

// The row order is bound to the accessors in the header: Tint reads slot 0, Opacity slot 1, and so
// on to Offset at 5. The type of a row's initial value is also the type Set demands for that name.
constexpr std::array<Material::Property, 6> kProperties{{
    {"tint", Color::White()},
    {"opacity", 1.f},
    {"grey", 0.f},
    {"highlight", 0.f},
    {"tiling", Vector2{1, 1}},
    {"offset", Vector2{0, 0}},
}};

bool Finite(const MaterialValue& value) {
  return std::visit(
      [](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // V has to be the bare type: decltype(v) is a const reference, which would match none of
        // the comparisons.
        if constexpr (std::is_same_v<V, float>)
          return std::isfinite(v);
        else if constexpr (std::is_same_v<V, Vector2>)
          return std::isfinite(v.x) && std::isfinite(v.y);
        else
          return std::isfinite(v.r) && std::isfinite(v.g) && std::isfinite(v.b) && std::isfinite(v.a);
      },
      value);
}

// Skips spaces and commas, reads one number and leaves `at` just past it, so calls in a row walk
// through "4, 1". Text that starts no number, or one out of a float's range, makes std::stof throw
// and gives nothing here. "inf" and "nan" do read as numbers; Set handles them.
std::optional<float> ReadNumber(std::string_view text, size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == ',')) ++at;
  std::string rest(text.substr(at));
  if (rest.empty()) return std::nullopt;
  size_t used = 0;
  try {
    float value = std::stof(rest, &used);
    at += used;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string NumberText(float value) {
  char buffer[32];
  // Six significant digits, so 0.1f is written as 0.1 and not 0.100000001.
  std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
  return buffer;
}

std::string Hex(Color c) {
  // Clamping keeps each channel to two hex digits. 0.5 gives 127.5, which rounds to 128 and is
  // written 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buffer;
}

}  // namespace

std::span<const Material::Property> Material::Properties() { return kProperties; }

std::array<MaterialValue, 6> Material::InitialValues() {
  std::array<MaterialValue, 6> values;
  for (size_t i = 0; i < kProperties.size(); ++i) values[i] = kProperties[i].initial;
  return values;
}

size_t Material::IndexOf(std::string_view name) {
  for (size_t i = 0; i < kProperties.size(); ++i)
    if (kProperties[i].name == name) return i;
  throw KeyNotFoundError("A material has no value '" + std::string(name) + "'");
}

namespace {

// Where a shader's property of that name stands, or would stand, among those kept in the order of their names.
template <class Values>
auto PlaceOf(Values& values, std::string_view name) {
  // Gives the first entry whose name is not less than the one asked for, which may be another
  // name's or the end, so callers compare the name before using it.
  return std::lower_bound(values.begin(), values.end(), name,
                          [](const auto& entry, std::string_view key) { return entry.first < key; });
}

}  // namespace

const MaterialValue* Material::Find(std::string_view name) const {
  auto at = PlaceOf(_shaderValues, name);
  return at != _shaderValues.end() && at->first == name ? &at->second : nullptr;
}

void Material::Set(std::string_view name, MaterialValue value) {
  if (IsShaderProperty(name)) {
    // The place serves both ways: it is where a present value stands, and where a new one goes in
    // to keep the names sorted.
    auto at = PlaceOf(_shaderValues, name);
    const bool present = at != _shaderValues.end() && at->first == name;
    // The type is compared before finiteness, so a value of the wrong type throws even when it is
    // not finite.
    if (present && at->second.index() != value.index())
      throw InvalidCastError("The material's property '" + std::string(name) + "' is of another type");
    if (!Finite(value)) return;
    if (present)
      at->second = value;
    else
      _shaderValues.emplace(at, std::string(name), value);
    return;
  }
  size_t index = IndexOf(name);
  if (value.index() != kProperties[index].initial.index())
    throw InvalidCastError("The material value '" + std::string(name) + "' is of another type");
  _values[index] = Finite(value) ? value : kProperties[index].initial;
}

// For a shader's property the reference points into _shaderValues, so it holds only until Set adds
// another property.
const MaterialValue& Material::Get(std::string_view name) const {
  if (IsShaderProperty(name)) {
    if (const MaterialValue* value = Find(name)) return *value;
    throw KeyNotFoundError("The material's property '" + std::string(name) + "' is not set");
  }
  return _values[IndexOf(name)];
}

std::optional<float> Material::Number(std::string_view name) const {
  const MaterialValue* value = Find(name);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? std::optional(*number) : std::nullopt;
}

std::optional<Color> Material::Colour(std::string_view name) const {
  const MaterialValue* value = Find(name);
  const Color* colour = value ? std::get_if<Color>(value) : nullptr;
  return colour ? std::optional(*colour) : std::nullopt;
}

Color Material::DrawTint() const {
  Color tint = Tint();
  tint.a *= Opacity();
  if (shader != MaterialShader::Mix) return tint;
  const Color first = Colour("_Color_01").value_or(Color::White());
  const Color second = Colour("_Color_02").value_or(Color::White());
  const float r = std::clamp(Number("_Ratio").value_or(0.f), 0.f, 1.f);
  // Linear from the first colour to the second: with r at 0.25, a channel going from 1 to 0 mixes
  // to 0.75, and the tint's channel is scaled by that.
  auto mix = [r](float from, float to) { return from + (to - from) * r; };
  return {tint.r * mix(first.r, second.r), tint.g * mix(first.g, second.g), tint.b * mix(first.b, second.b),
          tint.a * mix(first.a, second.a)};
}

// Settles the type first, then requires the whole text to read as it. `kind` is an index into
// MaterialValue (0 float, 1 Vector2, 2 Color), so the cases below depend on the order of that
// variant's types.
void Material::SetText(std::string_view name, std::string_view text) {
  // A shader's property not set yet is what its text reads as: a number, a pair, or else a colour.
  int kind = 2;
  if (IsShaderProperty(name)) {
    if (const MaterialValue* value = Find(name)) {
      kind = static_cast<int>(value->index());
    } else {
      size_t at = 0;
      // "0.5" holds one number and becomes a float, "4 1" holds two and becomes a pair, and
      // "#ffffff80" starts with none and stays a colour. "1 2 3" counts as a pair here and then
      // fails on the rest.
      if (ReadNumber(text, at)) kind = ReadNumber(text, at) ? 1 : 0;
    }
  } else {
    kind = static_cast<int>(kProperties[IndexOf(name)].initial.index());
  }
  auto fail = [&]() -> FormatError {
    return FormatError("'" + std::string(text) + "' is no value for the material's " + std::string(name));
  };
  size_t at = 0;
  // Only spaces may follow the value: "4x" reads 4, stops at the x and is refused.
  auto end = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
    return at == text.size();
  };
  switch (kind) {
    case 0: {
      auto number = ReadNumber(text, at);
      if (!number || !end()) throw fail();
      Set(name, *number);
      break;
    }
    case 1: {
      auto x = ReadNumber(text, at);
      auto y = x ? ReadNumber(text, at) : std::nullopt;
      if (!x || !y || !end()) throw fail();
      Set(name, Vector2{*x, *y});
      break;
    }
    default: {
      auto color = Color::Parse(text);
      if (!color) throw fail();
      Set(name, *color);
    }
  }
}

std::string Material::Text(std::string_view name) const {
  const MaterialValue& value = Get(name);
  if (auto* number = std::get_if<float>(&value)) return NumberText(*number);
  if (auto* pair = std::get_if<Vector2>(&value)) return NumberText(pair->x) + " " + NumberText(pair->y);
  return Hex(std::get<Color>(value));
}

Material Material::Parse(std::string_view text) {
  auto trim = [](std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    return part;
  };
  Material material;
  while (!text.empty()) {
    const size_t end = text.find(';');
    std::string_view pair = trim(text.substr(0, end));
    // After the last pair no ';' is found, and the emptied text ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Lets a trailing or doubled ';' pass.
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos)
      throw FormatError("'" + std::string(pair) + "' is no name=value of a material");
    const std::string_view name = trim(pair.substr(0, equals)), value = trim(pair.substr(equals + 1));
    // The shader is a member and not a named value, so it is taken out here; SetText would throw
    // for the name.
    if (name == "shader") {
      auto shader = ParseEnum<MaterialShader>(std::string(value));
      if (!shader) throw FormatError("'" + std::string(value) + "' is no shader of a material");
      material.shader = *shader;
    } else {
      material.SetText(name, value);
    }
  }
  return material;
}

std::string Material::ToText() const {
  std::string text;
  auto add = [&text](std::string_view name, const std::string& value) {
    if (!text.empty()) text += "; ";
    text.append(name).append("=").append(value);
  };
  if (shader != MaterialShader::Sprite) add("shader", std::string(EnumName(shader)));
  for (size_t i = 0; i < kProperties.size(); ++i) {
    if (_values[i] != kProperties[i].initial) add(kProperties[i].name, Text(kProperties[i].name));
  }
  // Shader properties have no initial value to compare with, so all that are set are written. Grey
  // at 1 and "_Ratio" at 0.5 give "grey=1; _Ratio=0.5".
  for (const auto& [name, value] : _shaderValues) add(name, Text(name));
  return text;
}

}  // namespace orbisk::engine
