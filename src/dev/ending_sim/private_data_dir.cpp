/*
 * Gives a batch a temporary directory to play in and merges what it unlocked back into the
 * player's collection. The constructor clears leftovers of dead processes, makes the directory,
 * installs signal handlers and copies the collection in. Parallel batches then make worker
 * directories, register the worker processes and call gather_unlocks, which must come before
 * carry_back_unlocks because that reads the file it writes. An empty path_ means that setup
 * failed, and the methods that touch files then do nothing. The handler works from fixed global
 * buffers, so one object at a time can use them.
 */
#include "dev/ending_sim/private_data_dir.h"

#include <signal.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/game.h"
#include "platform/files.h"
#include "platform/value.h"

namespace cupid::sim {

namespace fs = std::filesystem;

namespace {

constexpr const char* COLLECTION = "cupid_progress.json";
constexpr const char* WORKER_RESULTS = "runs.txt";
constexpr std::string_view DIR_PREFIX = "cupid-sim-";

// What the signal handler removes, prepared beforehand: a handler may only call a few
// async-signal-safe functions (unlink, rmdir, raise), nothing that allocates.
constexpr size_t MAX_PATH_LEN = 4096;
constexpr std::array<int, 3> CAUGHT = {SIGINT, SIGTERM, SIGHUP};
char g_dir[MAX_PATH_LEN];
// Three files, each with its temporary twin, make 6 slots. A further name in install_handlers
// needs two more.
char g_files[6][MAX_PATH_LEN];
struct sigaction g_previous[CAUGHT.size()];
// The workers' directories are "<dir>/w<k>"; their files are known by name and process id.
pid_t g_workers[PrivateDataDir::MAX_WORKERS];
// The handler reads this and looks at no worker slot at or beyond it.
volatile sig_atomic_t g_worker_count = 0;

// remove_worker_files spells the same "w<k>" by hand; the two must agree.
std::string worker_dir_name(int worker) { return "w" + std::to_string(worker); }

// Appends to a path being built in a handler: no allocation, always terminated.
size_t append(char* path, size_t len, const char* text) {
  while (*text && len < MAX_PATH_LEN - 1) path[len++] = *text++;
  path[len] = '\0';
  return len;
}

// Expects n not to be negative. Digits come out last first, so 305 is stored as 5, 0, 3 and read
// backwards; the do-while makes 0 give "0".
size_t append_number(char* path, size_t len, long n) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0 && len < MAX_PATH_LEN - 1) path[len++] = digits[--count];
  path[len] = '\0';
  return len;
}

// Runs inside the handler, so the temporary names are built by hand and have to match what
// temporary_file_for gives for the worker's pid. A new kind of file in a worker's directory must
// be added to this list, or rmdir will fail on a directory that is not empty.
void remove_worker_files(int worker, pid_t pid) {
  char path[MAX_PATH_LEN];
  size_t dir_len = append(path, 0, g_dir);
  dir_len = append(path, dir_len, "/w");
  dir_len = append_number(path, dir_len, worker);
  for (const char* name : {Game::SAVE_PATH, COLLECTION, Game::META_PATH, WORKER_RESULTS}) {
    size_t len = append(path, dir_len, "/");
    len = append(path, len, name);
    ::unlink(path);
    len = append(path, len, ".tmp.");
    append_number(path, len, pid);
    ::unlink(path);
  }
  // Cuts the path back to the directory, which can be removed once its files are gone.
  path[dir_len] = '\0';
  ::rmdir(path);
}

// Kills every other registered worker before waiting for the first, so they end together. The wait
// matters: a worker still running could write new files after the removal. A forked worker
// inherits this handler and the table, hence the check for its own pid. At the end the default
// action is restored and the signal raised again, so the process is seen to have died of it.
extern "C" void remove_private_dir_and_stop(int sig) {
  const int workers = g_worker_count;
  const pid_t self = ::getpid();
  for (int k = 0; k < workers; ++k) {
    if (g_workers[k] > 0 && g_workers[k] != self) ::kill(g_workers[k], SIGKILL);
  }
  for (int k = 0; k < workers; ++k) {
    if (g_workers[k] > 0 && g_workers[k] != self) ::waitpid(g_workers[k], nullptr, 0);
    remove_worker_files(k, g_workers[k]);
  }
  for (char* file : g_files) ::unlink(file);
  ::rmdir(g_dir);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void copy_path(char* to, const std::string& from) {
  std::strncpy(to, from.c_str(), MAX_PATH_LEN - 1);
  // strncpy writes no terminator when the source fills the space.
  to[MAX_PATH_LEN - 1] = '\0';
}

void install_handlers(const std::string& dir) {
  copy_path(g_dir, dir);
  size_t i = 0;
  for (const char* name : {Game::SAVE_PATH, COLLECTION, Game::META_PATH}) {
    const std::string file = join_path(dir, name);
    copy_path(g_files[i++], file);
    copy_path(g_files[i++], temporary_file_for(file, ::getpid()));
  }
  struct sigaction action {};
  action.sa_handler = remove_private_dir_and_stop;
  sigemptyset(&action.sa_mask);
  // Comes last, because a signal may arrive at once and the handler needs the buffers filled.
  for (size_t s = 0; s < CAUGHT.size(); ++s) ::sigaction(CAUGHT[s], &action, &g_previous[s]);
}

void restore_handlers() {
  for (size_t s = 0; s < CAUGHT.size(); ++s) ::sigaction(CAUGHT[s], &g_previous[s], nullptr);
  g_worker_count = 0;
}

// The private directories of batches whose process is gone ("cupid-sim-<pid>-XXXXXX").
void remove_abandoned(const fs::path& root) {
  auto entries = list_directory(root.string());
  if (!entries) return;
  for (const DirEntry& entry : *entries) {
    if (!entry.is_directory || !entry.name.starts_with(DIR_PREFIX)) continue;
    const std::string rest = entry.name.substr(DIR_PREFIX.size());
    const size_t dash = rest.find('-');
    // At most nine digits may precede the dash, so std::stol below cannot overflow. "1234-AbCdEf"
    // passes with the dash at 4; a name without a dash or with anything but digits before it is
    // left alone.
    if (dash == 0 || dash == std::string::npos || dash > 9 ||
        rest.substr(0, dash).find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    // A live process may be another batch still playing in its directory.
    if (process_alive(std::stol(rest.substr(0, dash)))) continue;
    std::error_code ec;
    fs::remove_all(root / entry.name, ec);
  }
}

// Text that does not parse to an object counts as an empty collection, so a missing or damaged
// file reads as nothing unlocked.
Value collection_of(const std::string& text) {
  auto parsed = parse_value(text);
  return parsed && parsed->is_object() ? std::move(*parsed) : Value::object();
}

std::vector<std::string> endings_of(const Value& collection) {
  std::vector<std::string> out;
  for (const Value& id : list_of(collection, "unlocked_endings")) {
    if (id.is_string()) out.push_back(id.get<std::string>());
  }
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

PrivateDataDir::PrivateDataDir(std::string home) : home_(std::move(home)) {
  std::error_code ec;
  const fs::path root = fs::temp_directory_path(ec);
  if (ec) return;
  remove_abandoned(root);
  std::string pattern =
      (root / (std::string(DIR_PREFIX) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // Leaves room in the fixed buffers for the file names added after the directory. mkdtemp
  // replaces the X's in pattern itself, which is why path_ is taken from it afterwards.
  if (pattern.size() >= MAX_PATH_LEN - 64 || ::mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  install_handlers(path_);
  // Kept as the starting point that carry_back_unlocks and gather_unlocks compare with or build
  // on.
  collection_before_ = read_file(join_path(home_, COLLECTION)).value_or("");
  if (!collection_before_.empty()) replace_file_atomically(join_path(path_, COLLECTION), collection_before_);
}

PrivateDataDir::~PrivateDataDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // The handlers stay installed until the directory is gone, so a signal during the removal still
  // cleans up.
  fs::remove_all(path_, ec);
  restore_handlers();
}

// Merges three states: before, after and home's file as it is now. With a before, a and b after,
// and a and c now, home gets a, c, b. An ending known before but since gone from home is not put
// back, and other fields in home's file are kept.
bool PrivateDataDir::carry_back_unlocks() const {
  if (path_.empty()) return true;
  const Value before = collection_of(collection_before_);
  const Value after = collection_of(read_file(join_path(path_, COLLECTION)).value_or(""));
  const std::string home_file = join_path(home_, COLLECTION);
  Value now = collection_of(read_file(home_file).value_or(""));

  bool changed = false;
  if (bool_of(after, "true_ending_unlocked") && !bool_of(before, "true_ending_unlocked") &&
      !bool_of(now, "true_ending_unlocked")) {
    now["true_ending_unlocked"] = true;
    changed = true;
  }
  const std::vector<std::string> known = endings_of(before);
  std::vector<std::string> endings = endings_of(now);
  for (const std::string& id : endings_of(after)) {
    if (contains(known, id) || contains(endings, id)) continue;
    endings.push_back(id);
    changed = true;
  }
  if (!changed) return true;
  if (!now.contains("true_ending_unlocked")) now["true_ending_unlocked"] = false;
  now["unlocked_endings"] = endings;
  return replace_file_atomically(home_file, dump_value(now, 2));
}

std::string PrivateDataDir::make_worker_dir(int worker) const {
  if (path_.empty() || worker < 0 || worker >= MAX_WORKERS) return "";
  const std::string dir = join_path(path_, worker_dir_name(worker));
  if (!make_directories(dir)) return "";
  const std::optional<std::string> collection = read_file(join_path(path_, COLLECTION));
  // Having no collection to copy is not a failure: the worker then starts without one.
  if (collection && !replace_file_atomically(join_path(dir, COLLECTION), *collection)) return "";
  return dir;
}

std::string PrivateDataDir::worker_results_file(int worker) const {
  return join_path(join_path(path_, worker_dir_name(worker)), WORKER_RESULTS);
}

void PrivateDataDir::watch_worker(int worker, long pid) const {
  if (path_.empty() || worker < 0 || worker >= MAX_WORKERS) return;
  // The slot is filled before the count covers it, since the handler walks the slots below the
  // count.
  g_workers[worker] = static_cast<pid_t>(pid);
  if (worker >= g_worker_count) g_worker_count = worker + 1;
}

// Starts from the collection as it was at the beginning, not from the file now in the directory,
// so a repeated call with the same runs gives the same result. With a before and runs reaching b,
// none, a and c, the list becomes a, b, c; runs must be in plan order for that.
bool PrivateDataDir::gather_unlocks(const std::vector<RunRecord>& runs) const {
  if (path_.empty()) return true;
  Value collection = collection_of(collection_before_);
  std::vector<std::string> endings;
  for (const std::string& id : endings_of(collection)) {
    if (!contains(endings, id)) endings.push_back(id);
  }
  bool unlocked = bool_of(collection, "true_ending_unlocked");
  for (const RunRecord& run : runs) {
    if (!run.ending.empty() && !contains(endings, run.ending)) endings.push_back(run.ending);
    unlocked = unlocked || run.ending == "cupid_ending" || run.ending == "demon_ending";
  }
  collection["true_ending_unlocked"] = unlocked;
  collection["unlocked_endings"] = endings;
  return replace_file_atomically(join_path(path_, COLLECTION), dump_value(collection, 2));
}

}  // namespace cupid::sim
