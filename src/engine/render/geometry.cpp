/*
 * Inverts a map of the plane by Cramer's rule, and tells whether one merely moves.
 */
#include "engine/render/geometry.h"

#include <cmath>

namespace orbisk::engine {

std::optional<Affine2> Affine2::Inverse() const {
  float det = Determinant();
  // NaN compares false with the bound, so finiteness is tested first; a and d of 1e-7 give 1e-14,
  // hence nullopt.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return std::nullopt;
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return Affine2{ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

bool Affine2::IsTranslation(float tolerance) const {
  return std::abs(a - 1) <= tolerance && std::abs(b) <= tolerance && std::abs(c) <= tolerance &&
         std::abs(d - 1) <= tolerance;
}

}  // namespace orbisk::engine
