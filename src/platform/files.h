#pragma once
// Small-file helpers. Every write of a player's file goes through replace_file_atomically.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cupid {

// The whole file, or nullopt when it does not exist or cannot be read.
std::optional<std::string> read_file(const std::string& path);

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so a crash or a full disk never leaves a half-written file. Creates missing parent
// directories. False (and the old file untouched) on any failure.
bool replace_file_atomically(const std::string& path, std::string_view content);

bool file_exists(const std::string& path);
bool is_directory(const std::string& path);
// True when the file is gone afterwards (including when it never existed).
bool delete_file(const std::string& path);

struct DirEntry {
  std::string name;
  bool is_directory = false;
};

// Entries of a directory, sorted by name; nullopt when it cannot be opened.
std::optional<std::vector<DirEntry>> list_directory(const std::string& path);

// "a" + "/" + "b", without doubling a slash.
std::string join_path(std::string_view a, std::string_view b);

// Creates a directory and its parents; true when it exists afterwards.
bool make_directories(const std::string& path);

}  // namespace cupid
