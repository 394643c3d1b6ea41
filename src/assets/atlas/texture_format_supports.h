// Which families of compressed texture formats the device takes, for choosing the variant of a bundle to fetch.
// Each family is asked once, format by format in the table's order, and the answer is kept.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/enum_names.h"

namespace orbisk::assets {

enum class TextureFormat {
  DXT1,
  DXT5,
  DXT1Crunched,
  DXT5Crunched,
  ETC_RGB4,
  ETC2_RGB,
  ETC2_RGBA1,
  ETC2_RGBA8,
  EAC_R,
  EAC_R_SIGNED,
  EAC_RG,
  EAC_RG_SIGNED,
  PVRTC_RGB2,
  PVRTC_RGB4,
  PVRTC_RGBA2,
  PVRTC_RGBA4,
  ASTC_RGB_4x4,
  ASTC_RGB_5x5,
  ASTC_RGB_6x6,
  ASTC_RGB_8x8,
  ASTC_RGB_10x10,
  ASTC_RGB_12x12,
  ASTC_RGBA_4x4,
  ASTC_RGBA_5x5,
  ASTC_RGBA_6x6,
  ASTC_RGBA_8x8,
  ASTC_RGBA_10x10,
  ASTC_RGBA_12x12,
};
ORBISK_ENUM_NAMES(TextureFormat, DXT1, DXT5, DXT1Crunched, DXT5Crunched, ETC_RGB4, ETC2_RGB, ETC2_RGBA1, ETC2_RGBA8,
                  EAC_R, EAC_R_SIGNED, EAC_RG, EAC_RG_SIGNED, PVRTC_RGB2, PVRTC_RGB4, PVRTC_RGBA2, PVRTC_RGBA4,
                  ASTC_RGB_4x4, ASTC_RGB_5x5, ASTC_RGB_6x6, ASTC_RGB_8x8, ASTC_RGB_10x10, ASTC_RGB_12x12, ASTC_RGBA_4x4,
                  ASTC_RGBA_5x5, ASTC_RGBA_6x6, ASTC_RGBA_8x8, ASTC_RGBA_10x10, ASTC_RGBA_12x12)

class TextureFormatSupports {
 public:
  using Device = std::function<bool(TextureFormat)>;

  // Asks the device through `device`; by default the drawing driver, which needs its context current.
  explicit TextureFormatSupports(Device device = {});

  bool DXT() { return Family(0); }
  bool ETC2() { return Family(1); }
  bool PVRTC() { return Family(2); }
  bool ATC() { return Family(3); }
  bool ASTC() { return Family(4); }
  // Every format the device takes, in the order of the enum, asked afresh.
  std::vector<TextureFormat> SupportsTextureFormat() const;

  // The driver's answer for one format.
  static bool DriverSupports(TextureFormat format);

 private:
  bool Family(size_t index);

  Device _device;
  std::array<std::optional<bool>, 5> _answers;
};

}  // namespace orbisk::assets
