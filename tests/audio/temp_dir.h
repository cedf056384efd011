/*
 * Makes a uniquely named folder under /tmp, puts one-byte files in it and deletes the whole tree
 * on destruction.
 */
#pragma once
// A scratch folder of named empty files, removed with the object.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace cupid::testing {

class TempDir {
 public:
  explicit TempDir(std::initializer_list<std::string> files = {}) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/cupid_audio_XXXXXX";
    path_ = ::mkdtemp(tmpl);
    for (const auto& name : files) touch(name);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  // A copy would delete the same folder a second time.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  void touch(const std::string& name) const { std::ofstream(file(name)) << "x"; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace cupid::testing
