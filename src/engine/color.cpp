/*
 * Parses hex colour text into channels from 0 to 1, giving up at a wrong length or a non-hex
 * character.
 */
#include "engine/color.h"

namespace cupid {

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::from_hex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  int digits[8];
  // Checked before the loop, so no write goes past the eight digits.
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    digits[i] = hex_digit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // A digit over 15 equals that digit doubled over 255: 8/15 is 0x88/255.
  if (text.size() == 3) {
    return Color{digits[0] / 15.0, digits[1] / 15.0, digits[2] / 15.0, 1};
  }
  auto byte = [&](int i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0; };
  return Color{byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 1.0};
}

}  // namespace cupid
