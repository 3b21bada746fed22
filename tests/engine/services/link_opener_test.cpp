/*
 * Checks which links may be handed to the operating system and how they get there. A link passes a
 * strict filter first, and only an accepted one reaches the opener; most tests use a fake opener
 * that records what it was given. The last test runs a real script through SystemLinkOpener to
 * prove that the link arrives as a single argument.
 */
#include "engine/services/link_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/world_test.h"

namespace engine {
namespace {

class LinkOpenerTest : public testing::WorldTest {};

TEST_F(LinkOpenerTest, OnlyWebAndMailLinksReachTheSystemOpener) {
  // Schemes match in any case, and a link needs something after the scheme. Characters with a
  // meaning to a shell are refused even where a URL may contain them, so "?a=1&b=2" fails while
  // the escaped "?a=1%26b=2" passes. A host or mail address that starts with a dash is refused
  // because it could be read as an option; a dash further in, as in a-b.example.com, is fine.
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/terms?lang=en#top", true},
      {"mailto:support@example.com", true},
      {"https://example.com/a%20b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"mailto:", false},
      {"", false},
      {"-https://example.com", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/;rm -rf ~", false},
      {"https://example.com/$(reboot)", false},
      {"https://example.com/`id`", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/\nX-Header: 1", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/|cat", false},
      {"https://example.com/it's", false},
      {"https://example.com/wiki/Tag_(game)", false},
      {"https://example.com/?a=1&b=2", false},
      {"https://example.com/;id", false},
      {"https://example.com/!1", false},
      {"https://example.com/*", false},
      {"http://--help", false},
      {"https://-x.example.com/", false},
      {"mailto:--help", false},
      {"https://example.com/wiki/Tag_%28game%29?a=1%26b=2", true},
      {"https://a-b.example.com/x-y", true},
  };
  FakeLinkOpener& opener = harness.linkOpener();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Emptying the record for each case lets the size below be exactly 1 or 0.
    opener.opened.clear();
    EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed);
    // Open must agree with IsAllowed, so a caller that skips the check still cannot get a refused
    // link through.
    EXPECT_EQ(LinkOpener::Current().Open(c.url), c.allowed);
    EXPECT_EQ(opener.opened.size(), c.allowed ? 1u : 0u);
  }
  EXPECT_TRUE(log().ContainsSubstring("LinkOpener::Open(): refused"));
}

// The length is capped, and a refused link is never logged whole.
TEST_F(LinkOpenerTest, LongLinksAreRefusedAndNeverLoggedWhole) {
  const std::string base = "https://example.com/";
  // The base is 20 characters, and padding brings the total to exactly kMaxLength, the longest
  // length accepted; one more character tips it over.
  const std::string longest = base + std::string(LinkOpener::kMaxLength - base.size(), 'a');
  EXPECT_TRUE(LinkOpener::IsAllowed(longest));
  EXPECT_FALSE(LinkOpener::Current().Open(longest + "a"));
  // The length is 22 + 5000 + 1 = 5023, the number expected in the log, where only the first 16
  // characters of the link are quoted.
  const std::string secret = "https://example.com/$(" + std::string(5000, 's') + ")";
  EXPECT_FALSE(LinkOpener::Current().Open(secret));
  // Each refused Open logs one entry, and the IsAllowed call above logs none.
  ASSERT_EQ(log().entries.size(), 2u);
  for (const auto& entry : log().entries) EXPECT_LT(entry.text.size(), 200u) << entry.text;
  EXPECT_TRUE(log().ContainsSubstring("(5023 characters, starting 'https://example.')"));
}

TEST_F(LinkOpenerTest, AnOpenerThatCannotStartReportsFailure) {
  // The link is a valid one, so the failure can only come from the launch.
  harness.linkOpener().failLaunch = true;
  EXPECT_FALSE(LinkOpener::Current().Open("https://example.com"));
  EXPECT_EQ(log().Count(LogType::Error), 1u);
}

TEST_F(LinkOpenerTest, TheSystemOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("link_opener_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "args", script = dir / "opener";
  {
    // The inner block closes the stream, so the script is complete before it is made executable
    // and run.
    std::ofstream s(script);
    // The script records its argument count and first argument, then renames the file into place.
    // A rename within one folder is atomic, so the wait below cannot see a half-written result.
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (dir / "args.tmp").string() << "'\nmv '"
      << (dir / "args.tmp").string() << "' '" << out.string() << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  const std::string link = "https://example.com/q?a=1%26b=2%3Bc=%283%29#x+y";
  SystemLinkOpener opener(script.string());
  ASSERT_TRUE(opener.Open(link));
  // The script may still be running when Open returns, so the test polls for up to 500 * 10 ms = 5
  // s.
  for (int i = 0; i < 500 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  // A link split at some character would give a count above 1, and an expanded one would differ in
  // its text.
  EXPECT_EQ(got.str(), "1\n" + link + "\n") << "one argument, passed through untouched";
  // A program that does not exist has to be reported as a failure to the caller.
  EXPECT_FALSE(SystemLinkOpener((dir / "missing").string()).Open(link));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
