// Force-included by scripts/tidy only. clang-tidy 14 parses with libstdc++, whose
// <source_location> needs __builtin_source_location (clang 15 on) and is empty without it, so
// every source using std::source_location failed to parse. This stand-in is built from the
// builtins clang 14 has; the compilers that build the project never see it. `current` is
// constexpr, not consteval: clang 14 refuses a consteval default argument inside a template.
#pragma once

#if defined(__clang__) && !__has_builtin(__builtin_source_location)
namespace std {
struct source_location {
  static constexpr source_location current(const char* file = __builtin_FILE(),
                                           const char* function = __builtin_FUNCTION(),
                                           unsigned line = __builtin_LINE(),
                                           unsigned column = __builtin_COLUMN()) noexcept {
    source_location at;
    at._file = file;
    at._function = function;
    at._line = line;
    at._column = column;
    return at;
  }
  constexpr source_location() noexcept = default;
  constexpr const char* file_name() const noexcept { return _file; }
  constexpr const char* function_name() const noexcept { return _function; }
  constexpr unsigned line() const noexcept { return _line; }
  constexpr unsigned column() const noexcept { return _column; }

 private:
  const char* _file = "";
  const char* _function = "";
  unsigned _line = 0;
  unsigned _column = 0;
};
}  // namespace std
#endif
