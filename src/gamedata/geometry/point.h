// Point: an integer cell or tile coordinate. Arithmetic wraps in 32 bits; divisions truncate toward zero and a zero
// divisor gives 0 rather than a fault, as the map's data files expect.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbisk {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;

  static constexpr Point Zero() noexcept { return {0, 0}; }
  static constexpr Point One() noexcept { return {1, 1}; }

  constexpr void SetTo(std::int32_t newX, std::int32_t newY) noexcept { x = newX, y = newY; }
  constexpr void Offset(std::int32_t dx, std::int32_t dy) noexcept { x = Wrap(x, dx), y = Wrap(y, dy); }

  friend constexpr Point operator+(Point a, Point b) noexcept { return {Wrap(a.x, b.x), Wrap(a.y, b.y)}; }
  friend constexpr Point operator-(Point a, Point b) noexcept { return {WrapSub(a.x, b.x), WrapSub(a.y, b.y)}; }
  friend constexpr Point operator*(Point a, Point b) noexcept { return {WrapMul(a.x, b.x), WrapMul(a.y, b.y)}; }
  friend constexpr Point operator*(Point a, std::int32_t n) noexcept { return {WrapMul(a.x, n), WrapMul(a.y, n)}; }
  friend Point operator*(Point a, float f) noexcept;
  friend constexpr Point operator/(Point a, Point b) noexcept { return {Div(a.x, b.x), Div(a.y, b.y)}; }
  friend constexpr Point operator/(Point a, std::int32_t n) noexcept {
    return n == 0 ? Point{} : Point{Div(a.x, n), Div(a.y, n)};
  }
  friend Point operator/(Point a, float f) noexcept;
  friend constexpr bool operator==(Point, Point) = default;

  float Length() const noexcept;
  constexpr std::int32_t SqrLength() const noexcept { return Wrap(WrapMul(x, x), WrapMul(y, y)); }
  // x + y, the cheap hash of the map's grids; HashCode is the dictionary hash.
  constexpr std::int32_t Hash() const noexcept { return Wrap(x, y); }
  constexpr std::int32_t HashCode() const noexcept { return WrapMul(x, 397) ^ y; }
  // 1 when longer, else -1; never 0, so equal lengths keep their order in a sort that asks both ways.
  int CompareTo(Point other) const noexcept { return Length() > other.Length() ? 1 : -1; }
  std::string ToString() const;
  // The format with every "{x}" and "{y}" replaced by the coordinates.
  std::string ToString(std::string_view format) const;

  static float Distance(Point a, Point b) noexcept;
  static float Angle(Point from, Point to) noexcept;

 private:
  static constexpr std::int32_t Wrap(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  }
  static constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  }
  static constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
  }
  static constexpr std::int32_t Div(std::int32_t a, std::int32_t b) noexcept {
    if (b == 0) return 0;
    if (b == -1) return WrapSub(0, a);
    return a / b;
  }
};

}  // namespace orbisk
