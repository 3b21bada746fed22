#pragma once
// A program started with posix_spawn: no shell, the arguments passed as they are, optionally its
// standard input fed through a pipe or its standard output read back. Its exit status is checked
// by Wait.
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ChildProcess {
 public:
  enum class Stdin { Inherit, Pipe };

  // The program's path when it is an executable file in one of PATH's folders (or the name
  // holds a slash and names one), else nothing.
  static std::optional<std::string> FindExecutable(const std::string& name);
  // Runs argv (argv[0] a path) to its end with no input and returns its exit code (-1 when it
  // could not start or did not exit normally), with its standard output in output when given.
  static int Run(const std::vector<std::string>& argv, std::string* output = nullptr);

  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv; false (with error set) when it cannot start.
  bool Start(const std::vector<std::string>& argv, Stdin in, std::string& error);
  // Writes all of data to its standard input; false once it has closed its end.
  bool Write(const void* data, size_t size);
  // Closes its standard input and waits for it; its exit code, or -1 when it was killed by a
  // signal or never started.
  int Wait();
  bool running() const { return _pid > 0; }

 private:
  pid_t _pid = -1;
  int _stdin = -1;
};

}  // namespace app
