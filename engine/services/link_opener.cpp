#include "engine/services/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world_local.h"

extern char** environ;

namespace engine {
namespace {

std::unique_ptr<LinkOpener>& Installed() {
  static WorldLocal<ServiceSlot<LinkOpener, SystemLinkOpener>> slot;
  return slot.Get().service;
}

bool IsUrlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // RFC 3986 characters less those that mean something to the shell scripts behind some system
  // openers ($ ' ; & ( ) ! * and, outside RFC 3986 already, | and `); a link that needs them
  // can percent-encode them.
  return std::strchr("-._~:/?#[]@+,=%", c) != nullptr && c != '\0';
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
  if (url.empty() || url.size() > kMaxLength || url.front() == '-') return false;
  for (char c : url)
    if (!IsUrlCharacter(c)) return false;
  // A host or an address that starts with '-' would read as an option to the opener.
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!StartsWithNoCase(url, scheme)) continue;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.front() != '-';
  }
  return StartsWithNoCase(url, "mailto:") && url.size() > 7 && url[7] != '-';
}

bool LinkOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    // Not the link itself: it is outside input and may be huge.
    Log::Warning(
        "LinkOpener::Open(): refused a link that is not a plain http, https or mailto URL of at "
        "most {} characters ({} characters, starting '{}')",
        kMaxLength, url.size(), ShortName(url.substr(0, 16)));
    return false;
  }
  const std::string link(url);
  if (!Launch(link)) {
    Log::Error("LinkOpener::Open(): the system opener could not be started for {}", ShortName(link));
    return false;
  }
  return true;
}

LinkOpener& LinkOpener::Current() { return *Installed(); }
void LinkOpener::Install(std::unique_ptr<LinkOpener> opener) {
  Installed() = opener ? std::move(opener) : std::make_unique<SystemLinkOpener>();
}
void LinkOpener::Reset() { Installed() = std::make_unique<SystemLinkOpener>(); }

bool SystemLinkOpener::Launch(const std::string& url) {
  std::string program = _program;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // The opener returns at once on most desktops; reap it off the main thread all the same.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace engine
