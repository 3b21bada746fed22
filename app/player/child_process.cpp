/*
 * Starts programs with posix_spawn and reports their exit codes. Run does everything in one call:
 * spawn, read the output to its end, then wait. An object instead goes through Start, any number
 * of Writes and Wait, holding the process id and the write end of the pipe in between, with -1
 * marking either as absent.
 */
#include "app/player/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace app {
namespace {

bool IsExecutable(const std::string& path) {
  // The regular-file test matters because a folder can pass the X_OK check as well.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The pointers borrow the strings' own storage, so argv must outlive the result and stay
// unchanged. The closing null is how posix_spawn finds the end of the list.
std::vector<char*> Pointers(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

// A program that exits with 3 gives 3; one ended by a signal gives -1.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

std::optional<std::string> ChildProcess::FindExecutable(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) return IsExecutable(name) ? std::optional(name) : std::nullopt;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    // For "/a::/b" the folders are "/a", then an empty one read as ".", then "/b", where the
    // missing colon is clamped to the length 6. The next start, 7, ends the loop.
    const size_t colon = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, colon - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (IsExecutable(candidate)) return candidate;
    start = colon + 1;
  }
  return std::nullopt;
}

int ChildProcess::Run(const std::vector<std::string>& argv, std::string* output) {
  if (argv.empty()) return -1;
  int out[2] = {-1, -1};
  if (output && ::pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Duplicating onto standard output drops the close-on-exec flag, so the child keeps that copy
  // while both original pipe ends close.
  if (output) posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = -1;
  auto args = Pointers(argv);
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before reading, or the read would never see the end of the
  // output.
  if (output) ::close(out[1]);
  if (spawned != 0) {
    if (output) ::close(out[0]);
    return -1;
  }
  // Reading comes before waiting: a child blocked on a full pipe would never exit.
  if (output) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      output->append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ExitCode(status);
}

ChildProcess::~ChildProcess() {
  // Blocks until the program ends, so that no zombie process is left behind.
  if (_pid > 0) Wait();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, Stdin in, std::string& error) {
  if (argv.empty()) {
    error = "no program";
    return false;
  }
  int pipe[2] = {-1, -1};
  // Close-on-exec: the child keeps only the read end, as its standard input.
  if (in == Stdin::Pipe && ::pipe2(pipe, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in == Stdin::Pipe) posix_spawn_file_actions_adddup2(&actions, pipe[0], STDIN_FILENO);
  auto args = Pointers(argv);
  const int spawned = posix_spawn(&_pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (in == Stdin::Pipe) ::close(pipe[0]);
  if (spawned != 0) {
    // posix_spawn returns its error number instead of setting errno.
    error = std::strerror(spawned);
    if (in == Stdin::Pipe) ::close(pipe[1]);
    _pid = -1;
    return false;
  }
  _stdin = in == Stdin::Pipe ? pipe[1] : -1;
  return true;
}

bool ChildProcess::Write(const void* data, size_t size) {
  if (_stdin < 0) return false;
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // A pipe may take only part of the data: if 65536 of 100000 bytes go through, the loop comes
    // back with the remaining 34464.
    const ssize_t n = ::write(_stdin, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // EPIPE: the program has gone (SIGPIPE is ignored by the caller)
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int ChildProcess::Wait() {
  // Closing the pipe first gives the program its end of input; one that reads until then would
  // otherwise never finish, and neither would the wait.
  if (_stdin >= 0) {
    ::close(_stdin);
    _stdin = -1;
  }
  // Clearing _pid below makes a second call, or the destructor after Wait, end here.
  if (_pid <= 0) return -1;
  int status = 0;
  while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
  }
  _pid = -1;
  return ExitCode(status);
}

}  // namespace app
