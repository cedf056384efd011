#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace cupid {

namespace fs = std::filesystem;

std::optional<std::string> read_file(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(buffer).str();
}

namespace {

WriteStep failing_step = WriteStep::open;
int failing_error = 0;

// True, with errno set, when a test made this step fail.
bool fails(WriteStep step) {
  if (failing_error == 0 || step != failing_step) return false;
  errno = failing_error;
  return true;
}

// close releases the descriptor even when it fails, so an injected failure closes it too.
int close_step(int fd, WriteStep step) {
  const int result = ::close(fd);
  return fails(step) ? -1 : result;
}

bool write_all(int fd, std::string_view content) {
  if (fails(WriteStep::write)) return false;
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The rename is on disk only once the directory that holds it is: 0, or the errno of the
// step that failed.
int sync_directory(const fs::path& dir) {
#ifdef __EMSCRIPTEN__
  // The browser's files live in memory; the page keeps them (persist_player_files).
  (void)dir;
  return 0;
#else
  const int fd = fails(WriteStep::open_directory)
                     ? -1
                     : ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // EINVAL: a file system that keeps no directory to sync, where the rename is as lasting as
  // it gets.
  int failure = 0;
  if ((fails(WriteStep::sync_directory) || ::fsync(fd) != 0) && errno != EINVAL) failure = errno;
  if (close_step(fd, WriteStep::close_directory) != 0 && failure == 0) failure = errno;
  return failure;
#endif
}

// In the browser the player's files live in memory and are copied to the page's lasting
// storage (IndexedDB) by the page, which is asked after every change; on the desktop the
// file system keeps them already.
void persist_player_files() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.persistPlayerFiles) Module.persistPlayerFiles();
  });
#endif
}

}  // namespace

std::string temporary_file_for(const std::string& path, long pid) {
  return path + ".tmp." + std::to_string(pid);
}

namespace {

// Creates dir and its parents; the errno of the failure otherwise.
int prepare_directory(const fs::path& dir) {
  if (dir.empty()) return 0;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return 0;
  // A file on the way (the directory itself or one of its parents) is the common mistake.
  for (fs::path p = dir; !p.empty() && p != p.parent_path(); p = p.parent_path()) {
    if (fs::exists(p, ec) && !fs::is_directory(p, ec)) return ENOTDIR;
  }
  fs::create_directories(dir, ec);
  std::error_code check;
  if (fs::is_directory(dir, check)) return 0;
  return ec ? ec.value() : EIO;
}

}  // namespace

void fail_write_step(WriteStep step, int error) {
  failing_step = step;
  failing_error = error;
}

namespace {

// Writes content to tmp, flushes it and renames it over path: 0, or the errno of the step
// that failed (tmp then removed, path untouched).
int write_and_rename(const std::string& tmp, const std::string& path, std::string_view content) {
  const int fd = fails(WriteStep::open) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int failure = 0;
  if (!write_all(fd, content) || fails(WriteStep::sync) || ::fsync(fd) != 0) failure = errno;
  if (close_step(fd, WriteStep::close) != 0 && failure == 0) failure = errno;
  if (failure == 0 && (fails(WriteStep::rename) || ::rename(tmp.c_str(), path.c_str()) != 0)) failure = errno;
  if (failure != 0) ::unlink(tmp.c_str());
  return failure;
}

}  // namespace

bool replace_file_atomically(const std::string& path, std::string_view content, int* error) {
  const fs::path dir = fs::path(path).parent_path();
  int failure = prepare_directory(dir);
  if (failure == 0) failure = write_and_rename(temporary_file_for(path, ::getpid()), path, content);
  // A rename not known to be on disk is no save yet: the next save moment writes it again.
  if (failure == 0) failure = sync_directory(dir);
  if (failure != 0) {
    if (error != nullptr) *error = failure;
    return false;
  }
  persist_player_files();
  return true;
}

namespace {

// The process id a temporary of name ends with, or 0 when entry is no temporary of name.
long temporary_pid(std::string_view entry, std::string_view name) {
  const std::string_view infix = ".tmp.";
  if (entry.size() <= name.size() + infix.size() || entry.substr(0, name.size()) != name ||
      entry.substr(name.size(), infix.size()) != infix) {
    return 0;
  }
  const std::string_view digits = entry.substr(name.size() + infix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  return std::stol(std::string(digits));
}

}  // namespace

bool process_alive(long pid) {
  if (pid <= 0) return false;
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int remove_orphaned_temporaries(const std::string& dir, const std::vector<std::string>& names) {
  auto entries = list_directory(dir);
  if (!entries) return 0;
  int removed = 0;
  for (const DirEntry& entry : *entries) {
    if (entry.is_directory) continue;
    for (const std::string& name : names) {
      const long pid = temporary_pid(entry.name, name);
      if (pid > 0 && !process_alive(pid) && ::unlink(join_path(dir, entry.name).c_str()) == 0) {
        ++removed;
      }
    }
  }
  return removed;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool is_directory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool is_regular_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool delete_file(const std::string& path) {
  std::error_code ec;
  if (fs::remove(path, ec)) persist_player_files();
  return !fs::exists(path, ec);
}

std::optional<std::vector<DirEntry>> list_directory(const std::string& path) {
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) return std::nullopt;
  std::vector<DirEntry> entries;
  for (const auto& entry : it) {
    std::error_code type_ec;
    entries.push_back({entry.path().filename().string(), entry.is_directory(type_ec)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

std::string join_path(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  out += b;
  return out;
}

bool make_directories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

}  // namespace cupid
