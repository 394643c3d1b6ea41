// Material: how a world sprite is shaded, as a shader kind and a small bag of named values. Only values that the
// sprite batcher honours exist, so that every material still draws in the batch of its atlas page:
//
//   tint (colour, white)      multiplies the picture
//   opacity (number, 1)       multiplies its alpha
//   grey (number, 0)          0 keeps the colours, 1 turns them grey
//   highlight (number, 0)     0 keeps the colours, 1 makes a white silhouette
//   tiling (pair, 1 1)        repeats of the picture across the quad, along its width and its height
//   offset (pair, 0 0)        where the repeats start, in repeats: scrolling a march line moves this
//
// Tiling and offset cut the quad into pieces on the CPU, so they work on sprites packed in an atlas.
//
// Beside these, a material holds the properties of its shader, named with a leading '_' ("_Ratio", "_Color_01"):
// colours, numbers or pairs that scripts and templates set and read by name. Setting one makes it; reading one that
// was never set is an error. The shaders that read them:
//
//   Mix        blends like Sprite; the tint is also multiplied by the mix of "_Color_01" and "_Color_02" by
//              "_Ratio" (0 the first, 1 the second, white for what is not set)
//   Glow       adds its light like Additive; on the interface a picture drawn with it keeps round ends: its left
//              and right halves are the ends, each as wide as half the height, which "_Ratio" (the height over the
//              width of what it covers) tells; the middle stretches
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/enum_names.h"
#include "core/vectors.h"
#include "engine/render/color.h"

namespace orbisk::engine {

// Sprite blends over what is beneath; Additive adds its light to it (glows, fire, selection).
enum class MaterialShader { Sprite, Additive, Mix, Glow };
ORBISK_ENUM_NAMES(MaterialShader, Sprite, Additive, Mix, Glow)

using MaterialValue = std::variant<float, Vector2, Color>;

class Material {
 public:
  struct Property {
    std::string_view name;
    MaterialValue initial;
  };
  // The named values, with their types and initial values.
  static std::span<const Property> Properties();

  MaterialShader shader = MaterialShader::Sprite;

  // KeyNotFoundError for a name that is neither a value above nor a shader's property (no leading '_'),
  // InvalidCastError for a value of another type than the one the name has. Numbers that are not finite are taken as
  // the value's initial one; a shader's property given one keeps what it had (or stays unset).
  void Set(std::string_view name, MaterialValue value);
  // KeyNotFoundError for a name that is not a value, or a shader's property not set.
  const MaterialValue& Get(std::string_view name) const;
  // A shader's property, or nothing while it is not set (or a value of another type).
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::optional<float> Number(std::string_view name) const;
  std::optional<Color> Colour(std::string_view name) const;
  // The shader's properties set, by name.
  const std::vector<std::pair<std::string, MaterialValue>>& ShaderProperties() const noexcept { return _shaderValues; }
  // As templates write them: a colour by name or hex, a number, a pair as two numbers ("4 1"). FormatError for text
  // that does not read as the value's type; a shader's property not set yet takes the type its text reads as.
  void SetText(std::string_view name, std::string_view text);
  std::string Text(std::string_view name) const;
  // A whole material as templates write it: "name=value" pairs apart by ';' ("grey=1; tint=#ffffff80"), the shader
  // as "shader=Additive"; what is not named keeps its initial value. FormatError for a pair that does not read,
  // KeyNotFoundError for a name that is not a property.
  static Material Parse(std::string_view text);
  // The values that differ from the initial ones, in the form Parse reads.
  std::string ToText() const;

  Color Tint() const { return std::get<Color>(_values[0]); }
  float Opacity() const { return std::get<float>(_values[1]); }
  float Grey() const { return std::get<float>(_values[2]); }
  float Highlight() const { return std::get<float>(_values[3]); }
  Vector2 Tiling() const { return std::get<Vector2>(_values[4]); }
  Vector2 Offset() const { return std::get<Vector2>(_values[5]); }
  // What the picture is multiplied by when drawn: the tint with the opacity on its alpha, and for Mix the mix of
  // its two colours.
  Color DrawTint() const;

  friend bool operator==(const Material&, const Material&) = default;

 private:
  static size_t IndexOf(std::string_view name);
  static bool IsShaderProperty(std::string_view name) { return !name.empty() && name.front() == '_'; }
  const MaterialValue* Find(std::string_view name) const;
  std::array<MaterialValue, 6> _values = InitialValues();
  // Kept in the order of their names, so that equal materials compare equal whatever order they were set in.
  std::vector<std::pair<std::string, MaterialValue>> _shaderValues;
  static std::array<MaterialValue, 6> InitialValues();
};

}  // namespace orbisk::engine
