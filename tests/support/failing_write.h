#pragma once
// Makes one step of every write of the player's files fail while it lives, as a failing disk
// would.
#include "platform/files.h"

namespace cupid::testing {

class FailingWrite {
 public:
  FailingWrite(WriteStep step, int error) { fail_write_step(step, error); }
  ~FailingWrite() { fail_write_step(WriteStep::open, 0); }
  FailingWrite(const FailingWrite&) = delete;
  FailingWrite& operator=(const FailingWrite&) = delete;
};

// Every step, in the order a write takes them.
inline constexpr WriteStep ALL_WRITE_STEPS[] = {
    WriteStep::open,   WriteStep::write,          WriteStep::sync,           WriteStep::close,
    WriteStep::rename, WriteStep::open_directory, WriteStep::sync_directory, WriteStep::close_directory};

}  // namespace cupid::testing
