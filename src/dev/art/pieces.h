#pragma once
// The pictures cupid-art draws, each at a design size and a pixel scale.
#include <string>
#include <vector>

#include "paint.h"

namespace art {

// Pictures are drawn at twice their design size, for crisp text-sized detail on large screens.
constexpr double SCALE = 2.0;

// Character-card backgrounds, portrait-oriented.
constexpr int CARD_W = 220, CARD_H = 300;
enum class Gender { male, female };
Surface card_base(Gender gender, double scale = SCALE);

// Event tags, plain (the theme's tag bases) and as map bubbles with a tail (EventTag's).
constexpr int TAG_W = 270, TAG_H = 76;
enum class TagKind { normal, pull, indulge, hate };
Surface tag_base(TagKind kind, double scale = SCALE);
Surface event_bubble(TagKind kind, double scale = SCALE);

// The small alarm clock of events about to expire.
constexpr int ALARM_SIZE = 48;
Surface alarm_icon(double scale = SCALE);

// One picture of the set: its package path and how to draw it.
struct Piece {
  std::string name;  // file name without folder and extension
  std::string path;  // package path
  Surface (*draw)(double scale);
};
const std::vector<Piece>& pieces();

// Every picture on one sheet, on the game's backgrounds, at design size with sample text and
// at full size, to check that they sit together.
bool write_contact_sheet(const std::string& path);

}  // namespace art
