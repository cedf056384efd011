#pragma once
// An RGBA colour with straight (not premultiplied) channels in [0, 1].
#include <optional>
#include <string_view>

namespace cupid {

struct Color {
  double r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Each channel moved toward white by the amount (c + (1 - c) * amount).
  Color lightened(double amount) const {
    return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
  }
  // Each channel moved toward black by the amount (c * (1 - amount)).
  Color darkened(double amount) const { return {r * (1 - amount), g * (1 - amount), b * (1 - amount), a}; }
  Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
  bool is_white() const { return r == 1 && g == 1 && b == 1; }

  static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
  static Color transparent() { return {0, 0, 0, 0}; }
  // "#RRGGBB", "RRGGBB", "#RRGGBBAA" or "#RGB"; nullopt for anything else.
  static std::optional<Color> from_hex(std::string_view text);
};

}  // namespace cupid
