// The local services' settings asset: the outbox bound, read with its range.
#include "marketing_sdk/production/services/local_services_settings.h"

#include "engine/data/resources.h"
#include "tests/marketing_sdk/production/production_test.h"
#include "tests/support/source_tree.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Services::LocalServicesSettings;

class LocalServicesSettingsTest : public ProductionTest {};

// A value that is refused does not fail the load: the default takes its place and one error is
// logged. 0 and 5000000000 lie outside the range and 2.5 is not a whole number, while an absent
// key gives the default without an error.
TEST_F(LocalServicesSettingsTest, TheOutboxBoundIsReadWithinItsRange) {
  struct Case {
    const char* name;
    const char* json;
    int64_t expected;
    bool error;
  } cases[] = {
      {"Given", R"({"OutboxMaxEvents": 250})", 250, false},
      {"Absent", "{}", Services::Outbox::kDefaultMaxEvents, false},
      {"Zero", R"({"OutboxMaxEvents": 0})", Services::Outbox::kDefaultMaxEvents, true},
      {"TooMany", R"({"OutboxMaxEvents": 5000000000})", Services::Outbox::kDefaultMaxEvents, true},
      {"Fraction", R"({"OutboxMaxEvents": 2.5})", Services::Outbox::kDefaultMaxEvents, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteResource(LocalServicesSettings::AssetName, c.json);
    log().Clear();
    auto loaded = engine::Resources::LoadSettings<LocalServicesSettings>(LocalServicesSettings::AssetName);
    // The value is read next, which needs a successful load.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value().OutboxMaxEvents, c.expected);
    EXPECT_EQ(log().Count(engine::LogType::Error), c.error ? 1u : 0u);
  }
  // From here the asset shipped with the game is read instead of the test's own. The log is
  // cleared because the Fraction case left an error in it.
  engine::Resources::SetRoot(engine::testing::AssetsDir());
  log().Clear();
  auto shipped = engine::Resources::LoadSettings<LocalServicesSettings>(LocalServicesSettings::AssetName);
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped.value().OutboxMaxEvents, 10000);
  EXPECT_TRUE(log().entries.empty());
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
