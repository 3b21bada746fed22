// Jobs in worker processes: every job answered once, in other processes than this one; a worker
// that dies loses only the job it was running, and the others go on.
#include "app/simulate/worker_pool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

namespace app {
namespace {

// "job:square:pid" from the worker.
std::string Square(size_t job) {
  // The pid is read wherever the function runs, so the answer itself shows which process did the
  // work: job 7 in process 1234 gives "7:49:1234". It comes last so that the tests can cut it off
  // at the final colon.
  return std::to_string(job) + ":" + std::to_string(job * job) + ":" + std::to_string(::getpid());
}

TEST(WorkerPoolTest, EveryJobIsAnsweredOnceByAnotherProcess) {
  WorkerPool pool(3, Square);
  std::map<size_t, std::string> answers;
  std::set<std::string> pids;
  WorkerPool::Callbacks callbacks;
  callbacks.answered = [&](size_t job, std::string_view answer) {
    // emplace reports false for a key already present, so a second answer to the same job fails
    // here instead of silently replacing the first.
    EXPECT_TRUE(answers.emplace(job, std::string(answer)).second) << "job " << job << " answered twice";
    pids.insert(std::string(answer.substr(answer.rfind(':') + 1)));
  };
  callbacks.lost = [](size_t job, std::string reason) { ADD_FAILURE() << job << ": " << reason; };
  std::string error;
  // The ASSERTs end the test at once, so the loop over the answers runs only when all 40 are
  // there.
  ASSERT_TRUE(pool.Run(40, callbacks, error)) << error;
  ASSERT_EQ(answers.size(), 40u);
  for (const auto& [job, answer] : answers)
    EXPECT_EQ(answer.substr(0, answer.rfind(':')), std::to_string(job) + ":" + std::to_string(job * job));
  EXPECT_EQ(pids.count(std::to_string(::getpid())), 0u) << "the work ran in this process";
  EXPECT_GE(pids.size(), 2u) << "the jobs were spread over the workers";
  EXPECT_LE(pids.size(), 3u);
}

TEST(WorkerPoolTest, AWorkerThatDiesLosesOnlyItsJobAndIsReplaced) {
  // Job 5 crashes its worker; job 11 ends its worker with a code.
  WorkerPool pool(2, [](size_t job) -> std::string {
    // abort ends the process with SIGABRT, signal 6, which the first reason below must name. _exit
    // ends it at once with its code and runs no exit handlers, so job 11 never returns an answer
    // either.
    if (job == 5) std::abort();
    if (job == 11) ::_exit(3);
    return std::to_string(job);
  });
  std::set<size_t> answered;
  std::map<size_t, std::string> lost;
  WorkerPool::Callbacks callbacks;
  callbacks.answered = [&](size_t job, std::string_view answer) {
    EXPECT_EQ(answer, std::to_string(job));
    answered.insert(job);
  };
  callbacks.lost = [&](size_t job, std::string reason) { lost.emplace(job, std::move(reason)); };
  std::string error;
  // Run still returns true with two jobs lost: a dead worker is reported through the lost
  // callback, not as a failure of the run. 20 jobs less 2 leave 18 answers.
  ASSERT_TRUE(pool.Run(20, callbacks, error)) << error;
  EXPECT_EQ(answered.size(), 18u);
  ASSERT_EQ(lost.size(), 2u);
  // operator[] adds an empty string for a missing key, so losing a different job also fails here,
  // because the text is not found.
  EXPECT_NE(lost[5].find("killed by signal 6"), std::string::npos) << lost[5];
  EXPECT_NE(lost[11].find("exited with code 3"), std::string::npos) << lost[11];
  EXPECT_FALSE(answered.count(5) || answered.count(11));
}

TEST(WorkerPoolTest, TickCanStopTheRunEarly) {
  WorkerPool pool(2, [](size_t job) {
    ::usleep(20000);
    return std::to_string(job);
  });
  size_t answered = 0;
  WorkerPool::Callbacks callbacks;
  callbacks.answered = [&](size_t, std::string_view) { ++answered; };
  // Run goes on while tick returns true, so this asks it to stop once three answers are in.
  // Stopping this way counts as success, with no error.
  callbacks.tick = [&] { return answered < 3; };
  std::string error;
  ASSERT_TRUE(pool.Run(1000, callbacks, error)) << error;
  EXPECT_GE(answered, 3u);
  // The bound leaves room for answers that arrive before the stop takes hold, yet stays far below
  // the 1000 jobs asked for.
  EXPECT_LT(answered, 20u);
}

}  // namespace
}  // namespace app
