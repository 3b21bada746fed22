// A writer process killed at random moments must leave a store that opens cleanly and holds
// exactly the values of one of its commits: the last one it reported, or the one in flight.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/preference_store.h"
#include "tests/engine/data/test_files.h"

namespace engine {
namespace {

constexpr int kBatchKeys = 10;

void WriteBatch(PreferenceStore& store, int32_t n) {
  store.SetInt("counter", n);
  store.SetString("text", "value-" + std::to_string(n));
  store.SetFloat("half", static_cast<float>(n) * 0.5f);
  for (int k = 0; k < kBatchKeys; ++k) store.SetInt("k" + std::to_string(k), n);
}

// The child: continues the count it finds, commits batch after batch, and reports each
// committed count on the pipe. Never returns.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
  alarm(20);  // never outlive a parent that went away
  auto store = PreferenceStore::OpenFile(file);
  for (int32_t n = store->GetInt("counter", 0) + 1;; ++n) {
    WriteBatch(*store, n);
    if (store->Commit() && write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

// The last count the child reported before it died.
int32_t LastReported(int fd) {
  int32_t n = 0, last = -1;
  while (read(fd, &n, sizeof n) == sizeof n) last = n;
  return last;
}

TEST(PreferenceCrashSafety, WritersKilledAtRandomMomentsLeaveACommittedState) {
  testing::TempDir dir;
  const auto file = dir / PreferenceStore::kFileName;
  CapturingLogSink log;
  Random::InitState(20261223);
  int32_t previous = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(file, fds[1]);
    }
    close(fds[1]);
    int32_t first = 0;
    ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));  // it is writing now
    usleep(static_cast<useconds_t>(Random::Range(0, 4000)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const int32_t reported = std::max(first, LastReported(fds[0]));
    close(fds[0]);

    auto store = PreferenceStore::OpenFile(file);
    ASSERT_FALSE(store->IsInMemory());
    const int32_t n = store->GetInt("counter", -1);
    EXPECT_GE(n, reported);      // every reported commit is durable
    EXPECT_LE(n, reported + 1);  // at most the commit in flight
    EXPECT_GT(n, previous);
    EXPECT_EQ(store->Count(), static_cast<size_t>(3 + kBatchKeys));
    EXPECT_EQ(store->GetString("text"), "value-" + std::to_string(n));
    EXPECT_EQ(store->GetFloat("half"), static_cast<float>(n) * 0.5f);
    for (int k = 0; k < kBatchKeys; ++k) EXPECT_EQ(store->GetInt("k" + std::to_string(k)), n) << "k" << k;
    previous = n;
  }
  EXPECT_EQ(log.Count(LogType::Error), 0u);
  EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

}  // namespace
}  // namespace engine
