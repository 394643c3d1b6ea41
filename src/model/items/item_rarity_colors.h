// The colours of the item rarities, as the art kit frames items: grey, green, blue, violet, gold and red for
// Simple … Legendary. The texts that name a rarity and the UI's frames read the same table.
#pragma once

#include "engine/render/color.h"
#include "protocol/messages.h"

namespace orbisk::ItemRarityColors {

inline constexpr engine::Color Simple{0xa9 / 255.0f, 0xb1 / 255.0f, 0xbd / 255.0f, 1};
inline constexpr engine::Color Usual{0x4f / 255.0f, 0x9a / 255.0f, 0x4a / 255.0f, 1};
inline constexpr engine::Color Unusual{0x4a / 255.0f, 0x86 / 255.0f, 0xc5 / 255.0f, 1};
inline constexpr engine::Color Rare{0x8a / 255.0f, 0x5c / 255.0f, 0xc5 / 255.0f, 1};
inline constexpr engine::Color Epic{0xe2 / 255.0f, 0xb4 / 255.0f, 0x5a / 255.0f, 1};
inline constexpr engine::Color Legendary{0xc8 / 255.0f, 0x50 / 255.0f, 0x3f / 255.0f, 1};

// Clear for None; ArgumentOutOfRangeError ("Argument rarity has incorrect value: " and the value) outside
// None … Legendary.
engine::Color Get(ItemRarityKind rarity);

}  // namespace orbisk::ItemRarityColors
