#pragma once
// A scratch directory for one test, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/files.h"

namespace cupid::testing {

class TempDir {
 public:
  // Optionally starts with the named files, each holding one byte.
  explicit TempDir(std::initializer_list<std::string> files = {}) {
    char pattern[] = "/tmp/cupid_test_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path_ = made != nullptr ? made : "/tmp";
    for (const auto& name : files) touch(name);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& relative) const { return join_path(path_, relative); }
  // Writes a file under the directory, creating its folders.
  void write(const std::string& relative, const std::string& content) const {
    replace_file_atomically(file(relative), content);
  }
  void touch(const std::string& relative) const { write(relative, "x"); }

 private:
  std::string path_;
};

}  // namespace cupid::testing
