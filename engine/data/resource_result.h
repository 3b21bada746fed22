#pragma once
// The outcome of loading a resource: the value, or an error text that names the file.
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class ResourceResult {
 public:
  static ResourceResult Ok(T value) {
    ResourceResult r;
    r._value.emplace(std::move(value));
    return r;
  }
  // NOLINTNEXTLINE(performance-unnecessary-value-param): moved from; the check misses it in templates.
  static ResourceResult Fail(std::string error) {
    ResourceResult r;
    r._error = std::move(error);
    return r;
  }

  bool ok() const { return _value.has_value(); }
  explicit operator bool() const { return ok(); }
  // The loaded value; only valid when ok().
  T& value() { return *_value; }
  const T& value() const { return *_value; }
  // Why the load failed; empty when ok().
  const std::string& error() const { return _error; }

 private:
  ResourceResult() = default;
  std::optional<T> _value;
  std::string _error;
};

}  // namespace engine
