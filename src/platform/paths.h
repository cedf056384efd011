#pragma once
// Where the game's files live: the package (content, layouts, assets) and the player's data.
#include <optional>
#include <string>
#include <string_view>

namespace cupid {

// The packaged root holding config/, scenes/ and assets/, searched in the order of
// package_root_candidates (platform/package_search.h).
const std::string& package_root();

// One line saying where the packaged files were looked for, when they were found nowhere;
// empty when package_root() holds them.
std::string missing_package_message();

// The packaged content directory, package_root() + "/config".
std::string default_config_dir();

// The player's data directory: $XDG_DATA_HOME/cupid-intern, or ~/.local/share/cupid-intern.
// It is not created here; the first write creates it.
std::string default_user_data_dir();

// A path read from a file, resolved inside root: relative, with no ".." that climbs out.
// nullopt for anything that would leave the root.
std::optional<std::string> resolve_inside(std::string_view root, std::string_view relative);

}  // namespace cupid
