// A batch stopped midway, by any signal, leaves the player's files as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <thread>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace cupid::sim {
namespace {

using cupid::testing::TempDir;

constexpr const char* SAVE = R"({"day": 12, "persons": []})";
constexpr const char* COLLECTION = R"({"true_ending_unlocked": false, "unlocked_endings": ["fail_ending"]})";
constexpr const char* META = "[meta]\ngameinfo_seen=true\n";

// Returns the child's pid to the test, which must wait for it. The child gets its own TMPDIR, so
// its private directories can be watched and counted, and sends both output streams to one file.
// Should the exec fail, it leaves through _exit with 127 and never runs on into the test code.
pid_t start_sim(const std::string& tmpdir, std::vector<std::string> args, const std::string& output = "/dev/null") {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setenv("TMPDIR", tmpdir.c_str(), 1);
  const int to = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(to, 1);
  ::dup2(to, 2);
  // execv wants writable char pointers ending in a null pointer. args is a copy owned by this
  // call, so the pointers stay valid up to the exec.
  std::vector<char*> argv{const_cast<char*>(CUPID_SIM)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(CUPID_SIM, argv.data());
  ::_exit(127);
}

// True once a batch runs: a worker's directory in its private directory holds a save.
bool batch_has_saved(const std::string& tmpdir) {
  // The batch creates and removes directories while this looks, so one that cannot be listed
  // counts as empty instead of failing the test.
  for (const DirEntry& e : list_directory(tmpdir).value_or(std::vector<DirEntry>{})) {
    const std::string dir = join_path(tmpdir, e.name);
    for (const DirEntry& w : list_directory(dir).value_or(std::vector<DirEntry>{})) {
      if (w.is_directory && file_exists(join_path(join_path(dir, w.name), "cupid_save.json"))) return true;
    }
  }
  return false;
}

void wait_for_saves(const std::string& tmpdir) {
  // Polls for up to 2000 x 5 ms, about ten seconds, plus the time of the checks.
  for (int i = 0; i < 2000 && !batch_has_saved(tmpdir); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(batch_has_saved(tmpdir));
}

class InterruptedBatch : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(InterruptedBatch, LeavesThePlayersSaveCollectionAndSettingsByteForByte) {
  const auto [sig, jobs] = GetParam();
  TempDir data, tmp;
  data.write("cupid_save.json", SAVE);
  data.write("cupid_progress.json", COLLECTION);
  data.write("cupid_meta.cfg", META);
  // A million runs keep the batch busy until the signal arrives.
  const std::vector<std::string> batch = {"--runs", "1000000", "--per", "0", "--base", SIM_TOWN_DIR,
                                          "--data", data.path(), "--jobs", jobs};
  const pid_t pid = start_sim(tmp.path(), batch);
  ASSERT_GT(pid, 0);
  wait_for_saves(tmp.path());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a few runs further in
  ::kill(pid, sig);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The process must be seen to die by the signal itself, even where it catches it to clean up
  // first. A normal exit with an error code would not pass.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), sig);

  EXPECT_EQ(read_file(data.file("cupid_save.json")), SAVE);
  EXPECT_EQ(read_file(data.file("cupid_progress.json")), COLLECTION);
  EXPECT_EQ(read_file(data.file("cupid_meta.cfg")), META);
  // The three files written above and nothing else: no save, temporary file or directory of the
  // simulator may be left beside them.
  EXPECT_EQ(list_directory(data.path())->size(), 3u);

  // A caught signal takes the private directory along; after a kill the next batch does.
  if (sig == SIGKILL) {
    // SIGKILL cannot be caught, so the private directory is still there. A batch of zero runs is
    // enough to clear it away.
    const pid_t next = start_sim(tmp.path(), {"--runs", "0", "--per", "0", "--base", SIM_TOWN_DIR});
    ASSERT_EQ(::waitpid(next, &status, 0), next);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_TRUE(list_directory(tmp.path())->empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedBatch,
                         ::testing::Combine(::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL), ::testing::Values("1", "4")),
                         [](const auto& info) {
                           // Gives names such as INT_jobs1. Test names may hold only letters,
                           // digits and underscores, and must be unique over the eight
                           // combinations.
                           return std::string(sigabbrev_np(std::get<0>(info.param))) + "_jobs" + std::get<1>(info.param);
                         });

// The processes a worker batch started.
std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  // The kernel lists the child pids on one line, each followed by a space, for example "41 42 43
  // ". The loop therefore takes a number only when a space ends it. An unreadable file gives an
  // empty list.
  const std::string list = read_file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children")
                               .value_or("");
  size_t at = 0;
  while (at < list.size()) {
    const size_t end = list.find(' ', at);
    if (end == std::string::npos) break;
    children.push_back(static_cast<pid_t>(std::stol(list.substr(at, end - at))));
    at = end + 1;
  }
  return children;
}

TEST(WorkerKilled, FailsTheBatchWithAMessageAndNoReport) {
  TempDir data, tmp, output;
  data.write("cupid_progress.json", COLLECTION);
  const pid_t pid = start_sim(tmp.path(),
                              {"--runs", "1000000", "--per", "0", "--base", SIM_TOWN_DIR, "--data", data.path(),
                               "--jobs", "3", "--seed", "5"},
                              output.file("out.txt"));
  ASSERT_GT(pid, 0);
  wait_for_saves(tmp.path());
  std::vector<pid_t> workers = children_of(pid);
  // A first save shows only that one worker is running, so the others may still be on their way.
  for (int i = 0; i < 1000 && workers.size() < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    workers = children_of(pid);
  }
  ASSERT_EQ(workers.size(), 3u);
  ::kill(workers[1], SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  // The parent outlives its worker and exits by itself with 1, in contrast to the batches above
  // that die by the signal.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string said = read_file(output.file("out.txt")).value_or("");
  EXPECT_TRUE(said.ends_with("\ncupid-sim: the batch failed, worker 2 of 3 was killed by signal 9 (Killed); "
                             "nothing is reported\n"))
      << said;
  // Batch titles are framed by this rule, so its absence shows that no partial report was printed
  // before the failure.
  EXPECT_EQ(said.find("========"), std::string::npos);
  EXPECT_EQ(read_file(data.file("cupid_progress.json")), COLLECTION);
  EXPECT_TRUE(list_directory(tmp.path())->empty());
}

}  // namespace
}  // namespace cupid::sim
