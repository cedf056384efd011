#pragma once
// The simulator plays in the player's data directory by default, and its runs write and delete
// the save there. This keeps the save that was there before and puts it back afterwards, so a
// designer's batch never costs the player an interrupted run.
#include <optional>
#include <string>

namespace cupid::sim {

class SaveKeeper {
 public:
  explicit SaveKeeper(std::string save_path);
  // Puts the kept save back, or removes the simulator's last save when there was none.
  ~SaveKeeper();
  SaveKeeper(const SaveKeeper&) = delete;
  SaveKeeper& operator=(const SaveKeeper&) = delete;

 private:
  std::string path_;
  std::optional<std::string> kept_;
};

}  // namespace cupid::sim
