/*
 * Creates a directory on construction and removes it on destruction, an empty path_ meaning none
 * was made.
 */
#include "dev/shot/scratch_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace cupid::shot {

ScratchDir::ScratchDir() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "cupid_shot_XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!error && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace cupid::shot
