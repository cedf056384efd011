#pragma once
// A private directory in the system's temporary directory, removed with its contents when
// this goes: the preview's run saves there, never over the player's files.
#include <string>

namespace cupid::shot {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // "" when no directory could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace cupid::shot
