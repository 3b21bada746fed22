// The outside services' published rules, as the local service layers apply them.
#include "marketing_sdk/production/services/service_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

namespace Orvane::MarketingSDK::Production::Services {
namespace {

// One row of a rule table. The refusal is the exact message expected, so rewording a rule's
// message means changing the table too.
struct Case {
  const char* name;
  // Owns its text because several values are built at run time, such as 64 letters followed by
  // ':b'.
  std::string value;
  const char* refusal;  // null: taken
};

// Takes a plain function pointer, so it serves rules with a single text argument. The Facebook
// rule takes two and has its own loop below.
void Check(std::span<const Case> cases, std::optional<std::string> (*rule)(std::string_view)) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = rule(c.value);
    if (c.refusal) {
      // Fatal, because the next line reads the optional. It leaves Check, so later cases in the
      // same table are not run after such a failure.
      ASSERT_TRUE(refusal);
      EXPECT_EQ(*refusal, c.refusal);
    } else {
      // The message is evaluated only when the expectation fails, and then the optional holds a
      // value, so reading it here is valid.
      EXPECT_FALSE(refusal) << *refusal;
    }
  }
}

TEST(ServiceRules, DesignEventIds) {
  // The limits are tested from both sides: five parts pass and six fail, 64 characters pass and 65
  // fail. Parts are numbered from 1 in the messages, and a colon always opens another part, so
  // 'a:' has an empty part 2. A decimal point is allowed but a comma is not, so '42.5' passes
  // where '1,5' is refused.
  const Case cases[] = {
      {"OnePart", "Tap", nullptr},
      {"FiveParts", "LevelEvent:3:L3:Complete:42.5", nullptr},
      {"EveryAllowedCharacter", "aZ09 -_.()!?", nullptr},
      {"PartOf64", std::string(64, 'a') + ":b", nullptr},
      {"SixParts", "a:b:c:d:e:f", "it has more than 5 parts"},
      {"PartOf65", "a:" + std::string(65, 'b'), "part 2 is 65 characters long (at most 64)"},
      {"Empty", "", "part 1 is empty"},
      {"EmptyMiddlePart", "a::b", "part 2 is empty"},
      {"TrailingColon", "a:", "part 2 is empty"},
      {"CommaDecimal", "Shop:1,5", "part 2 holds a character other than letters, digits, space and -_.()!?"},
      {"NonAscii", "Caf\xC3\xA9", "part 1 holds a character other than letters, digits, space and -_.()!?"},
  };
  Check(cases, &ServiceRules::CheckDesignEventId);
}

TEST(ServiceRules, FirebaseEventNames) {
  // One letter and 39 more make the 40 that pass; one more gives the 41 in the message. '_x' is
  // refused for its first character although underscores are allowed later on. A reserved prefix
  // includes its underscore, so 'ga_x' is refused while 'gax' is taken.
  const Case cases[] = {
      {"Plain", "LevelEvent", nullptr},
      {"Underscores", "Experiment_", nullptr},
      {"Forty", "a" + std::string(39, 'b'), nullptr},
      {"FortyOne", "a" + std::string(40, 'b'), "the name is 41 characters long (at most 40)"},
      {"Empty", "", "the name is empty"},
      {"Digit", "1st", "the name does not start with a letter"},
      {"Underscore", "_x", "the name does not start with a letter"},
      {"Space", "Level Event", "the name holds a character other than letters, digits and '_'"},
      {"FirebasePrefix", "firebase_x", "the prefix 'firebase_' is reserved"},
      {"GooglePrefix", "google_x", "the prefix 'google_' is reserved"},
      {"GaPrefix", "ga_x", "the prefix 'ga_' is reserved"},
      {"PrefixLookalike", "gax", nullptr},
  };
  Check(cases, &ServiceRules::CheckFirebaseEventName);
}

TEST(ServiceRules, FirebaseParametersAndUserProperties) {
  EXPECT_FALSE(ServiceRules::CheckFirebaseParameterCount(25));
  // An optional can be compared with text directly: an empty one is simply unequal, so a missing
  // refusal fails the check without being read.
  EXPECT_EQ(ServiceRules::CheckFirebaseParameterCount(26), "it has 26 parameters (at most 25)");
  EXPECT_FALSE(ServiceRules::CheckFirebaseParameterName(std::string(40, 'p')));
  EXPECT_EQ(ServiceRules::CheckFirebaseParameterName(std::string(41, 'p')),
            "the parameter name '" + std::string(41, 'p') + "' is 41 characters long (at most 40)");
  EXPECT_FALSE(ServiceRules::CheckFirebaseTextValue("v", std::string(100, 'x')));
  // The first argument is the parameter's name and serves the message; the length limit applies to
  // the second.
  EXPECT_EQ(ServiceRules::CheckFirebaseTextValue("v", std::string(101, 'x')),
            "the value of 'v' is 101 characters long (at most 100)");
  EXPECT_FALSE(ServiceRules::CheckFirebaseUserProperty("FirstSessionStartTime", "26121800"));
  // User property names have a tighter limit than event names: this one has 27 characters and
  // would pass the limit of 40.
  EXPECT_EQ(ServiceRules::CheckFirebaseUserProperty("ConversionInterstitialCount", "1"),
            "the name is 27 characters long (at most 24)");
  // The name is within its limit here, so the refusal has to be about the value.
  EXPECT_EQ(ServiceRules::CheckFirebaseUserProperty("ExperimentID", std::string(37, 'x')),
            "the value is 37 characters long (at most 36)");
}

TEST(ServiceRules, FacebookNames) {
  // Fixes the first argument, the kind of name being checked, so the loop passes only the name
  // itself.
  const auto rule = [](std::string_view name) { return ServiceRules::CheckFacebookName("event name", name); };
  // Records only whether a name is taken, so the wording of Facebook refusals is not pinned down
  // by this table. Unlike Firebase names, these may begin with a digit or underscore, and may hold
  // spaces and dashes after the first character.
  struct NameCase {
    const char* name;
    std::string value;
    bool taken;
  } cases[] = {
      {"Word", "InterstitialAdShown", true},
      {"SpacesAndDashesAfter", "a b-c", true},
      {"DigitFirst", "1st", true},
      {"UnderscoreFirst", "_x", true},
      {"Forty", std::string(40, 'a'), true},
      {"FortyOne", std::string(41, 'a'), false},
      {"SpaceFirst", " a", false},
      {"DashFirst", "-a", false},
      {"Point", "a.b", false},
      {"Empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty optional means the name was taken, hence the negation.
    EXPECT_EQ(!rule(c.value), c.taken);
  }
  EXPECT_FALSE(ServiceRules::CheckFacebookParameterCount(25));
  EXPECT_EQ(ServiceRules::CheckFacebookParameterCount(26), "it has 26 parameters (at most 25)");
}

TEST(ServiceRules, AdjustTokensAndRevenue) {
  EXPECT_FALSE(ServiceRules::CheckAdjustEventToken("abc123"));
  EXPECT_EQ(ServiceRules::CheckAdjustEventToken(""), "the event token is empty");
  // Zero is the lowest revenue taken; the next line shows that just below it is refused.
  EXPECT_FALSE(ServiceRules::CheckAdjustRevenue(0.0, "USD"));
  EXPECT_EQ(ServiceRules::CheckAdjustRevenue(-0.01, "USD"), "the revenue is not a number of at least 0");
  // NaN compares false with everything, so a rule that only asked whether the revenue is below 0
  // would let it through. Infinity has to be refused separately too, as it is above 0.
  EXPECT_EQ(ServiceRules::CheckAdjustRevenue(std::nan(""), "USD"),
            "the revenue is not a number of at least 0");
  EXPECT_EQ(ServiceRules::CheckAdjustRevenue(HUGE_VAL, "USD"), "the revenue is not a number of at least 0");
  EXPECT_EQ(ServiceRules::CheckAdjustRevenue(1.0, ""), "the revenue has no currency");
}

}  // namespace
}  // namespace Orvane::MarketingSDK::Production::Services
