#pragma once
// The simulator's runs write and delete a save and rewrite the ending collection many times a
// second. They play in a private directory instead of the player's, so that a batch stopped in
// any way (Ctrl-C, a hang-up, a kill) leaves the player's files exactly as they were. Only what
// the batch unlocked in the collection goes back, in one atomic replace at the end.
#include <string>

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

 private:
  std::string home_;
  std::string path_;
  std::string collection_before_;
};

}  // namespace cupid::sim
