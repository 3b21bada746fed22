#pragma once
// A locale whose decimal separator is a comma, made the process's C and C++ locale for the
// scope's lifetime, so text written or parsed "whatever the locale" is tested under one.
// Machines without a compiled German locale get one built by localedef (Debian's `locales`)
// into a temporary folder named by LOCPATH.
#include <clocale>
#include <locale>
#include <string>

namespace engine::testing {

class ScopedCommaLocale {
 public:
  ScopedCommaLocale();
  ~ScopedCommaLocale();
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

  // False when no comma locale could be installed; error() says why.
  bool active() const { return _active; }
  const std::string& error() const { return _error; }

 private:
  std::locale _previousGlobal;
  std::string _previousC;
  bool _active = false;
  std::string _error;
};

}  // namespace engine::testing
