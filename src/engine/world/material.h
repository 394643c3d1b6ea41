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
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/enum_names.h"
#include "core/vectors.h"
#include "engine/render/color.h"

namespace orbisk::engine {

// Sprite blends over what is beneath; Additive adds its light to it (glows, fire, selection).
enum class MaterialShader { Sprite, Additive };
ORBISK_ENUM_NAMES(MaterialShader, Sprite, Additive)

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

  // KeyNotFoundError for a name that is not a property, InvalidCastError for a value of another type. Numbers that
  // are not finite are taken as the property's initial value.
  void Set(std::string_view name, MaterialValue value);
  const MaterialValue& Get(std::string_view name) const;
  // As templates write them: a colour by name or hex, a number, a pair as two numbers ("4 1"). FormatError for text
  // that does not read as the property's type.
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

  friend bool operator==(const Material&, const Material&) = default;

 private:
  static size_t IndexOf(std::string_view name);
  std::array<MaterialValue, 6> _values = InitialValues();
  static std::array<MaterialValue, 6> InitialValues();
};

}  // namespace orbisk::engine
