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

pid_t start_sim(const std::string& tmpdir, std::vector<std::string> args) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setenv("TMPDIR", tmpdir.c_str(), 1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::dup2(null, 2);
  std::vector<char*> argv{const_cast<char*>(CUPID_SIM)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(CUPID_SIM, argv.data());
  ::_exit(127);
}

// True once a batch runs: its private directory holds a save of its own.
bool batch_has_saved(const std::string& tmpdir) {
  for (const DirEntry& e : list_directory(tmpdir).value_or(std::vector<DirEntry>{})) {
    if (e.is_directory && file_exists(join_path(join_path(tmpdir, e.name), "cupid_save.json"))) return true;
  }
  return false;
}

class InterruptedBatch : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedBatch, LeavesThePlayersSaveCollectionAndSettingsByteForByte) {
  const int sig = GetParam();
  TempDir data, tmp;
  data.write("cupid_save.json", SAVE);
  data.write("cupid_progress.json", COLLECTION);
  data.write("cupid_meta.cfg", META);
  const std::vector<std::string> batch = {"--runs", "1000000", "--per", "0", "--config", SIM_TOWN_DIR,
                                          "--data", data.path()};
  const pid_t pid = start_sim(tmp.path(), batch);
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 2000 && !batch_has_saved(tmp.path()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(batch_has_saved(tmp.path()));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a few runs further in
  ::kill(pid, sig);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), sig);

  EXPECT_EQ(read_file(data.file("cupid_save.json")), SAVE);
  EXPECT_EQ(read_file(data.file("cupid_progress.json")), COLLECTION);
  EXPECT_EQ(read_file(data.file("cupid_meta.cfg")), META);
  EXPECT_EQ(list_directory(data.path())->size(), 3u);

  // A caught signal takes the private directory along; after a kill the next batch does.
  if (sig == SIGKILL) {
    const pid_t next = start_sim(tmp.path(), {"--runs", "0", "--per", "0", "--config", SIM_TOWN_DIR});
    ASSERT_EQ(::waitpid(next, &status, 0), next);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_TRUE(list_directory(tmp.path())->empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedBatch, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace cupid::sim
