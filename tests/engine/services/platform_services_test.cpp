/*
 * Checks the small platform services: application state, haptics, the debug panel, layer names and
 * network reachability. Most are reached through static calls or a Current() accessor, and the
 * harness supplies fakes behind them that tests can set or inspect. A common rule runs through the
 * notifying ones: listeners hear about changes, not about repeated calls with the same value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/application.h"
#include "engine/services/debug_panel.h"
#include "engine/services/haptics.h"
#include "engine/services/layers.h"
#include "engine/services/network.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class PlatformServicesTest : public testing::WorldTest {};

TEST_F(PlatformServicesTest, PauseReachesBehavioursThenListenersOncePerChange) {
  // Records every pause call in order, so both a duplicate and a missing one show up in the
  // comparison.
  struct Listener : Behaviour {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  };
  auto* behaviour = world().CreateObject("b")->AddComponent<Listener>();
  Step();
  std::vector<bool> events;
  Application::Current().PauseChanged.Add([&](bool paused) { events.push_back(paused); });
  Application::Current().NotifyPause(true);
  // The second true changes nothing and must be dropped; otherwise both records would hold three
  // entries.
  Application::Current().NotifyPause(true);
  Application::Current().NotifyPause(false);
  EXPECT_EQ(behaviour->calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(PlatformServicesTest, ApplicationReportsItsPlatformProductAndFrameRate) {
  FakeApplication& app = harness.application();
  // Comparing addresses proves that the harness's fake is the installed application, so setting it
  // through app affects what engine code reads.
  EXPECT_EQ(&Application::Current(), &app);
  EXPECT_EQ(Application::Current().targetFrameRate(), Application::kDefaultTargetFrameRate);
  Application::Current().SetTargetFrameRate(60);
  EXPECT_EQ(app.targetFrameRate(), 60);
  app.SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_TRUE(app.isMobilePlatform());
  EXPECT_STREQ(ToString(app.platform()), "IPhonePlayer");
  app.SetPlatform(RuntimePlatform::LinuxEditor);
  EXPECT_FALSE(app.isMobilePlatform());
  const DesktopApplication desktop("Some Game");
  EXPECT_EQ(desktop.platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(desktop.productName(), "Some Game");
  // The engine names no product of its own: until the app installs one, the executable's name.
  Application::Reset();
  // The expected name is that of the test binary, so renaming the build target means changing it
  // here as well.
  EXPECT_EQ(Application::Current().productName(), "engine_tests");
}

TEST_F(PlatformServicesTest, HapticsPlayOnlyWhileSwitchedOn) {
  Haptics::Play(HapticPattern::Success);
  Haptics::SetEnabled(false);
  // A pattern played while switched off is discarded, not queued: Failure appears once in the
  // record, from the call after switching on again.
  Haptics::Play(HapticPattern::Failure);
  Haptics::SetEnabled(true);
  Haptics::Play(HapticPattern::Failure);
  EXPECT_EQ(harness.haptics().played,
            (std::vector<HapticPattern>{HapticPattern::Success, HapticPattern::Failure}));
}

TEST_F(PlatformServicesTest, DebugPanelRaisesVisibilityChangesOnly) {
  std::vector<bool> seen;
  DebugPanel::VisibilityChanged().Add([&](bool visible) { seen.push_back(visible); });
  // The panel starts hidden, so hiding it raises nothing. Of the four calls only the second and
  // the last change the state, which gives the two events expected.
  DebugPanel::SetVisible(false);
  DebugPanel::SetVisible(true);
  DebugPanel::SetVisible(true);
  EXPECT_TRUE(DebugPanel::visible());
  DebugPanel::SetVisible(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(PlatformServicesTest, LayersMapNamesBothWays) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  // Layer 9 has no name yet and reads as empty, as does the out-of-range index -1 further down.
  EXPECT_EQ(Layers::LayerToName(9), "");
  EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_TRUE(Layers::SetLayerName(9, "Runner"));
  // Valid layers run from 0 to 31, one for each bit of a 32-bit mask, so 32 is rejected.
  EXPECT_FALSE(Layers::SetLayerName(32, "Nope"));
  EXPECT_EQ(Layers::NameToLayer("Runner"), 9);
  EXPECT_EQ(Layers::LayerToName(-1), "");
  // The unknown name adds no bit: layer 0 gives 1 and layer 9 gives 512, so the mask is 513.
  EXPECT_EQ(Layers::GetMask({"Default", "Runner", "Unknown"}), 1 | (1 << 9));
  // Reset drops names set at run time, which keeps them from leaking into whatever uses the layers
  // next.
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Runner"), -1);
}

TEST_F(PlatformServicesTest, ReachabilityComesFromTheInstalledService) {
  harness.network().Set(NetworkReachability::NotReachable);
  EXPECT_EQ(Network::Current().reachability(), NetworkReachability::NotReachable);
  harness.network().Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_STREQ(ToString(Network::Current().reachability()), "ReachableViaCarrierDataNetwork");
  // The system one answers without failing whatever the machine has.
  const NetworkReachability r = SystemNetwork().reachability();
  EXPECT_TRUE(r == NetworkReachability::NotReachable ||
              r == NetworkReachability::ReachableViaLocalAreaNetwork ||
              r == NetworkReachability::ReachableViaCarrierDataNetwork);
}

}  // namespace
}  // namespace engine
