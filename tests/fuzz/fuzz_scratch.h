#pragma once
// A scratch directory for one fuzzing process, removed when it ends, and what the fuzz targets
// share: writing the input as a file and keeping the developer log quiet.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace cupid::fuzz {

inline const std::string& scratch_dir();
inline const std::string* scratch_dir_path() { return &scratch_dir(); }

inline const std::string& scratch_dir() {
  // Never destroyed: the clean-up at exit runs after the statics are gone.
  static const std::string* dir = [] {
    auto* made = new std::string((std::filesystem::temp_directory_path() / "cupid-fuzz-XXXXXX").string());
    if (::mkdtemp(made->data()) == nullptr) ::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*scratch_dir_path(), ec);
    });
    return made;
  }();
  return *dir;
}

inline std::string scratch_file(const std::string& name) { return join_path(scratch_dir(), name); }

// The input as the whole content of a scratch file; returns its path.
inline std::string write_input(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = scratch_file(name);
  replace_file_atomically(path, std::string_view(reinterpret_cast<const char*>(data), size));
  return path;
}

}  // namespace cupid::fuzz
