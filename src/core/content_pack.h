#pragma once
// Content packs: folders that hold only the content files they change, each laid over the
// packaged one (the game's `--config DIR` and the folders of <player data>/mods/).
#include <string>
#include <vector>

namespace cupid {

struct ContentPack {
  std::string name;  // how the developer log and the checker name it
  std::string dir;
};

// A pack given by its folder, named as it was given.
ContentPack pack_at(const std::string& dir);

// The packs in mods_dir, one per folder, in name order; none when it does not exist.
std::vector<ContentPack> packs_in(const std::string& mods_dir);

}  // namespace cupid
