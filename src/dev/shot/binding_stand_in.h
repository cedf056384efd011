#pragma once
// A binding mode finds its persons only in a town that has come to a certain state (lovers, a
// jealous person, an affair). The preview shows such an event on any day, so it brings the
// seeded town to that state first.
#include <string>

namespace cupid {
class Game;
}

namespace cupid::shot {

// Changes the first townspeople so that `mode` finds them; false for a mode the game does
// not know (it binds nobody, so the game never shows such an event) or a town too small.
bool arrange_town_for(Game& game, const std::string& mode);

}  // namespace cupid::shot
