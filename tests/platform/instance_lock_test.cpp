#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::TempDir;
using State = InstanceLock::State;

TEST(InstanceLock, SecondLockOnOneDirectoryFailsUntilTheFirstIsReleased) {
  const TempDir dir;
  const std::string data = dir.file("player/cupid-intern");  // made by the lock
  std::optional<InstanceLock> first(std::in_place, data);
  ASSERT_EQ(first->state(), State::held);
  EXPECT_EQ(InstanceLock(data).state(), State::busy);
  // Another player's directory is free.
  EXPECT_EQ(InstanceLock(dir.file("other")).state(), State::held);
  first.reset();
  EXPECT_EQ(InstanceLock(data).state(), State::held);
}

TEST(InstanceLock, AHolderThatDiesWithoutReleasingNeverBlocksTheNextStart) {
  const TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // A game that takes the lock and then crashes: killed, it runs no destructor.
    InstanceLock lock(dir.path());
    const char ok = lock.state() == State::held ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  EXPECT_EQ(InstanceLock(dir.path()).state(), State::busy);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(InstanceLock(dir.path()).state(), State::held);
}

TEST(InstanceLock, ADirectoryThatCannotHoldTheFileIsNoReasonToRefuse) {
  const TempDir dir({"plain_file"});
  // The data directory's place is taken by a file: no lock, and no claim that a game runs.
  EXPECT_EQ(InstanceLock(dir.file("plain_file")).state(), State::unavailable);
}

}  // namespace
}  // namespace cupid
