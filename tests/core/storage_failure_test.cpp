// Writes of the player's files that fail: told once, the old file kept, retried later.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/dev_log.h"
#include "platform/files.h"
#include "support/failing_write.h"
#include "support/game_fixture.h"
#include "support/scratch_mount.h"

namespace cupid {
namespace {

using testing::FailingWrite;
using testing::GameFixture;
using testing::ScratchMount;
using testing::TempDir;

// Compared as exact text after a failed write, so even a partial rewrite of the old save would
// show.
constexpr const char* OLD_SAVE = R"({"day": 3})";

// A game playing in dir, counting the notices it sends.
struct Watched {
  // Runs on the fixture's configuration but in its own data directory, so fx.make() has to come
  // first. The callback captures this, which means a Watched must stay where it was built. It is
  // connected after the game is constructed, so notices count from that point on. The constant
  // seed makes runs repeatable.
  Watched(GameFixture& fx, const std::string& dir) : game(*fx.config, dir, fx.package.path()) {
    game.seed_source = [] { return 1; };
    link = game.storage_failed.connect([this] { ++notices; });
  }
  Game game;
  int notices = 0;
  Connection link;
};

class StorageFailure : public ::testing::Test {
 protected:
  // The ending is defined so that record_ending() has a known id to enter into the collection, and
  // fx.make() loads the configuration that Watched uses.
  void SetUp() override {
    fx.write("endings.json", R"({"endings": [{"id": "fail_ending"}]})");
    fx.make();
  }
  // Starts a run (its first save fails) and checks the notice is sent and taken once.
  void expect_one_notice(Watched& w, const std::string& words, const std::string& where) {
    // Callers must have blocked the directory beforehand, since new_game() already saves. The
    // words name the cause and where names the path; both must appear in the notice.
    devlog::Capture log;
    w.game.new_game("女", 0);
    EXPECT_EQ(w.notices, 1);
    EXPECT_TRUE(w.game.storage_failing());
    const std::string notice = w.game.take_storage_notice();
    EXPECT_NE(notice.find(words), std::string::npos) << notice;
    EXPECT_NE(notice.find(where), std::string::npos) << notice;
    // Taking the notice empties it, so it cannot be shown twice.
    EXPECT_EQ(w.game.take_storage_notice(), "");
    EXPECT_TRUE(log.contains("无法写入"));
    // The next save moment tries again, quietly while it keeps failing.
    EXPECT_FALSE(w.game.save_game());
    // A different file fails here, the collection instead of the run, and it still counts as the
    // same ongoing failure.
    w.game.record_ending("fail_ending");
    EXPECT_EQ(w.notices, 1);
  }
  GameFixture fx;
  TempDir place;
};

TEST_F(StorageFailure, BlockedDirectoryIsToldOnceAndWhatStoodThereSurvives) {
  struct Case {
    const char* name;
    std::function<std::string()> prepare;  // returns the data directory
    const char* words;
  };
  // In the first case the data directory itself is a file; in the second its parent is, so the
  // directory cannot be created. Both must lead to the same message.
  const Case cases[] = {
      {"data directory is a file",
       [&] { place.write("data", "mine"); return place.file("data"); }, "存档目录被同名文件占用"},
      {"data directory under a file",
       [&] { place.write("data", "mine"); return place.file("data/cupid"); }, "存档目录被同名文件占用"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = c.prepare();
    Watched w(fx, dir);
    expect_one_notice(w, c.words, dir);
    EXPECT_EQ(read_file(place.file("data")), "mine");
    // Clears the name for the next case, which writes its own file there.
    std::filesystem::remove_all(place.file("data"));
  }
}

// A folder under the save's name must not pass for a save, must block writing with its own
// message, and must keep its contents.
TEST_F(StorageFailure, SavePathThatIsADirectoryIsNoRunToContinue) {
  place.write("cupid_save.json/keep.txt", "mine");
  Watched w(fx, place.path());
  EXPECT_FALSE(w.game.has_save());
  expect_one_notice(w, "存档位置被同名文件夹占用", place.file("cupid_save.json"));
  w.game.delete_save();  // never takes the folder along
  EXPECT_EQ(read_file(place.file("cupid_save.json/keep.txt")), "mine");
  EXPECT_FALSE(w.game.has_save());
}

TEST_F(StorageFailure, CollectionThatFailedIsWrittenAtTheNextSaveMoment) {
  place.write("data", "mine");
  Watched w(fx, place.file("data"));
  {
    devlog::Capture log;
    w.game.record_ending("fail_ending");
  }
  EXPECT_EQ(w.notices, 1);
  // With the blocking file gone, the data directory can be created. The collection that failed
  // earlier is then written along with the run's first save, without record_ending() being called
  // again.
  std::filesystem::remove(place.file("data"));
  w.game.new_game("男", 0);  // the first day start saves
  EXPECT_FALSE(w.game.storage_failing());
  const auto collection = read_file(place.file("data/cupid_progress.json"));
  ASSERT_TRUE(collection);
  EXPECT_NE(collection->find("fail_ending"), std::string::npos);
  EXPECT_TRUE(w.game.has_save());
  // A later failure is a new one, told again.
  std::filesystem::remove_all(place.file("data"));
  place.write("data", "again");
  devlog::Capture log;
  // The successful save in between ended the first failure, so this one raises the count from 1 to
  // 2.
  w.game.save_game();
  EXPECT_EQ(w.notices, 2);
}

TEST_F(StorageFailure, RenameNotKnownToBeOnDiskIsAFailedWriteWrittenAgainAtTheNextSave) {
  // These steps come after the rename. The new file is already in place, but without a completed
  // directory sync it may not survive a power loss, so the write has to be reported as failed.
  for (const WriteStep step : {WriteStep::open_directory, WriteStep::sync_directory, WriteStep::close_directory}) {
    SCOPED_TRACE(int(step));
    TempDir dir;
    Watched w(fx, dir.path());
    w.game.new_game("女", 0);
    ASSERT_FALSE(w.game.storage_failing());
    {
      // Lives until the end of the block, so all three writes inside it fail and the save after
      // the block goes through.
      FailingWrite failing(step, EIO);
      devlog::Capture log;
      EXPECT_FALSE(w.game.save_game());
      w.game.record_ending("fail_ending");
      w.game.mark_gameinfo_seen();
      EXPECT_TRUE(log.contains("cupid_save.json"));
      EXPECT_TRUE(log.contains("cupid_progress.json"));
      EXPECT_TRUE(log.contains("cupid_meta.cfg"));
    }
    // Three files failed, but the player is told once.
    EXPECT_EQ(w.notices, 1);
    EXPECT_NE(w.game.take_storage_notice(), "");
    // All three are written again, and known to be on disk this time.
    EXPECT_TRUE(w.game.save_game());
    EXPECT_FALSE(w.game.storage_failing());
  }
}

TEST_F(StorageFailure, ReadOnlyDirectoryKeepsTheOldSave) {
  ScratchMount mount(place.path(), "size=1m");
  if (!mount.ok()) GTEST_SKIP() << "cannot mount a scratch file system here";
  // The old save must be written before the mount turns read-only, and the game starts only
  // afterwards. A read-only mount refuses writes even to root, whom permission bits would not
  // stop.
  ASSERT_TRUE(replace_file_atomically(place.file("cupid_save.json"), OLD_SAVE));
  ASSERT_TRUE(mount.make_read_only());
  Watched w(fx, place.path());
  expect_one_notice(w, "存档目录不可写", place.path());
  EXPECT_EQ(read_file(place.file("cupid_save.json")), OLD_SAVE);
}

TEST_F(StorageFailure, FullDiskKeepsTheOldSaveAndLeavesNoTemporary) {
  ScratchMount mount(place.path(), "size=16k");
  if (!mount.ok()) GTEST_SKIP() << "cannot mount a scratch file system here";
  ASSERT_TRUE(replace_file_atomically(place.file("cupid_save.json"), OLD_SAVE));
  // Fill what is left of the disk.
  std::string filler(4096, 'x');
  // Ends at the first write that fails. Four fillers of 4096 bytes would alone take up the 16k, so
  // no more than three fit beside the old save.
  for (int i = 0; replace_file_atomically(place.file("filler" + std::to_string(i)), filler); ++i) {}
  Watched w(fx, place.path());
  expect_one_notice(w, "磁盘空间不足", place.path());
  EXPECT_EQ(read_file(place.file("cupid_save.json")), OLD_SAVE);
  const auto entries = list_directory(place.path());
  ASSERT_TRUE(entries);
  // The temporary file of a failed write must be removed, or it would go on using up the space
  // that is missing.
  for (const DirEntry& e : *entries) {
    EXPECT_EQ(e.name.find(".tmp."), std::string::npos) << e.name;
  }
}

TEST_F(StorageFailure, StartUpClearsWhatKilledWritesLeftBehind) {
  // Temporary files carry the id of the process that wrote them. Forking a child that exits at
  // once, and waiting for it, gives an id whose process has ended, so its files count as left
  // behind.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);  // a process that is gone
  const std::string gone = std::to_string(child);
  for (const char* name : {"cupid_save.json", "cupid_progress.json", "cupid_meta.cfg"}) {
    place.write(std::string(name) + ".tmp." + gone, "half written");
  }
  place.write("cupid_save.json", OLD_SAVE);
  // Constructing the game is enough to trigger the clean-up. It removes the three leftovers and
  // keeps the real save.
  Watched w(fx, place.path());
  const auto entries = list_directory(place.path());
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].name, "cupid_save.json");
}

}  // namespace
}  // namespace cupid
