/*
 * Switches the process's C and C++ locales to a German one and puts the earlier pair back at the
 * end of the scope. The constructor saves both, probes for a usable locale, runs localedef only if
 * that probe fails, and then probes again with LOCPATH pointing at the result. If no locale can be
 * found or built, the reason is kept as the error text and the switch is not attempted.
 */
#include "tests/support/comma_locale.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace engine::testing {
namespace {

constexpr const char* kName = "de_DE.UTF-8";

bool Usable() {
  try {
    const std::locale probe(kName);
    return std::use_facet<std::numpunct<char>>(probe).decimal_point() == ',';
  } catch (const std::runtime_error&) {
    return false;
  }
}

// Compiles the locale once per process into a temporary folder and points LOCPATH at it.
std::string BuildWithLocaledef() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("redlight-locale-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string target = (dir / kName).string();
  const pid_t child = ::fork();
  // The child silences only its own output. If exec fails it leaves with 127, which the parent's
  // status check reports as a failure.
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execlp("localedef", "localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return "localedef could not be started";
  // localedef exits 1 for warnings while still writing the locale; the probe below decides.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
    return "localedef -i de_DE -f UTF-8 failed (install Debian's locales package)";
  ::setenv("LOCPATH", dir.c_str(), 1);
  return {};
}

}  // namespace

ScopedCommaLocale::ScopedCommaLocale() : _previousGlobal(std::locale()) {
  const char* c = std::setlocale(LC_ALL, nullptr);
  _previousC = c ? c : "C";
  if (!Usable()) {
    _error = BuildWithLocaledef();
    if (_error.empty() && !Usable()) _error = std::string("no usable ") + kName + " locale after localedef";
  }
  if (!_error.empty()) return;
  std::locale::global(std::locale(kName));
  _active = std::setlocale(LC_ALL, kName) != nullptr;
  if (!_active) _error = std::string("setlocale refused ") + kName;
}

ScopedCommaLocale::~ScopedCommaLocale() {
  // The C++ locale goes first, because setting a named global locale also changes the C one;
  // setlocale then has the last word.
  std::locale::global(_previousGlobal);
  std::setlocale(LC_ALL, _previousC.c_str());
}

}  // namespace engine::testing
