// Each world owns its services and registries: two worlds in one process keep their own state,
// the current one is the one the facades reach, and a world's state goes with it.
#include "engine/core/world_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/world_local.h"
#include "engine/data/player_prefs.h"
#include "engine/data/preference_store.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/services/application.h"
#include "engine/services/quality_settings.h"
#include "engine/services/wall_clock.h"

namespace engine {
namespace {

WorldServices Named(const char* product, uint32_t seed = 7) {
  WorldServices services;
  services.application = std::make_unique<FakeApplication>(RuntimePlatform::LinuxPlayer, product);
  services.wallClock = std::make_unique<FakeWallClock>();
  services.preferences = PreferenceStore::OpenInMemory();
  services.resourcesRoot = std::string("/assets/") + product;
  services.randomSeed = seed;
  return services;
}

// Reads the product name of the world it runs in, in Update and in OnDestroy.
class ProductReader : public Behaviour {
 public:
  std::vector<std::string>* seen = nullptr;

 protected:
  void Update() override { seen->push_back("update " + Application::Current().productName()); }
  void OnDestroy() override { seen->push_back("destroy " + Application::Current().productName()); }
};

TEST(WorldServicesTest, TwoWorldsKeepTheirOwnServicesAndRegistries) {
  World a(Named("A"));
  PlayerPrefs::SetInt("Level", 4);
  Time::SetTimeScale(0.5f);
  QualitySettings::SetShadows(ShadowQuality::Disable);
  Templates::RegisterBuilder("Thing",
                             [](const nlohmann::json&, GameObject*) -> GameObject* { return nullptr; });
  const uint32_t firstOfA = Random::NextUInt();

  World b(Named("B"));
  EXPECT_EQ(World::Current(), &b) << "the newest world is current";
  EXPECT_EQ(Application::Current().productName(), "B");
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_FALSE(Templates::HasBuilder("Thing"));
  EXPECT_EQ(Resources::Root(), "/assets/B");
  EXPECT_EQ(Random::NextUInt(), firstOfA) << "the same seed draws the same sequence in each world";
  PlayerPrefs::SetInt("Level", 9);

  a.MakeCurrent();
  EXPECT_EQ(Application::Current().productName(), "A");
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
  EXPECT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_TRUE(Templates::HasBuilder("Thing"));
  EXPECT_EQ(Resources::Root(), "/assets/A");
  Random::NextUInt();  // A's second draw leaves B's sequence alone
  b.MakeCurrent();
  World reference(Named("R"));
  Random::NextUInt();
  const uint32_t secondOfR = Random::NextUInt();
  b.MakeCurrent();
  EXPECT_EQ(Random::NextUInt(), secondOfR);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 9);
}

TEST(WorldServicesTest, AWorldIsCurrentWhileItStepsAndWhileItIsTornDown) {
  std::vector<std::string> seen;
  auto a = std::make_unique<World>(Named("A"));
  a->CreateObject("reader")->AddComponent<ProductReader>()->seen = &seen;
  World b(Named("B"));
  a->Step(1.0 / 60.0);
  EXPECT_EQ(World::Current(), &b) << "stepping another world leaves the current one alone";
  a.reset();
  EXPECT_EQ(seen, (std::vector<std::string>{"update A", "destroy A"}));
  EXPECT_EQ(World::Current(), &b);
}

TEST(WorldServicesTest, WhenAWorldGoesTheOneCurrentBeforeIsCurrentAgain) {
  World a(Named("A"));
  {
    World b(Named("B"));
    {
      World c(Named("C"));
      b.MakeCurrent();
    }
    EXPECT_EQ(World::Current(), &b) << "destroying a world that is not current keeps the current one";
  }
  EXPECT_EQ(World::Current(), &a) << "the newest survivor";
  EXPECT_EQ(Application::Current().productName(), "A");
}

TEST(WorldServicesTest, WorldEventsCallOnlyTheListenersOfTheWorldThatRaisesThem) {
  static WorldEvent<int> raised;
  std::vector<std::string> calls;
  World a(Named("A"));
  raised.Add([&](int v) { calls.push_back("A" + std::to_string(v)); });
  {
    World b(Named("B"));
    raised.Add([&](int v) { calls.push_back("B" + std::to_string(v)); });
    raised.Invoke(1);
    a.MakeCurrent();
    raised.Invoke(2);
    b.MakeCurrent();
  }
  raised.Invoke(3);  // B's listener went with B
  EXPECT_EQ(calls, (std::vector<std::string>{"B1", "A2", "A3"}));
}

TEST(WorldServicesTest, EmptyServicesAreTheEngineDefaults) {
  World world;
  EXPECT_TRUE(PlayerPrefs::Store().IsInMemory());
  EXPECT_TRUE(Resources::Root().empty());
  EXPECT_EQ(Application::Current().productName(), "engine_tests") << "named after the executable";
  EXPECT_NE(dynamic_cast<SystemWallClock*>(&WallClock::Current()), nullptr);
}

}  // namespace
}  // namespace engine
