/*
 * Plays planned runs in forked workers and returns the results in the order planned.
 * play_in_workers deals the runs out in turn and makes a directory per worker; a single share is
 * played in the calling process. Otherwise each child writes its encoded results to a file and
 * exits, and the parent waits for them all before decoding. Directories and process ids are
 * reported to home along the way, for its cleanup. Any failure sets the error and leaves the
 * results empty.
 */
#include "dev/ending_sim/worker_pool.h"

#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "dev/ending_sim/run_result_codec.h"
#include "platform/files.h"

namespace cupid::sim {

namespace {

constexpr int CAUGHT[] = {SIGINT, SIGTERM, SIGHUP};

// Held back while a worker starts, so the parent's cleanup always knows every worker.
sigset_t caught_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : CAUGHT) sigaddset(&set, sig);
  return set;
}

// A worker must not run the parent's cleanup, and must not outlive it.
void become_worker(pid_t parent, const sigset_t& held) {
  // The child inherits the parent's handlers, so they are reset before the signals are let
  // through; one already pending then simply ends the worker.
  for (int sig : CAUGHT) ::signal(sig, SIG_DFL);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
  // If the parent died before the prctl call, no death signal will come; a changed parent id
  // reveals that.
  if (::getppid() != parent) ::_exit(1);
}

[[noreturn]] void work(const std::string& dir, const std::vector<PlannedRun>& share, const std::string& results_file,
                       const SharePlayer& play) {
  int status = 1;
  // An exception must not escape, or the child would unwind into its copy of the parent's code.
  try {
    status = replace_file_atomically(results_file, encode_results(play(dir, share))) ? 0 : 1;
  } catch (...) {
    status = 1;
  }
  // No destructors: the parent's private directory is the parent's to remove.
  ::_exit(status);
}

std::string worker_name(int worker, int jobs) {
  return "worker " + std::to_string(worker + 1) + " of " + std::to_string(jobs);
}

std::string how_it_ended(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return "was killed by signal " + std::to_string(sig) + " (" + ::strsignal(sig) + ")";
  }
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

int wait_for(pid_t pid) {
  int status = 0;
  // A signal handler can interrupt the wait, which is then simply repeated.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// Waits until one of pids ends; returns its position and status and marks it done (-1).
// Only the workers are waited for: whoever embeds the pool may have children of its own.
std::pair<int, int> wait_for_any(std::vector<pid_t>& pids) {
  for (;;) {
    for (size_t k = 0; k < pids.size(); ++k) {
      if (pids[k] <= 0) continue;
      int status = 0;
      const pid_t done = ::waitpid(pids[k], &status, WNOHANG);
      // A running child gives 0 and is passed over. A lasting wait error counts as an end with
      // status -1, so the loop cannot spin on it forever.
      if (done == pids[k] || (done < 0 && errno != EINTR)) {
        pids[k] = -1;
        return {static_cast<int>(k), done < 0 ? -1 : status};
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

int worker_count(int jobs) {
  if (jobs > 0) return jobs;
  // hardware_concurrency may answer 0 when it does not know.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

PoolOutcome play_in_workers(const std::vector<PlannedRun>& runs, int jobs, const PrivateDataDir& home,
                            const SharePlayer& play) {
  // No more workers than runs, but at least one: 8 jobs for 3 runs become 3.
  jobs = std::clamp(jobs, 1, std::min(PrivateDataDir::MAX_WORKERS, std::max(1, static_cast<int>(runs.size()))));
  std::vector<std::vector<PlannedRun>> shares(jobs);
  // With 5 runs and 2 jobs, worker 0 gets runs 0, 2, 4 and worker 1 gets 1, 3.
  for (size_t i = 0; i < runs.size(); ++i) shares[i % jobs].push_back(runs[i]);

  PoolOutcome outcome;
  std::vector<std::string> dirs;
  for (int k = 0; k < jobs; ++k) {
    dirs.push_back(home.make_worker_dir(k));
    home.watch_worker(k, 0);  // no process yet, but a directory to remove
    if (dirs.back().empty()) {
      outcome.error = "cannot make a directory for " + worker_name(k, jobs);
      return outcome;
    }
  }

  std::vector<std::vector<RunResult>> played(jobs);
  if (jobs == 1) {
    home.watch_worker(0, ::getpid());
    played[0] = play(dirs[0], shares[0]);
  } else {
    const pid_t parent = ::getpid();
    std::vector<pid_t> pids;
    const sigset_t held = caught_signals();
    for (int k = 0; k < jobs; ++k) {
      sigset_t before;
      ::sigprocmask(SIG_BLOCK, &held, &before);
      const pid_t pid = ::fork();
      if (pid == 0) {
        become_worker(parent, held);
        work(dirs[k], shares[k], home.worker_results_file(k), play);
      }
      // Recorded while the signals are still blocked, so cleanup cannot start between the fork and
      // this note.
      if (pid > 0) home.watch_worker(k, pid);
      ::sigprocmask(SIG_SETMASK, &before, nullptr);
      if (pid < 0) {
        outcome.error = "cannot start " + worker_name(k, jobs) + ": " + ::strerror(errno);
        // All are killed before any is waited for, so none plays on while another is being reaped.
        for (pid_t started : pids) ::kill(started, SIGKILL);
        for (pid_t started : pids) wait_for(started);
        return outcome;
      }
      pids.push_back(pid);
    }
    // Whichever worker fails first stops the others: the batch is lost anyway.
    std::vector<int> statuses(jobs, 0);
    for (int left = jobs; left > 0;) {
      const auto [k, status] = wait_for_any(pids);
      --left;
      statuses[k] = status;
      // Only the first failure is reported, since workers killed because of it also end with a
      // nonzero status. The loop still runs until every worker has been reaped.
      if (status != 0 && outcome.error.empty()) {
        outcome.error = worker_name(k, jobs) + " " + how_it_ended(status);
        for (int other = 0; other < jobs; ++other) {
          if (pids[other] > 0) ::kill(pids[other], SIGKILL);
        }
      }
    }
    for (int k = 0; k < jobs && outcome.error.empty(); ++k) {
      auto decoded = decode_results(read_file(home.worker_results_file(k)).value_or(""));
      // A clean exit is not enough: a short record would make the indexing below run past its end.
      if (!decoded || decoded->size() != shares[k].size()) {
        outcome.error = worker_name(k, jobs) + " left no complete record of its runs";
      } else {
        played[k] = std::move(*decoded);
      }
    }
    if (!outcome.error.empty()) return outcome;
  }

  // Reverses the dealing: with 2 jobs, run 3 is worker 1's entry 1.
  for (size_t i = 0; i < runs.size(); ++i) outcome.results.push_back(std::move(played[i % jobs][i / jobs]));
  return outcome;
}

}  // namespace cupid::sim
