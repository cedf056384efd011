/*
 * Creates a uniquely named directory under the system's temporary path and makes it the root of
 * the shared resources. The destructor puts back the root it found and then deletes the directory,
 * so nested packages must end in reverse order of creation.
 */
#pragma once
// A throwaway package folder for tests; the shared resources point at it while it lives.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/resources.h"
#include "platform/files.h"

namespace cupid::testing {

class TempPackage {
 public:
  TempPackage() {
    static int counter = 0;
    // The process id separates parallel test runs, the counter separates packages within one run.
    root_ = (std::filesystem::temp_directory_path() /
             ("cupid-engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                .string();
    std::filesystem::create_directories(root_);
    previous_ = Resources::shared().root();
    Resources::shared().set_root(root_);
  }
  ~TempPackage() {
    Resources::shared().set_root(previous_);
    std::filesystem::remove_all(root_);
  }
  void write(const std::string& relative, const std::string& text) const {
    replace_file_atomically(join_path(root_, relative), text);
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
  std::string previous_;
};

}  // namespace cupid::testing
