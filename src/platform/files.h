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
// directories. False on any failure; error then receives the errno of the step that failed
// (ENOTDIR when a file stands where a directory should be). A failure before the rename
// leaves the old file untouched; one in syncing the directory after it leaves the new file
// in place, not yet known to be on disk.
bool replace_file_atomically(const std::string& path, std::string_view content,
                             int* error = nullptr);

// The steps of replace_file_atomically, for tests that make one of them fail.
enum class WriteStep { open, write, sync, close, rename, open_directory, sync_directory, close_directory };
// For tests: every later replace_file_atomically fails at step with errno error, as a full
// disk or a failing device would; error 0 lets every step pass again.
void fail_write_step(WriteStep step, int error);

// The temporary file replace_file_atomically writes for path in process pid.
std::string temporary_file_for(const std::string& path, long pid);

// True while a process of that id runs (this one included).
bool process_alive(long pid);

// Removes, in dir, the temporary files of the given file names whose writing process is gone
// (a write killed midway leaves one). Returns how many were removed.
int remove_orphaned_temporaries(const std::string& dir, const std::vector<std::string>& names);

bool file_exists(const std::string& path);
bool is_directory(const std::string& path);
bool is_regular_file(const std::string& path);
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
