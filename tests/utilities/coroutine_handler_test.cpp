/*
 * Checks that CoroutineHandler's static calls share one host object in the active scene, made on
 * first use and made again after it is lost. The tests start routines, count callbacks and ask
 * Hosts() which hosts exist as the world steps. A host that goes takes its waits and their
 * callbacks with it.
 */
#include "utilities/coroutine_handler.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/support/world_test.h"

namespace {

using Orvane::Utility::GenericUtilities::CoroutineHandler;
using Orvane::Utility::GenericUtilities::CoroutineState;

class CoroutineHandlerTest : public engine::testing::WorldTest {
 protected:
  // The shared host objects in the active scene.
  std::vector<engine::GameObject*> Hosts() {
    std::vector<engine::GameObject*> hosts;
    const engine::Scene& scene = world().activeScene();
    for (int i = 0; i < scene.rootCount(); ++i) {
      engine::GameObject* root = scene.GetRoot(i);
      // The name alone is not enough; an object counts as a host only if it also carries the
      // component.
      if (root->name() == CoroutineHandler::kObjectName && root->GetComponent<CoroutineHandler>())
        hosts.push_back(root);
    }
    return hosts;
  }
};

TEST_F(CoroutineHandlerTest, OneSharedHostIsMadeOnFirstUseAndReused) {
  EXPECT_TRUE(Hosts().empty());
  int count = 0;
  CoroutineHandler::WaitForSeconds(0.1f).OnComplete([&] { ++count; });
  CoroutineHandler::UpdateForSeconds(0.1f, [&](float, float) { ++count; });
  EXPECT_EQ(Hosts().size(), 1u);
  RunSeconds(0.5);
  EXPECT_GE(count, 7);  // the wait's completion and at least six timed calls
  EXPECT_EQ(Hosts().size(), 1u);
}

TEST_F(CoroutineHandlerTest, ADestroyedHostTakesItsRoutinesAlongAndIsMadeAgain) {
  int count = 0;
  CoroutineState waiting = CoroutineHandler::WaitForSeconds(1.0f).OnComplete([&] { ++count; });
  ASSERT_EQ(Hosts().size(), 1u);
  engine::GameObject* first = Hosts()[0];
  engine::Destroy(first);
  Step();
  EXPECT_TRUE(Hosts().empty());
  EXPECT_FALSE(waiting.Running());

  CoroutineState next = CoroutineHandler::WaitForSeconds(0.1f).OnComplete([&] { count += 10; });
  EXPECT_EQ(Hosts().size(), 1u);
  // Runs past the first wait's 1 s on purpose: had its callback outlived the host, count would end
  // at 11 instead of 10.
  RunSeconds(1.5);
  EXPECT_EQ(count, 10);
}

TEST_F(CoroutineHandlerTest, TheHostDoesNotSurviveASceneLoad) {
  int count = 0;
  CoroutineHandler::WaitUntil([] { return true; }).OnComplete([&] { ++count; });
  world().LoadScene("Next", [](engine::Scene&) {});
  Step();
  EXPECT_TRUE(Hosts().empty());
  // An empty routine is over before OnComplete attaches the callback, so count stays 0 although a
  // new host is made for it.
  CoroutineHandler::HandleCoroutine(engine::Routine()).OnComplete([&] { ++count; });
  EXPECT_EQ(Hosts().size(), 1u);
  StepFrames(2);
  EXPECT_EQ(count, 0);
}

}  // namespace
