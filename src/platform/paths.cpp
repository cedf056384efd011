#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/files.h"

#ifndef CUPID_SOURCE_ROOT
#define CUPID_SOURCE_ROOT "."
#endif

namespace cupid {

namespace fs = std::filesystem;

namespace {

std::string executable_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string find_package_root() {
  std::string dir = executable_dir();
  if (!dir.empty()) {
    fs::path p(dir);
    for (int up = 0; up < 4 && !p.empty(); ++up) {
      if (is_directory((p / "config").string()) && is_directory((p / "assets").string())) {
        return p.string();
      }
      if (p == p.parent_path()) break;
      p = p.parent_path();
    }
  }
  return CUPID_SOURCE_ROOT;
}

}  // namespace

const std::string& package_root() {
  static const std::string root = find_package_root();
  return root;
}

std::string default_config_dir() { return join_path(package_root(), "config"); }

std::string default_user_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return join_path(xdg, "cupid-intern");
  const char* home = std::getenv("HOME");
  std::string base = home != nullptr && home[0] != '\0' ? home : ".";
  return join_path(join_path(base, ".local/share"), "cupid-intern");
}

std::optional<std::string> resolve_inside(std::string_view root, std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return std::nullopt;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      if (part.find('\0') != std::string_view::npos) return std::nullopt;
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  std::string out(root);
  for (const auto& p : parts) out = join_path(out, p);
  return out;
}

}  // namespace cupid
