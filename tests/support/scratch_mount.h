#pragma once
// A small tmpfs mounted over a test's directory, for failures a root user cannot get from file
// modes: a read-only directory, a full disk. Mounts happen in a private mount namespace of the
// test process, so nothing shows outside it. Where mounting is not allowed, ok() is false and
// the test skips.
#include <sched.h>
#include <sys/mount.h>

#include <string>

namespace cupid::testing {

class ScratchMount {
 public:
  // options as for mount -o, e.g. "size=64k".
  ScratchMount(const std::string& dir, const std::string& options) : dir_(dir) {
    static const bool private_namespace =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    ok_ = private_namespace && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~ScratchMount() {
    if (ok_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool ok() const { return ok_; }
  // Makes the mount read-only (true on success).
  bool make_read_only() const {
    return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string dir_;
  bool ok_ = false;
};

}  // namespace cupid::testing
