#pragma once
// The simulator's picture: for each batch, a bar of the endings it reached with their shares,
// and the spread of final love and hate with the ending thresholds drawn across them. Drawn
// with Cairo and the game's own font; the same runs give the same picture.
#include <string>
#include <vector>

#include "core/game_config.h"
#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

// Writes the picture as a PNG; false when it cannot be written.
bool write_plot(const std::string& path, const std::vector<RunRecord>& runs, const GameConfig& config);

}  // namespace cupid::sim
