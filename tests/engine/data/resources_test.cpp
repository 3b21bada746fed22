/*
 * Follows a resource name down to usable data: checking the name, finding the file under the root,
 * loading text or JSON, caching parsed documents and filling settings structs. The root is shared
 * static state, so each test sets it before loading, either to a scratch folder that it fills
 * itself or to the checked-in fixtures. LoadSettings fills a struct through its ReadFields
 * overload, and ReadObject does the same for a nested struct. Problems come in two kinds: a file
 * that cannot be used gives an error result, while a field that cannot be used is logged and the
 * struct is still returned.
 */
#include "engine/data/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/json_document.h"
#include "engine/data/json_reader.h"
#include "engine/math/color.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using testing::FixturesDir;
using testing::TempDir;
using testing::WriteFile;

// Nested inside RecordingSettings, so problems here are reported with a dotted path such as
// endCard.showTime.
struct EndCardSettings {
  float showTime = 10.0f;
  std::string buttonText = "PLAY NOW!";
};
// Each Read is handed the member itself, so a key that is absent or unusable leaves the
// initializer's value standing. A showTime of -2 falls outside the seconds range, reported as [0,
// 86400], and 10 stays.
void ReadFields(const JsonReader& r, EndCardSettings& out) {
  r.Read("showTime", out.showTime, JsonRange::kSeconds);
  r.Read("buttonText", out.buttonText);
}

// Has a field for each kind of value the tests need: bool, text, colour, integer, float, nested
// object and list. The initializers are the defaults under test, and some are repeated as literals
// further down, so change both together.
struct RecordingSettings {
  bool enableTagLine = false;
  std::string tagLineText = "Tag Line Text";
  Color tagLineTextColor{0.25f, 0.25f, 0.25f, 1.0f};
  int32_t pointerVisualSize = 256;
  float vignetteIntensity = 0.4f;
  EndCardSettings endCard;
  // Not empty, so that an untouched default {7} can be told from a list that was read and came out
  // empty or shortened.
  std::vector<int32_t> cues{7};
};
void ReadFields(const JsonReader& r, RecordingSettings& out) {
  r.Read("enableTagLine", out.enableTagLine);
  r.Read("tagLineText", out.tagLineText);
  r.Read("tagLineTextColor", out.tagLineTextColor);
  r.Read("pointerVisualSize", out.pointerVisualSize, JsonRange::Count(4096));
  r.Read("vignetteIntensity", out.vignetteIntensity, JsonRange::kUnit);
  r.ReadObject("endCard", out.endCard);
  // The range applies to each element rather than to the list: 500 is dropped while its neighbours
  // are kept.
  r.Read("cues", out.cues, 16, IntRange{-100, 100});
}

// googletest builds a new fixture object for each test, so every test has its own scratch folder
// and equal file names in two tests cannot meet.
class ResourcesTest : public testing::WorldTest {
 protected:
  void UseTempRoot() { Resources::SetRoot(dir.path()); }
  TempDir dir;
};

TEST_F(ResourcesTest, NamesFromDataCannotLeaveTheRoot) {
  // Dots are refused as a whole path segment, not as a substring: "Level..1" passes while
  // "Levels/.." and "./LevelInfo" do not. Empty segments, as in "Levels//X" and "Levels/", are
  // refused too.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"LevelInfo", true},    {"Levels/RedLight01", true}, {"Level..1", true},     {"../secret", false},
      {"Levels/../x", false}, {"/etc/passwd", false},      {"Levels\\X", false},   {"", false},
      {"Levels//X", false},   {"Levels/", false},          {"./LevelInfo", false}, {"Levels/..", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resources::IsValidName(c.name), c.valid);
  }
  // A file outside the root stays out of reach even though it exists.
  WriteFile(dir / "secret.json", "{}");
  // The root is one level below secret.json, so simply joining "../secret" to it would point at a
  // file that exists.
  Resources::SetRoot(dir / "assets");
  auto text = Resources::LoadText("../secret");
  ASSERT_FALSE(text);
  // The text says invalid, not missing, which shows that the name was turned down before any
  // lookup.
  EXPECT_EQ(text.error(), "Resources::LoadText(): Resources: invalid resource name '../secret'");
}

// The suffix is added to the whole name, first .json, then .txt, and the bare name comes last.
// "Notes" therefore ends at Notes.txt by suffix, and "Notes.txt" reaches the same file as named.
TEST_F(ResourcesTest, NamesResolveToJsonThenTextThenTheNameItself) {
  Resources::SetRoot(FixturesDir());
  EXPECT_EQ(Resources::Resolve("LevelInfo").value(), FixturesDir() / "LevelInfo.json");
  EXPECT_EQ(Resources::Resolve("Levels/Level01").value(), FixturesDir() / "Levels" / "Level01.json");
  EXPECT_EQ(Resources::Resolve("Notes").value(), FixturesDir() / "Notes.txt");
  EXPECT_EQ(Resources::Resolve("Notes.txt").value(), FixturesDir() / "Notes.txt");
  auto text = Resources::LoadText("Notes");
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(text.value(), "plain text\nsecond line");
}

TEST_F(ResourcesTest, AMissingResourceNamesTheFileLookedFor) {
  UseTempRoot();
  // Carries no extension, because the message itself appends the alternatives that were tried.
  const std::string base = (dir / "Levels" / "Nope").string();
  auto text = Resources::LoadText("Levels/Nope");
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), "Resources::LoadText(): Resources: resource 'Levels/Nope' not found (no file " +
                              base + ".json, .txt or as named)");
  auto json = Resources::LoadJson("Levels/Nope");
  ASSERT_FALSE(json);
  EXPECT_NE(json.error().find("Resources::LoadJson(): "), std::string::npos);
  EXPECT_NE(json.error().find(base + ".json"), std::string::npos);

  // Without a root nothing is guessed from the working directory or the executable's place.
  Resources::ResetRoot();
  EXPECT_EQ(Resources::LoadText("Levels/Nope").error(),
            "Resources::LoadText(): Resources: resource 'Levels/Nope' not found (no resources root is set)");
}

TEST_F(ResourcesTest, MalformedJsonGivesFileLineAndColumn) {
  // Lines and columns count from 1 and point at the character that stopped the parser: in {"a": }
  // the closing brace is the seventh. When the text ends too early they point one past its end, so
  // the five characters of "[1, 2" give column 6 and an empty file gives 1, 1.
  struct Case {
    const char* name;
    const char* text;
    int line, column;
  } cases[] = {
      {"BadLiteral", "{\n  \"a\": 1,\n  \"b\": tru\n}", 3, 11},  // the line break ends the bad word
      {"MissingValue", "{\"a\": }", 1, 7},
      {"TrailingComma", "{\n  \"a\": 1,\n}", 3, 1},
      {"Unterminated", "[1, 2", 1, 6},
      {"Empty", "", 1, 1},
  };
  UseTempRoot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir / (std::string(c.name) + ".json"), c.text);
    auto json = Resources::LoadJson(c.name);
    ASSERT_FALSE(json);
    const std::string where = "Resources::LoadJson(): malformed JSON in " + (dir / c.name).string() +
                              ".json at line " + std::to_string(c.line) + ", column " +
                              std::to_string(c.column) + ": ";
    // Only the leading part is compared exactly, which leaves the parser free to word its reason
    // differently.
    EXPECT_EQ(json.error().substr(0, where.size()), where) << json.error();
    EXPECT_GT(json.error().size(), where.size());  // nlohmann's reason follows
  }
}

TEST_F(ResourcesTest, CacheKeepsDocumentsUntilUnusedAndUnloaded) {
  UseTempRoot();
  WriteFile(dir / "Doc.json", R"({"v": 1})");
  auto first = Resources::LoadJson("Doc");
  ASSERT_TRUE(first);
  WriteFile(dir / "Doc.json", R"({"v": 2})");
  // Compares addresses, not contents: the second load must return the very same document although
  // the file on disk has changed.
  EXPECT_EQ(Resources::LoadJson("Doc").value().get(), first.value().get());  // served from the cache
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);                             // still held here
  EXPECT_EQ(first.value()->data["v"], 1);
  // Overwriting the result with a failed load drops the last reference outside the cache, which
  // makes Doc unused. The failed load adds no cache entry, hence one unload and then a count of 0.
  first = Resources::LoadJson("Missing");  // let go of the document
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
  EXPECT_EQ(Resources::CachedCount(), 0u);
  // With the cache empty the file is read again, so the value written second finally shows.
  EXPECT_EQ(Resources::LoadJson("Doc").value()->data["v"], 2);
}

// The expected vignetteIntensity, buttonText and cues equal the struct's initializers; the other
// expected values differ from them and so must come from the asset. endCard mixes both, which
// shows that a nested object present in the file is not reset as a whole.
TEST_F(ResourcesTest, SettingsKeepCodeDefaultsForAbsentFields) {
  Resources::SetRoot(FixturesDir());
  auto loaded = Resources::LoadSettings<RecordingSettings>("Settings/Recording");
  ASSERT_TRUE(loaded) << loaded.error();
  const RecordingSettings& s = loaded.value();
  EXPECT_TRUE(s.enableTagLine);
  EXPECT_EQ(s.tagLineText, "Run!");
  EXPECT_EQ(s.tagLineTextColor, (Color{0.5f, 0.25f, 0.0f, 1.0f}));
  EXPECT_EQ(s.pointerVisualSize, 128);
  EXPECT_FLOAT_EQ(s.vignetteIntensity, 0.4f);
  EXPECT_FLOAT_EQ(s.endCard.showTime, 12.5f);
  EXPECT_EQ(s.endCard.buttonText, "PLAY NOW!");
  EXPECT_EQ(s.cues, std::vector<int32_t>{7});
}

// A field that cannot be used is an error naming the file and the field; it keeps its default
// and the rest of the asset is still read.
TEST_F(ResourcesTest, AFieldThatCannotBeUsedIsNamedAndKeepsItsDefault) {
  // Each asset has exactly one bad field, so exactly one log line is expected. The out-of-range
  // numbers are reported with their own value: 3000000000 does not fit an int32_t, so the range
  // has to be checked before the value is narrowed.
  struct Case {
    const char* name;
    const char* text;
    const char* expected;  // after "<file>: "
  } cases[] = {
      {"Text", R"({"pointerVisualSize": "big"})",
       "field 'pointerVisualSize': must be a number, but is string"},
      {"Nested", R"({"endCard": {"showTime": "soon"}})",
       "field 'endCard.showTime': must be a number, but is string"},
      {"NotObject", R"({"endCard": [1]})", "field 'endCard': must be an object, but is array"},
      {"NotArray", R"({"cues": {"a": 1}})", "field 'cues': must be a list, but is object"},
      {"Fraction", R"({"pointerVisualSize": 1.5})",
       "field 'pointerVisualSize': must be a whole number, but is 1.5"},
      {"Overflow", R"({"pointerVisualSize": 3000000000})",
       "field 'pointerVisualSize': 3000000000 is out of range [0, 4096]"},
      {"Negative", R"({"pointerVisualSize": -1})", "field 'pointerVisualSize': -1 is out of range [0, 4096]"},
      {"HugeFloat", R"({"pointerVisualSize": 1e300})",
       "field 'pointerVisualSize': 1e+300 is out of range [0, 4096]"},
      {"BeyondFloat", R"({"vignetteIntensity": 1e300})",
       "field 'vignetteIntensity': 1e+300 is out of range [0, 1]"},
      {"NegativeDuration", R"({"endCard": {"showTime": -2}})",
       "field 'endCard.showTime': -2 is out of range [0, 86400]"},
      {"ShortColor", R"({"tagLineTextColor": [1]})",
       "field 'tagLineTextColor': must be a list of 3 to 4 numbers, but has 1"},
      {"BadHtml", R"({"tagLineTextColor": "red"})",
       "field 'tagLineTextColor': must be a colour (#RRGGBB or #RRGGBBAA)"},
      {"Bool", R"({"enableTagLine": 1})", "field 'enableTagLine': must be true or false, but is number"},
      {"TextOfNumber", R"({"tagLineText": 5})", "field 'tagLineText': must be a text, but is number"},
  };
  UseTempRoot();
  const RecordingSettings defaults;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir / (std::string(c.name) + ".json"), c.text);
    // The log collects across loads, and the count below must cover this case alone.
    log().Clear();
    auto loaded = Resources::LoadSettings<RecordingSettings>(c.name);
    // A bad field does not fail the load; the problem is visible only in the log.
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(log().entries.size(), 1u);
    EXPECT_EQ(log().entries[0].type, LogType::Error);
    EXPECT_EQ(log().entries[0].text, (dir / c.name).string() + ".json: " + c.expected);
    const RecordingSettings& s = loaded.value();
    EXPECT_EQ(s.pointerVisualSize, defaults.pointerVisualSize);
    EXPECT_FLOAT_EQ(s.vignetteIntensity, defaults.vignetteIntensity);
    EXPECT_FLOAT_EQ(s.endCard.showTime, defaults.endCard.showTime);
    EXPECT_EQ(s.tagLineTextColor, defaults.tagLineTextColor);
    EXPECT_EQ(s.enableTagLine, defaults.enableTagLine);
    EXPECT_EQ(s.tagLineText, defaults.tagLineText);
    EXPECT_EQ(s.cues, defaults.cues);
  }
}

TEST_F(ResourcesTest, ListElementsThatCannotBeUsedAreDroppedAndNamed) {
  UseTempRoot();
  WriteFile(dir / "Cues.json", R"({"cues": [1, "2", 3, 500]})");
  auto loaded = Resources::LoadSettings<RecordingSettings>("Cues");
  ASSERT_TRUE(loaded);
  // The usable elements replace the default {7} and close up, while the messages keep the
  // positions from the file: 500 is cues[3] although only two elements remain.
  EXPECT_EQ(loaded.value().cues, (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(log().ContainsSubstring("field 'cues[1]': must be a number, but is string"));
  EXPECT_TRUE(log().ContainsSubstring("field 'cues[3]': 500 is out of range [-100, 100]"));
}

TEST_F(ResourcesTest, AnUnknownKeyInASettingsAssetIsAWarningNamingIt) {
  UseTempRoot();
  WriteFile(dir / "Typo.json",
            R"({"enableTagline": true, "endCard": {"showTim": 3, "showTime": 4}, "cues": []})");
  auto loaded = Resources::LoadSettings<RecordingSettings>("Typo");
  ASSERT_TRUE(loaded);
  // Keys match by exact case, so the true stored under enableTagline never reaches enableTagLine.
  EXPECT_FALSE(loaded.value().enableTagLine);
  EXPECT_FLOAT_EQ(loaded.value().endCard.showTime, 4.0f);
  const std::string file = (dir / "Typo.json").string();
  // Exactly two entries: the correctly spelt showTime and the empty cues list raise nothing.
  ASSERT_EQ(log().entries.size(), 2u);
  EXPECT_EQ(log().entries[0].type, LogType::Warning);
  EXPECT_EQ(log().entries[0].text, file + ": unknown field 'enableTagline' (not read; misspelt?)");
  EXPECT_EQ(log().entries[1].text, file + ": unknown field 'endCard.showTim' (not read; misspelt?)");
}

// With an array at the top there are no fields to fall back on one by one, so the whole load fails
// through the result instead of the log.
TEST_F(ResourcesTest, ASettingsAssetThatIsNoObjectFails) {
  UseTempRoot();
  WriteFile(dir / "List.json", "[1, 2]");
  auto loaded = Resources::LoadSettings<RecordingSettings>("List");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), "Resources::LoadSettings(): " + (dir / "List.json").string() +
                                ": must be a JSON object, but is array");
}

// What counts is the value, not the notation: 64.0 has no fraction and is accepted, whereas 1.5 is
// refused in the cases above.
TEST_F(ResourcesTest, WholeNumbersWrittenAsFloatsReadIntoIntegers) {
  UseTempRoot();
  WriteFile(dir / "Whole.json", R"({"pointerVisualSize": 64.0, "tagLineTextColor": "#336699"})");
  auto loaded = Resources::LoadSettings<RecordingSettings>("Whole");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded.value().pointerVisualSize, 64);
  EXPECT_EQ(loaded.value().tagLineTextColor, Color::FromBytes(0x33, 0x66, 0x99));
}

}  // namespace
}  // namespace engine
