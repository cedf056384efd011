/*
 * Exercises file replacement, orphan clean-up, listing and path resolution, mostly on real files
 * in temporary directories. Failures are provoked by permissions, by files standing where
 * directories should be, and by errors injected into single write steps. The replacement tests
 * then look at the directory as well as the content, because a leftover temporary would show up as
 * an extra entry.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "support/failing_write.h"
#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::FailingWrite;
using testing::TempDir;

TEST(Files, AtomicReplaceCreatesParentsAndLeavesNoTemporary) {
  TempDir tmp;
  std::string path = tmp.path() + "/a/b/save.json";
  ASSERT_TRUE(replace_file_atomically(path, "first"));
  ASSERT_TRUE(replace_file_atomically(path, "second"));
  EXPECT_EQ(read_file(path).value_or(""), "second");
  auto entries = list_directory(tmp.path() + "/a/b");
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].name, "save.json");
}

TEST(Files, FailedReplaceKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TempDir tmp;
  std::string path = tmp.path() + "/save.json";
  ASSERT_TRUE(replace_file_atomically(path, "old"));
  ::chmod(tmp.path().c_str(), 0500);
  // Mode 0500 forbids new entries in the directory, while save.json itself stays writable. The
  // write fails because replacing needs a temporary beside the target.
  EXPECT_FALSE(replace_file_atomically(path, "new"));
  ::chmod(tmp.path().c_str(), 0700);
  EXPECT_EQ(read_file(path).value_or(""), "old");
}

TEST(Files, ReplaceIntoAFileInsteadOfADirectoryFails) {
  TempDir tmp;
  ASSERT_TRUE(replace_file_atomically(tmp.path() + "/plain", "x"));
  EXPECT_FALSE(replace_file_atomically(tmp.path() + "/plain/child.json", "y"));
}

TEST(Files, ReplaceTellsWhyItFailed) {
  TempDir tmp({"file"});
  ASSERT_TRUE(make_directories(tmp.file("dir")));
  int error = 0;
  // Here a parent of the target is a plain file; in the next call the target itself is a
  // directory, which a file cannot be renamed over. The two causes must stay distinguishable.
  EXPECT_FALSE(replace_file_atomically(tmp.file("file/save.json"), "x", &error));
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_FALSE(replace_file_atomically(tmp.file("dir"), "x", &error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_EQ(list_directory(tmp.path())->size(), 2u);  // no temporary left beside them
}

TEST(Files, EveryFailingStepIsReportedAndNeverLeavesAHalfFile) {
  for (const WriteStep step : testing::ALL_WRITE_STEPS) {
    for (const int cause : {EIO, ENOSPC, EROFS}) {
      SCOPED_TRACE(::testing::Message() << "step " << int(step) << ", errno " << cause);
      TempDir tmp;
      const std::string path = tmp.file("save.json");
      ASSERT_TRUE(replace_file_atomically(path, "old"));
      int error = 0;
      {
        // The inner scope ends the injected failure before the later write, which has to succeed.
        FailingWrite failing(step, cause);
        EXPECT_FALSE(replace_file_atomically(path, "new", &error));
      }
      EXPECT_EQ(error, cause);
      // Before the rename the old file stays; after it the new one stands, not yet known
      // to be on disk.
      const bool renamed = step >= WriteStep::open_directory;
      // The comparison relies on the order of the WriteStep values: open_directory and what
      // follows it come after the rename. A failure there still returns false although the new
      // content is already in place.
      EXPECT_EQ(read_file(path), renamed ? "new" : "old");
      EXPECT_EQ(list_directory(tmp.path())->size(), 1u) << "no temporary left beside it";
      EXPECT_TRUE(replace_file_atomically(path, "again")) << "the next write succeeds";
      EXPECT_EQ(read_file(path), "again");
    }
  }
}

TEST(Files, DirectoryThatCannotBeSyncedIsAcceptedWhereTheFileSystemHasNoneToSync) {
  TempDir tmp;
  // EINVAL is how fsync says that an object does not support syncing, so it counts as success
  // here, unlike the EIO of the test above.
  FailingWrite failing(WriteStep::sync_directory, EINVAL);
  EXPECT_TRUE(replace_file_atomically(tmp.file("save.json"), "new"));
}

// A process id that surely ran and is gone: a child that has exited and been reaped.
long finished_pid() {
  const pid_t child = ::fork();
  // Leaves by _exit so that the child runs none of the test program's exit handlers. The parent
  // must then reap it, since a zombie's id still counts as an existing process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(Files, OrphanedTemporariesOfOursAreRemovedOthersKept) {
  TempDir tmp;
  const long gone = finished_pid();
  const std::string save = tmp.file("save.json");
  // Each name misses one condition for removal: it is no temporary, its process is alive, its base
  // name is not in the list passed below, or its suffix is not a plain number.
  const std::vector<std::string> kept = {
      save,  // first: writing it passes through the temporary of this process
      temporary_file_for(save, ::getpid()),    // a write of this process
      temporary_file_for(save, ::getppid()),   // a process that still runs
      tmp.file("notes.txt.tmp." + std::to_string(gone)),  // not a file of ours
      tmp.file("save.json.tmp.12x")};
  // Strips the directory and the slash after it, as write is given names relative to the
  // directory.
  for (const auto& f : kept) tmp.write(f.substr(tmp.path().size() + 1), "x");
  tmp.write("save.json.tmp." + std::to_string(gone), "half");
  tmp.write("meta.cfg.tmp." + std::to_string(gone), "half");
  EXPECT_EQ(remove_orphaned_temporaries(tmp.path(), {"save.json", "meta.cfg"}), 2);
  for (const auto& f : kept) EXPECT_TRUE(file_exists(f)) << f;
  EXPECT_EQ(list_directory(tmp.path())->size(), kept.size());
}

TEST(Files, ExistsDeleteAndListing) {
  TempDir tmp;
  EXPECT_FALSE(read_file(tmp.path() + "/nope").has_value());
  EXPECT_FALSE(read_file(tmp.path()).has_value());
  // Deleting a file that does not exist counts as success.
  EXPECT_TRUE(delete_file(tmp.path() + "/nope"));
  ASSERT_TRUE(replace_file_atomically(tmp.path() + "/f", ""));
  ASSERT_TRUE(make_directories(tmp.path() + "/sub"));
  // The fallback "x" tells an existing empty file from one that could not be read.
  EXPECT_EQ(read_file(tmp.path() + "/f").value_or("x"), "");
  auto entries = list_directory(tmp.path());
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 2u);
  // The fixed indexes rely on the listing placing f before sub.
  EXPECT_FALSE((*entries)[0].is_directory);
  EXPECT_TRUE((*entries)[1].is_directory);
  EXPECT_TRUE(delete_file(tmp.path() + "/f"));
  EXPECT_FALSE(file_exists(tmp.path() + "/f"));
  EXPECT_FALSE(list_directory(tmp.path() + "/missing").has_value());
}

TEST(Paths, ResolveInsideRejectsEscapes) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A null out means the path must be refused. In assets/../config/x.json the step up only cancels
  // assets, so the path stays inside; assets/../../x climbs one level above /pkg. The empty path
  // and "." name the root itself and are refused too.
  const Case cases[] = {
      {"assets/portraits/NPC_f_1.png", "/pkg/assets/portraits/NPC_f_1.png"},
      {"./assets//a.png", "/pkg/assets/a.png"},
      {"assets/../config/x.json", "/pkg/config/x.json"},
      {"../etc/passwd", nullptr},
      {"assets/../../x", nullptr},
      {"/etc/passwd", nullptr},
      {"", nullptr},
      {".", nullptr},
  };
  for (const Case& c : cases) {
    auto r = resolve_inside("/pkg", c.in);
    if (c.out == nullptr) {
      EXPECT_FALSE(r.has_value()) << c.in;
    } else {
      EXPECT_EQ(r.value_or("<none>"), c.out) << c.in;
    }
  }
}

TEST(Paths, UserDataFollowsXdg) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg_here", 1);
  EXPECT_EQ(default_user_data_dir(), "/tmp/xdg_here/cupid-intern");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative XDG_DATA_HOME is ignored, and the path falls back to the default below the home
  // directory.
  EXPECT_NE(default_user_data_dir().find("/.local/share/cupid-intern"), std::string::npos);
  // A variable that was unset is removed again, not left behind as an empty string.
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace cupid
