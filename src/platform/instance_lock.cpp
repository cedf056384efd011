#include "platform/instance_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files.h"

namespace cupid {

InstanceLock::InstanceLock(const std::string& dir) {
  if (!make_directories(dir)) return;
  // flock, not fcntl locks: it belongs to this open file, so a second lock in the same process
  // is refused too, and it is not lost when some library closes another descriptor of the file.
  fd_ = ::open(join_path(dir, FILE_NAME).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  int taken;
  do {
    taken = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken == 0) {
    state_ = State::held;
  } else {
    state_ = errno == EWOULDBLOCK ? State::busy : State::unavailable;
    ::close(fd_);
    fd_ = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace cupid
