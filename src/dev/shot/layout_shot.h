#pragma once
// A layout file drawn alone, as layout authors look at their work.
#include <ostream>
#include <string>

namespace cupid::shot {

// Draws the layout (a package path or a file on disk) at the size into a PNG; false, with the
// problem in the developer log or on err, when it could not.
bool shoot_layout(const std::string& layout, const std::string& out_png, int width, int height, std::ostream& err);

}  // namespace cupid::shot
