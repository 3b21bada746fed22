/*
 * Spreads numbered jobs over forked processes and gathers their answers in one poll loop. Run
 * queues the job numbers, spawns the workers and gives each a few jobs ahead; each answer line
 * that comes back is matched to the oldest job that worker still holds, so the order on both pipes
 * is what ties answers to jobs. A worker whose answer pipe ends goes to Bury, which reports one
 * job and requeues the rest, and a new process may take its slot. The queue and the worker list
 * are shared by these steps and belong to the parent; a child uses only its two pipe ends and the
 * work function.
 */
#include "app/simulate/worker_pool.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace app {
namespace {

// Jobs handed to a worker ahead of its answers, so it never waits for the parent.
constexpr size_t kInFlight = 2;
// Timeout of each poll, so tick is called even while no worker answers.
constexpr int kTickMilliseconds = 100;

// A pipe may take only part of the data, so this goes on with the rest. After false, some bytes
// may already have been sent.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string ExitReason(int status) {
  if (WIFSIGNALED(status))
    return fmt::format("the worker was killed by signal {} ({})", WTERMSIG(status),
                       strsignal(WTERMSIG(status)));
  if (WIFEXITED(status)) return fmt::format("the worker exited with code {}", WEXITSTATUS(status));
  return "the worker ended";
}

// Setting -1 makes a second call do nothing; otherwise it could close an unrelated descriptor that
// got the same number.
void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

WorkerPool::WorkerPool(int workers, Work work) : _size(std::max(workers, 1)), _work(std::move(work)) {}

WorkerPool::~WorkerPool() { EndAll(); }

// Fills in the worker only on success; on failure the slot stays as it was and error says why.
bool WorkerPool::Spawn(Worker& worker, std::string& error) {
  int jobs[2], answers[2];
  if (::pipe2(jobs, O_CLOEXEC) != 0) {
    error = fmt::format("cannot make a pipe for a worker: {}", std::strerror(errno));
    return false;
  }
  if (::pipe2(answers, O_CLOEXEC) != 0) {
    error = fmt::format("cannot make a pipe for a worker: {}", std::strerror(errno));
    ::close(jobs[0]);
    ::close(jobs[1]);
    return false;
  }
  // Buffered output would be written twice, once by each process.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    error = fmt::format("cannot start a worker process: {}", std::strerror(errno));
    for (int fd : {jobs[0], jobs[1], answers[0], answers[1]}) ::close(fd);
    return false;
  }
  if (pid == 0) {
    // O_CLOEXEC acts on exec, not on fork, so the child holds copies of the parent's ends for the
    // other workers. If it kept another worker's job pipe open, that worker would not see the end
    // of its jobs and waiting for it could hang.
    for (Worker& other : _workers) {
      Close(other.jobs);
      Close(other.answers);
    }
    ::close(jobs[1]);
    ::close(answers[0]);
    ServeInChild(jobs[0], answers[1]);
  }
  ::close(jobs[0]);
  ::close(answers[1]);
  // Drops what the slot's former process left, so half a line from it is not joined to the first
  // answer of the new one.
  worker = Worker{};
  worker.pid = pid;
  worker.jobs = jobs[1];
  worker.answers = answers[0];
  return true;
}

// A read can bring part of a number or several lines, so bytes gather in the buffer. If "3\n4\n"
// arrives at once, job 3 is answered first and job 4 is then found in the buffer without another
// read.
void WorkerPool::ServeInChild(int jobs, int answers) {
  std::string buffer;
  char chunk[256];
  while (true) {
    size_t end;
    while ((end = buffer.find('\n')) == std::string::npos) {
      const ssize_t n = ::read(jobs, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      // No more jobs (or no parent): the worker is done. No exit handlers of the parent's copy run.
      if (n <= 0) ::_exit(n == 0 ? 0 : 1);
      buffer.append(chunk, static_cast<size_t>(n));
    }
    size_t job = 0;
    std::from_chars(buffer.data(), buffer.data() + end, job);
    buffer.erase(0, end + 1);
    std::string answer = _work(job);
    // A newline inside an answer would look like two answers to the parent and shift all later
    // ones to the wrong jobs.
    std::replace(answer.begin(), answer.end(), '\n', ' ');
    answer += '\n';
    if (!WriteAll(answers, answer)) ::_exit(1);
  }
}

// The job counts as running only once it is fully written; on false the caller must keep it
// queued.
bool WorkerPool::Hand(Worker& worker, size_t job) {
  if (worker.jobs < 0 || !WriteAll(worker.jobs, fmt::format("{}\n", job))) return false;
  worker.running.push_back(job);
  return true;
}

void WorkerPool::Bury(Worker& worker, const Callbacks& callbacks) {
  Close(worker.jobs);
  Close(worker.answers);
  int status = 0;
  if (worker.pid > 0) {
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  worker.pid = -1;
  if (!worker.running.empty()) {
    // Answers come in order, so the oldest unanswered job is the one reported. With {4, 5}
    // running, 4 is lost and 5 goes to the back of the queue, where it is taken next.
    const size_t died = worker.running.front();
    // The jobs it had not begun run elsewhere, next.
    for (size_t i = worker.running.size(); i-- > 1;) _queue.push_back(worker.running[i]);
    worker.running.clear();
    if (callbacks.lost) callbacks.lost(died, ExitReason(status));
  }
}

void WorkerPool::EndAll() {
  for (Worker& worker : _workers) {
    if (worker.pid <= 0) continue;
    Close(worker.jobs);  // an idle worker ends at the end of its jobs
    Close(worker.answers);
    // Work still under way is cut off here, as after an early stop; waiting for it could take as
    // long as the job itself.
    if (!worker.running.empty()) ::kill(worker.pid, SIGKILL);
    while (::waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    worker.pid = -1;
    worker.running.clear();
  }
  _workers.clear();
}

bool WorkerPool::Run(size_t count, const Callbacks& callbacks, std::string& error) {
  // A worker that died must not take the parent with it when it is handed a job.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  struct Restore {
    struct sigaction& previous;
    ~Restore() { ::sigaction(SIGPIPE, &previous, nullptr); }
  } restore{previous};

  _queue.clear();
  // Pushed from high to low because jobs are taken from the back: a count of 3 gives {2, 1, 0},
  // and job 0 goes first.
  for (size_t job = count; job-- > 0;) _queue.push_back(job);
  // Never more workers than jobs. The vector keeps this size until EndAll, so the pointers in
  // polled stay valid.
  _workers.assign(std::min(static_cast<size_t>(_size), count), Worker{});
  size_t started = 0;
  for (Worker& worker : _workers) started += Spawn(worker, error) ? 1 : 0;
  if (started == 0 && count > 0) {
    EndAll();
    return false;
  }
  const auto refill = [&](Worker& worker) {
    while (worker.pid > 0 && worker.running.size() < kInFlight && !_queue.empty()) {
      if (!Hand(worker, _queue.back())) break;  // it died; its end of the answers tells
      _queue.pop_back();
    }
  };
  for (Worker& worker : _workers) refill(worker);

  std::vector<pollfd> fds;
  std::vector<Worker*> polled;
  char chunk[4096];
  while (true) {
    bool busy = !_queue.empty();
    for (const Worker& worker : _workers) busy = busy || !worker.running.empty();
    if (!busy) break;
    fds.clear();
    polled.clear();
    for (Worker& worker : _workers) {
      if (worker.pid <= 0) continue;
      fds.push_back({worker.answers, POLLIN, 0});
      polled.push_back(&worker);
    }
    if (fds.empty()) {
      // Every worker died: start new ones for what is left.
      std::string reason;
      size_t again = 0;
      for (Worker& worker : _workers) again += Spawn(worker, reason) ? 1 : 0;
      if (again == 0) {
        error = reason;
        EndAll();
        return false;
      }
      for (Worker& worker : _workers) refill(worker);
      continue;
    }
    // A timeout or an interrupted wait skips the reading loop below and goes on to tick.
    const int ready = ::poll(fds.data(), fds.size(), kTickMilliseconds);
    if (ready < 0 && errno != EINTR) {
      error = fmt::format("cannot wait for the workers: {}", std::strerror(errno));
      EndAll();
      return false;
    }
    for (size_t i = 0; ready > 0 && i < fds.size(); ++i) {
      // A hang-up is read like data: answers sent before the worker died come out first, and read
      // returns 0 only when the pipe is empty.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& worker = *polled[i];
      const ssize_t n = ::read(worker.answers, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        Bury(worker, callbacks);
        std::string reason;
        if (!_queue.empty() && Spawn(worker, reason)) refill(worker);
        continue;
      }
      worker.pending.append(chunk, static_cast<size_t>(n));
      size_t end;
      // One read may hold several answers or a piece of one: "ok\nfi" completes "ok" and leaves
      // "fi" pending.
      while ((end = worker.pending.find('\n')) != std::string::npos) {
        const std::string line = worker.pending.substr(0, end);
        worker.pending.erase(0, end + 1);
        if (worker.running.empty()) continue;  // nothing asked; never happens with our workers
        const size_t job = worker.running.front();
        worker.running.erase(worker.running.begin());
        if (callbacks.answered) callbacks.answered(job, line);
      }
      refill(worker);
    }
    if (callbacks.tick && !callbacks.tick()) break;
  }
  EndAll();
  return true;
}

}  // namespace app
