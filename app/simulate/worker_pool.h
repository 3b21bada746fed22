#pragma once
// Runs numbered jobs in worker processes: children forked from this process (so each has its
// own world and its own process-wide state), each taking job numbers on a pipe and answering
// each with one line on another, in order. The parent keeps every worker busy, hands a worker's
// unstarted jobs to the others when it dies, and reports the job it died in.
// Fork before anything starts threads: the children copy this process as it is.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class WorkerPool {
 public:
  // Runs in a worker: the answer to job n, one line without a newline.
  using Work = std::function<std::string(size_t job)>;

  struct Callbacks {
    std::function<void(size_t job, std::string_view answer)> answered;
    // The worker died while running the job (a crash, a signal, an exit).
    std::function<void(size_t job, std::string reason)> lost;
    // About ten times a second, and after each answer: progress; return false to stop early.
    std::function<bool()> tick;
  };

  WorkerPool(int workers, Work work);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs jobs 0 … count-1 and returns when each has been answered or lost, or tick asked to
  // stop (the workers are then ended). False, with the reason, when no worker can be started.
  bool Run(size_t count, const Callbacks& callbacks, std::string& error);

 private:
  struct Worker {
    pid_t pid = -1;
    int jobs = -1;                // the parent's end of the worker's job pipe
    int answers = -1;             // the parent's end of its answer pipe
    std::vector<size_t> running;  // jobs handed to it, oldest first
    std::string pending;          // answer bytes not yet ending in a newline
  };
  bool Spawn(Worker& worker, std::string& error);
  void ServeInChild(int jobs, int answers);
  bool Hand(Worker& worker, size_t job);
  // Reaps the worker; its unanswered jobs go back to the queue but the first, which is lost.
  void Bury(Worker& worker, const Callbacks& callbacks);
  void EndAll();

  int _size;
  Work _work;
  std::vector<Worker> _workers;
  std::vector<size_t> _queue;  // jobs waiting, next at the back
};

}  // namespace app
