/*
 * Creates objects from a full type name and looks names up again from objects, types and base
 * classes. A registration ties a concrete type to a base and to one list of constructor argument
 * types, and Create has to be called with matching ones. The registry is static state shared by
 * all tests, so the fixture clears it before registering its own types and again afterwards.
 */
#include "engine/data/type_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Host {
  int id = 0;
};
struct Config {
  std::string tag;
};

// The virtual destructor lets a unique_ptr to the base delete the concrete type.
struct Platform {
  virtual ~Platform() = default;
  virtual std::string Describe() const = 0;
};
struct DummyPlatform : Platform {
  // Builds the text from both arguments, so "dummy 7 eu" proves that host and config reached the
  // constructor in the right places.
  DummyPlatform(Host* host, const Config* config)
      : text("dummy " + std::to_string(host->id) + " " + config->tag) {}
  std::string Describe() const override { return text; }
  std::string text;
};
struct ProductionPlatform : Platform {
  ProductionPlatform(Host*, const Config*) {}
  std::string Describe() const override { return "production"; }
};
// Deliberately left out of RegisterTestTypes, to show that an unregistered type has an empty name.
struct UnlistedPlatform : Platform {
  std::string Describe() const override { return "unlisted"; }
};
struct Tool {
  virtual ~Tool() = default;
};
struct Hammer : Tool {};

constexpr const char* kDummy = "Test.Platforms.Dummy.DummyPlatform";
constexpr const char* kProduction = "Test.Platforms.Production.ProductionPlatform";
constexpr const char* kHammer = "Test.Tools.Hammer";

// Hammer is registered between the two platforms, so the list of Platform types must skip it and
// still keep the order of the rest.
void RegisterTestTypes() {
  TypeRegistry::Register<DummyPlatform, Platform, Host*, const Config*>(kDummy);
  TypeRegistry::Register<Hammer, Tool>(kHammer);
  TypeRegistry::Register<ProductionPlatform, Platform, Host*, const Config*>(kProduction);
}

class TypeRegistryTest : public ::testing::Test {
 protected:
  TypeRegistryTest() {
    TypeRegistry::Clear();
    RegisterTestTypes();
  }
  ~TypeRegistryTest() override { TypeRegistry::Clear(); }
  CapturingLogSink log;
  Host host{7};
  Config config{"eu"};
};

TEST_F(TypeRegistryTest, CreatesByFullNameWithConstructorArguments) {
  auto platform = TypeRegistry::Create<Platform, Host*, const Config*>(kDummy, &host, &config);
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->Describe(), "dummy 7 eu");
  // The reference is to the base, so the name has to come from the object's dynamic type.
  EXPECT_EQ(TypeRegistry::FullNameOf(*platform), kDummy);
  auto hammer = TypeRegistry::Create<Tool>(kHammer);
  ASSERT_NE(hammer, nullptr);
  EXPECT_EQ(TypeRegistry::FullNameOf(*hammer), kHammer);
  EXPECT_EQ(TypeRegistry::FullNameOf<ProductionPlatform>(), kProduction);
  EXPECT_EQ(TypeRegistry::FullNameOf(UnlistedPlatform{}), "");
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(TypeRegistryTest, AnUnknownNameGivesNullQuietlyAWrongTypeGivesNullWithAnError) {
  // An unknown name is silent, so callers can try names freely, while a known name used wrongly is
  // logged. In NotAPlatform both the base and the arguments are wrong, and the message shows that
  // the base is reported first.
  struct Case {
    const char* name;
    // Lambdas without captures convert to this one pointer type, so calls with different Create
    // argument lists fit in a single table.
    std::unique_ptr<Platform> (*create)(Host*, const Config*);
    const char* error;  // empty: nothing logged
  } cases[] = {
      {"Unknown", [](Host* h, const Config* c) { return TypeRegistry::Create<Platform>("Test.Nope", h, c); },
       ""},
      {"NotAPlatform", [](Host* h, const Config* c) { return TypeRegistry::Create<Platform>(kHammer, h, c); },
       "TypeRegistry::Create(): Test.Tools.Hammer is not a engine::(anonymous namespace)::Platform"},
      {"OtherArguments", [](Host*, const Config*) { return TypeRegistry::Create<Platform>(kDummy); },
       "TypeRegistry::Create(): Test.Platforms.Dummy.DummyPlatform has no constructor taking the given "
       "arguments"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    EXPECT_EQ(c.create(&host, &config), nullptr);
    if (*c.error) {
      ASSERT_EQ(log.entries.size(), 1u);
      EXPECT_EQ(log.entries[0].text, c.error);
    } else {
      EXPECT_TRUE(log.entries.empty());
    }
  }
}

TEST_F(TypeRegistryTest, DerivedTypesComeInRegistrationOrderAndReRegisteringKeepsThePlace) {
  const std::vector<std::string> expected{kDummy, kProduction};
  EXPECT_EQ(TypeRegistry::DerivedTypesOf<Platform>(), expected);
  RegisterTestTypes();  // a module registering twice changes nothing
  EXPECT_EQ(TypeRegistry::DerivedTypesOf<Platform>(), expected);
  EXPECT_EQ(TypeRegistry::DerivedTypesOf<Tool>(), std::vector<std::string>{kHammer});
  EXPECT_TRUE(TypeRegistry::IsRegistered(kHammer));
  TypeRegistry::Clear();
  EXPECT_FALSE(TypeRegistry::IsRegistered(kHammer));
  EXPECT_TRUE(TypeRegistry::DerivedTypesOf<Platform>().empty());
}

}  // namespace
}  // namespace engine
