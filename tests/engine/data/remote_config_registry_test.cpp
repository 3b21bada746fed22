/*
 * Registers static fields of two sample classes by name and address, then reads and writes them
 * through RemoteConfigRegistry. Lookups go by field name alone, so a name used by both classes is
 * a case of its own: Get takes the first one registered, and Set writes both. The fields and the
 * registry are shared by the whole process, so the fixture sets them up anew before each test.
 */
#include "engine/data/remote_config_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct GameConfigs {
  static inline int32_t TargetFrameRate = 60;
  static inline bool ShowTutorial = true;
  // Above the int32_t maximum of 2147483647, so the value would not survive a path through 32
  // bits.
  static inline int64_t FirstSession = 2612230905;
  static inline std::vector<float> Curve{0.5f, 2.0f};
  static inline std::string Greeting;
};
struct SdkConfigs {
  static inline double Cooldown = 30.0;
  static inline std::vector<std::string> Words{"a", "b"};
  static inline int32_t TargetFrameRate = 30;  // same name as a game field
};

// The order of the calls matters, since it is the order in which Fields() lists the entries. The
// address of a static member is a plain pointer, and its type decides the RemoteConfigType: an
// int64_t is registered as Long, a vector of floats as FloatArray.
void RegisterConfigs() {
  RemoteConfigRegistry::RegisterClass("GameConfigs")
      .Field("TargetFrameRate", &GameConfigs::TargetFrameRate)
      .Field("ShowTutorial", &GameConfigs::ShowTutorial)
      .Field("FirstSession", &GameConfigs::FirstSession)
      .Field("Curve", &GameConfigs::Curve)
      .Field("Greeting", &GameConfigs::Greeting);
  RemoteConfigRegistry::RegisterClass("SdkConfigs")
      .Field("Cooldown", &SdkConfigs::Cooldown)
      .Field("Words", &SdkConfigs::Words)
      .Field("TargetFrameRate", &SdkConfigs::TargetFrameRate);
}

class RemoteConfigRegistryTest : public ::testing::Test {
 protected:
  // Tests write to the static fields, and a value left by one would reach the next. Starting
  // values are therefore put back here before the classes are registered again.
  RemoteConfigRegistryTest() {
    GameConfigs::TargetFrameRate = 60;
    GameConfigs::FirstSession = 2612230905;
    GameConfigs::Curve = {0.5f, 2.0f};
    SdkConfigs::Cooldown = 30.0;
    SdkConfigs::TargetFrameRate = 30;
    RemoteConfigRegistry::Clear();
    RegisterConfigs();
  }
  // Leaves no entries behind for other tests in the same process.
  ~RemoteConfigRegistryTest() override { RemoteConfigRegistry::Clear(); }
};

TEST_F(RemoteConfigRegistryTest, FieldsKeepDeclarationOrderNamesTypesAndAddresses) {
  struct Expected {
    const char* className;
    const char* name;
    RemoteConfigType type;
    const void* address;
  } expected[] = {
      {"GameConfigs", "TargetFrameRate", RemoteConfigType::Int, &GameConfigs::TargetFrameRate},
      {"GameConfigs", "ShowTutorial", RemoteConfigType::Bool, &GameConfigs::ShowTutorial},
      {"GameConfigs", "FirstSession", RemoteConfigType::Long, &GameConfigs::FirstSession},
      {"GameConfigs", "Curve", RemoteConfigType::FloatArray, &GameConfigs::Curve},
      {"GameConfigs", "Greeting", RemoteConfigType::String, &GameConfigs::Greeting},
      {"SdkConfigs", "Cooldown", RemoteConfigType::Double, &SdkConfigs::Cooldown},
      {"SdkConfigs", "Words", RemoteConfigType::StringArray, &SdkConfigs::Words},
      {"SdkConfigs", "TargetFrameRate", RemoteConfigType::Int, &SdkConfigs::TargetFrameRate},
  };
  const auto fields = RemoteConfigRegistry::Fields();
  // Has to stop the test on failure, because the loop below uses the same index for both lists.
  ASSERT_EQ(fields.size(), std::size(expected));
  for (size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(fields[i]->className, expected[i].className);
    EXPECT_EQ(fields[i]->name, expected[i].name);
    EXPECT_EQ(fields[i]->type, expected[i].type);
    // The same address means that the registry refers to the static field itself and does not hold
    // a copy.
    EXPECT_EQ(fields[i]->address, expected[i].address);
  }
  EXPECT_STREQ(ToString(RemoteConfigType::FloatArray), "FloatArray");
  EXPECT_TRUE(IsArray(RemoteConfigType::BoolArray));
  EXPECT_FALSE(IsArray(RemoteConfigType::String));
}

TEST_F(RemoteConfigRegistryTest, ReadsAndWritesTheStaticFieldsWithTheirExactType) {
  // The type is part of the comparison, so the expected value must be spelled as an int64_t.
  EXPECT_EQ(RemoteConfigRegistry::Get("FirstSession"), RemoteConfigValue(int64_t{2612230905}));
  EXPECT_EQ(RemoteConfigRegistry::Get("Curve"), RemoteConfigValue(std::vector<float>{0.5f, 2.0f}));
  EXPECT_EQ(RemoteConfigRegistry::Get("TargetFrameRate"), RemoteConfigValue(int32_t{60}));  // the first one
  EXPECT_FALSE(RemoteConfigRegistry::Get("Missing").has_value());

  EXPECT_TRUE(RemoteConfigRegistry::Set("Curve", std::vector<float>{1.0f}));
  EXPECT_EQ(GameConfigs::Curve, std::vector<float>{1.0f});
  EXPECT_TRUE(RemoteConfigRegistry::Set("Greeting", std::string("hi")));
  EXPECT_EQ(GameConfigs::Greeting, "hi");
  EXPECT_EQ(*RemoteConfigRegistry::Find("Cooldown")->As<double>(), 30.0);
  // As gives null for any type but the field's own, here float for a double, and does not convert.
  EXPECT_EQ(RemoteConfigRegistry::Find("Cooldown")->As<float>(), nullptr);

  // Sets that must fail: a narrower integer, a float for a double, an integer for a bool, a single
  // text for a list of texts, and a name that is not registered.
  struct Refused {
    const char* name;
    RemoteConfigValue value;
  } refused[] = {
      {"FirstSession", int32_t{5}},  // no widening
      {"Cooldown", 45.0f},           // float is not double
      {"ShowTutorial", int32_t{0}}, {"Words", std::string("a_b")}, {"Missing", int32_t{1}},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(RemoteConfigRegistry::Set(r.name, r.value));
  }
  // A refused set leaves the field as it was, so these still hold their starting values.
  EXPECT_EQ(GameConfigs::FirstSession, 2612230905);
  EXPECT_EQ(SdkConfigs::Cooldown, 30.0);
  EXPECT_TRUE(GameConfigs::ShowTutorial);
}

// The two fields start at 60 and 30, and one call brings both to 120.
TEST_F(RemoteConfigRegistryTest, ANameSharedByTwoClassesWritesBoth) {
  EXPECT_TRUE(RemoteConfigRegistry::Set("TargetFrameRate", int32_t{120}));
  EXPECT_EQ(GameConfigs::TargetFrameRate, 120);
  EXPECT_EQ(SdkConfigs::TargetFrameRate, 120);
}

TEST_F(RemoteConfigRegistryTest, RegisteringAClassAgainReplacesItsFieldsInPlace) {
  // Only Greeting is named this time, so the other four fields of GameConfigs drop out of the
  // registry. The class keeps its place in front of SdkConfigs, and there are still two classes,
  // not three.
  RemoteConfigRegistry::RegisterClass("GameConfigs").Field("Greeting", &GameConfigs::Greeting);
  const auto& classes = RemoteConfigRegistry::Classes();
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes[0].name, "GameConfigs");
  ASSERT_EQ(classes[0].fields.size(), 1u);
  EXPECT_EQ(classes[0].fields[0].name, "Greeting");
  EXPECT_EQ(RemoteConfigRegistry::Find("Curve"), nullptr);
}

}  // namespace
}  // namespace engine
