#pragma once
// One game at a time on a player's data directory: two would overwrite each other's run. The
// game holds a lock on a file there for as long as it runs; the kernel drops it when the holder
// ends, however it ends, so a crashed game never blocks the next start.
#include <string>

namespace cupid {

class InstanceLock {
 public:
  enum class State {
    held,         // this lock is ours until it is destroyed
    busy,         // another holder has it: a game already runs on the directory
    unavailable,  // the lock file cannot be made (a read-only directory): nothing to go by
  };

  // Takes the lock in dir, creating the directory when missing.
  explicit InstanceLock(const std::string& dir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }

  static constexpr const char* FILE_NAME = "cupid.lock";

 private:
  int fd_ = -1;
  State state_ = State::unavailable;
};

}  // namespace cupid
