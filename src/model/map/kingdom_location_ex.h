// KingdomLocationEx: a map cell as the player reads it ("X: 12, Y: 700", the "12:700" of coordinate links) and as a
// point of the mini-map, a fraction of the kingdom's 512 × 1024 cells.
#pragma once

#include <string>

#include "core/ref.h"
#include "core/vectors.h"
#include "protocol/messages.h"

namespace orbisk::KingdomLocationEx {

inline constexpr int KingdomWidth = 512;
inline constexpr int KingdomHeight = 1024;

// Empty for none.
std::string ToShortString(const Ref<KingdomLocation>& location);
std::string ToTagString(const Ref<KingdomLocation>& location);
Vector2 ToVector2(const KingdomLocation& location);
Vector2 To01Vector(const KingdomLocation& location);
// Each component clamped to 0..1, then scaled and truncated: 1 gives 512 and 1024.
Ref<KingdomLocation> UnitVectorToKingdomLocation(Vector2 point);

}  // namespace orbisk::KingdomLocationEx
