/*
 * Checks how the package root is chosen. One function turns the executable's folder and the source
 * tree into an ordered list of candidates, and another returns the first candidate that holds a
 * whole package. The first test compares lists of plain path strings, while the others lay out
 * scratch trees on disk and feed the list straight into the search.
 */
#include "platform/package_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::TempDir;

void make_package(const TempDir& tree, const std::string& dir) {
  for (const char* part : {"config", "scenes", "assets"}) tree.touch(dir + "/" + part + "/x");
}

TEST(PackageSearch, LooksBesideTheExecutableThenTheSharedFolderThenTheSourceTree) {
  // The shared folder hangs off the parent of the executable's folder: /opt/game/bin gives
  // /opt/game/share/cupid-intern.
  EXPECT_EQ(package_root_candidates("/opt/game/bin", "/src/cupid"),
            (std::vector<std::string>{"/opt/game/bin", "/opt/game/share/cupid-intern", "/src/cupid"}));
  // Unknown executable, no source tree, relative names: nothing that would mean the current directory.
  EXPECT_EQ(package_root_candidates("", "/src/cupid"), std::vector<std::string>{"/src/cupid"});
  EXPECT_TRUE(package_root_candidates("", "").empty());
  EXPECT_TRUE(package_root_candidates("bin", ".").empty());
  // The same place named twice is searched once.
  EXPECT_EQ(package_root_candidates("/src/cupid/", "/src/cupid"),
            (std::vector<std::string>{"/src/cupid", "/src/share/cupid-intern"}));
}

TEST(PackageSearch, FindsTheFirstTreeThatHoldsEveryPackagedFolder) {
  struct Case {
    const char* name;
    std::string exe_dir;                // under the scratch tree
    std::vector<std::string> packages;  // folders that hold a whole package
    std::vector<std::string> partial;   // folders with config/ alone
    std::optional<std::string> found;
  };
  const std::vector<Case> cases = {
      {"build tree before the source tree", "build", {"build", "src"}, {}, "build"},
      {"any prefix before the source tree", "usr/bin", {"usr/share/cupid-intern", "src"}, {}, "usr/share/cupid-intern"},
      {"a moved prefix", "moved/bin", {"moved/share/cupid-intern"}, {}, "moved/share/cupid-intern"},
      {"developer fallback", "usr/bin", {"src"}, {"usr/bin"}, "src"},
      {"half a package is none", "usr/bin", {}, {"usr/bin", "usr/share/cupid-intern", "src"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir tree;
    // Creates the executable's folder even when the case puts no package there, so the search has
    // to pass over a folder that exists.
    tree.touch(c.exe_dir + "/cupid-intern");
    for (const auto& dir : c.packages) make_package(tree, dir);
    for (const auto& dir : c.partial) tree.touch(dir + "/config/x");
    // The source tree is passed in every case, even where nothing created it, as in "a moved
    // prefix".
    const auto root = first_package_root(package_root_candidates(tree.file(c.exe_dir), tree.file("src")));
    EXPECT_EQ(root, c.found ? std::optional<std::string>(tree.file(*c.found)) : std::nullopt);
  }
}

TEST(PackageSearch, NeverTakesThePackageInTheCurrentDirectory) {
  const TempDir tree;
  make_package(tree, "here");
  tree.touch("usr/bin/.keep");
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(tree.file("here").c_str()), 0);
  // The current directory holds a whole package here, so an empty source tree resolved against it
  // would be found. The result is checked only after changing back, so a failed expectation cannot
  // leave later tests in a removed directory.
  const auto root = first_package_root(package_root_candidates(tree.file("usr/bin"), ""));
  ASSERT_EQ(chdir(before), 0);
  EXPECT_EQ(root, std::nullopt);
}

}  // namespace
}  // namespace cupid
