/*
 * Answers which compressed formats can be used, by family or one by one. Both kinds of question go
 * through the device function given at construction, or through DriverSupports when that is empty.
 * DriverSupports maps a format to its GL enum and looks for it in the driver's list. Family
 * answers are kept in the object, the driver's list for the whole process.
 */
#include "assets/atlas/texture_format_supports.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/render/texture.h"

namespace orbisk::assets {
namespace {

using enum TextureFormat;

constexpr TextureFormat DxtFamily[]{DXT1, DXT5, DXT5Crunched, DXT1Crunched};
constexpr TextureFormat Etc2Family[]{ETC2_RGB, ETC2_RGBA1, ETC2_RGBA8, EAC_R, EAC_RG, EAC_RG_SIGNED, EAC_R_SIGNED};
constexpr TextureFormat PvrtcFamily[]{PVRTC_RGB2, PVRTC_RGB4, PVRTC_RGBA2, PVRTC_RGBA4};
// These formats are ETC ones, and ETC2_RGBA8 is also in the ETC2 family: a device that takes it
// answers yes to both.
constexpr TextureFormat AtcFamily[]{ETC_RGB4, ETC2_RGBA8};
constexpr TextureFormat AstcFamily[]{ASTC_RGB_4x4,   ASTC_RGB_5x5,   ASTC_RGB_6x6,    ASTC_RGB_8x8,
                                     ASTC_RGB_10x10, ASTC_RGB_12x12, ASTC_RGBA_4x4,   ASTC_RGBA_5x5,
                                     ASTC_RGBA_6x6,  ASTC_RGBA_8x8,  ASTC_RGBA_10x10, ASTC_RGBA_12x12};
// The order is a contract with the header, whose DXT(), ETC2(), PVRTC(), ATC() and ASTC() pass the
// indices 0 to 4.
constexpr std::array<std::span<const TextureFormat>, 5> Families{DxtFamily, Etc2Family, PvrtcFamily, AtcFamily,
                                                                 AstcFamily};

// The driver's enum of each format; crunched textures are unpacked to plain DXT before upload, and GL has one enum
// for an ASTC block size whether or not the picture has alpha.
constexpr std::pair<TextureFormat, uint32_t> GlFormats[]{
    {DXT1, 0x83F0},           {DXT5, 0x83F3},           {DXT1Crunched, 0x83F0},    {DXT5Crunched, 0x83F3},
    {ETC_RGB4, 0x8D64},       {ETC2_RGB, 0x9274},       {ETC2_RGBA1, 0x9276},      {ETC2_RGBA8, 0x9278},
    {EAC_R, 0x9270},          {EAC_R_SIGNED, 0x9271},   {EAC_RG, 0x9272},          {EAC_RG_SIGNED, 0x9273},
    {PVRTC_RGB2, 0x8C01},     {PVRTC_RGB4, 0x8C00},     {PVRTC_RGBA2, 0x8C03},     {PVRTC_RGBA4, 0x8C02},
    {ASTC_RGB_4x4, 0x93B0},   {ASTC_RGB_5x5, 0x93B2},   {ASTC_RGB_6x6, 0x93B4},    {ASTC_RGB_8x8, 0x93B7},
    {ASTC_RGB_10x10, 0x93BB}, {ASTC_RGB_12x12, 0x93BD}, {ASTC_RGBA_4x4, 0x93B0},   {ASTC_RGBA_5x5, 0x93B2},
    {ASTC_RGBA_6x6, 0x93B4},  {ASTC_RGBA_8x8, 0x93B7},  {ASTC_RGBA_10x10, 0x93BB}, {ASTC_RGBA_12x12, 0x93BD},
};

}  // namespace

TextureFormatSupports::TextureFormatSupports(Device device)
    : _device(device ? std::move(device) : Device(&TextureFormatSupports::DriverSupports)) {}

bool TextureFormatSupports::DriverSupports(TextureFormat format) {
  // Filled by the first call and never refreshed, so the drawing context must be current by then.
  static const std::vector<uint32_t> taken = engine::Texture::CompressedFormats();
  // DXT5Crunched is looked up as 0x83F3, just like DXT5, so the two get the same answer. A format
  // without a row here would count as not taken.
  for (const auto& [known, gl] : GlFormats) {
    if (known == format) return std::ranges::find(taken, gl) != taken.end();
  }
  return false;
}

// One format taken is enough for the whole family, and the search stops there; the formats after
// it are not asked about. A no is kept as well as a yes, since an empty optional alone means not
// asked yet.
bool TextureFormatSupports::Family(size_t index) {
  auto& answer = _answers[index];
  if (answer) return *answer;
  answer = false;
  for (auto format : Families[index]) {
    if (_device(format)) {
      answer = true;
      break;
    }
  }
  return *answer;
}

std::vector<TextureFormat> TextureFormatSupports::SupportsTextureFormat() const {
  std::vector<TextureFormat> supported;
  for (const auto& entry : OrbiskEnumTable(TextureFormat{}).entries) {
    if (_device(entry.value)) supported.push_back(entry.value);
  }
  return supported;
}

}  // namespace orbisk::assets
