#pragma once
// The simulator's runs write and delete a save and rewrite the ending collection many times a
// second. They play in a private directory instead of the player's, so that a batch stopped in
// any way (Ctrl-C, a hang-up, a kill) leaves the player's files exactly as they were. Only what
// the batch unlocked in the collection goes back, in one atomic replace at the end.
#include <string>
#include <vector>

#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

class PrivateDataDir {
 public:
  // A fresh directory in the system's temporary directory, holding a copy of home's
  // collection; the private directories of batches that were killed are removed first.
  // Until this is destroyed, SIGINT, SIGTERM and SIGHUP remove the directory before the
  // process ends.
  explicit PrivateDataDir(std::string home);
  ~PrivateDataDir();
  PrivateDataDir(const PrivateDataDir&) = delete;
  PrivateDataDir& operator=(const PrivateDataDir&) = delete;

  // "" when the directory could not be made.
  const std::string& path() const { return path_; }
  // Adds the endings and the hidden-ending unlock that are in the private collection but were
  // not in home's when the batch began to home's collection as it is now. False when that
  // write failed; true when it succeeded or there was nothing to add.
  bool carry_back_unlocks() const;

  // Parallel batches give each worker process a directory of its own inside this one.
  static constexpr int MAX_WORKERS = 256;
  // Worker's directory ("" when it could not be made), with a copy of the collection here.
  std::string make_worker_dir(int worker) const;
  // Where worker leaves the record of its runs.
  std::string worker_results_file(int worker) const;
  // Until this is destroyed, a caught signal first kills process pid (unless it is this
  // process) and removes what it left in worker's directory.
  void watch_worker(int worker, long pid) const;
  // Writes the collection here that playing runs in order in one process would have left: the
  // collection as it was, then every new ending in the order reached, and the hidden-ending
  // unlock when a run reached cupid_ending or demon_ending. False when the write failed.
  bool gather_unlocks(const std::vector<RunRecord>& runs) const;

 private:
  std::string home_;
  std::string path_;
  std::string collection_before_;
};

}  // namespace cupid::sim
