/*
 * Holds the save's content in memory from construction to destruction, then rewrites the file only
 * if it differs.
 */
#include "dev/ending_sim/save_keeper.h"

#include "platform/files.h"

namespace cupid::sim {

SaveKeeper::SaveKeeper(std::string save_path) : path_(std::move(save_path)), kept_(read_file(path_)) {}

SaveKeeper::~SaveKeeper() {
  if (kept_) {
    if (read_file(path_) != kept_) replace_file_atomically(path_, *kept_);
  } else {
    delete_file(path_);
  }
}

}  // namespace cupid::sim
