#pragma once
// Opens a link with the system's opener. Only http, https and mailto links pass; anything else
// (file:, javascript:, a string with spaces, control or unsafe characters, a leading '-') is
// refused and logged, so a link read from settings or a remote source cannot run anything.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;

  // Checks the link and hands it to the system; false (logged) when refused or not started.
  bool Open(std::string_view url);
  // True for an absolute http(s) link with a host, or a mailto link with an address, neither
  // starting with '-', at most kMaxLength long, made only of URL characters (RFC 3986 unreserved,
  // reserved and '%', less the shell's $ ' ; & ( ) ! *: percent-encode them).
  static bool IsAllowed(std::string_view url);
  static constexpr size_t kMaxLength = 2048;

  // The installed opener (the system one unless one was installed).
  static LinkOpener& Current();
  static void Install(std::unique_ptr<LinkOpener> opener);
  static void Reset();

 protected:
  // Starts the system opener for a link that passed IsAllowed; false when it could not start.
  virtual bool Launch(const std::string& url) = 0;
};

// Starts the system opener (xdg-open, found on PATH) with the link as its one argument, without a
// shell, and reaps it off the main thread.
class SystemLinkOpener : public LinkOpener {
 public:
  explicit SystemLinkOpener(std::string program = "xdg-open") : _program(std::move(program)) {}

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string _program;
};

// Records the links that passed the check.
class FakeLinkOpener : public LinkOpener {
 public:
  std::vector<std::string> opened;
  bool failLaunch = false;  // report the system opener as failing to start

 protected:
  bool Launch(const std::string& url) override {
    if (failLaunch) return false;
    opened.push_back(url);
    return true;
  }
};

}  // namespace engine
