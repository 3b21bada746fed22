#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// The default headless font: every glyph is half the size wide; lines are the size high with
// 80 % above the baseline.
class TextTest : public testing::UiTest {
 protected:
  Text* MakeText(Vector2 size, int fontSize = 20) {
    GameObject* g = Place("text", {0, 0}, size);
    g->GetComponent<RectTransform>()->SetPivot({0, 0});  // local rect (0, 0)..size
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(fontSize);
    return t;
  }
  // Rebuilds each line's string from its range in the generator's characters. It shows the last
  // layout, so run the pass first. The cast to char fits ASCII text, which is what its callers
  // use.
  static std::vector<std::string> Lines(const Text& t) {
    std::vector<std::string> out;
    const auto& chars = t.cachedTextGenerator().characters();
    for (const TextLine& l : t.cachedTextGenerator().lines()) {
      std::string s;
      for (int i = l.firstChar; i < l.firstChar + l.charCount; ++i) s += static_cast<char>(chars[i]);
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(TextTest, WrapsAtSpacesAndCutsLongWords) {
  struct Case {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // A width of 60 holds six glyphs. The space at a wrap stays at the end of its line, while an
  // explicit break belongs to neither line. "greenl" fills the 60 exactly, so a line may be as
  // wide as the rect.
  const Case cases[] = {
      {"fits", "red light", 200, {"red light"}},
      {"wraps at the space", "red light", 60, {"red ", "light"}},
      {"explicit break", "a\nb c", 200, {"a", "b c"}},
      {"long word is cut", "greenlight", 60, {"greenl", "ight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = MakeText({c.width, 200});
    t->SetText(c.text);
    ui().RebuildDirtyGraphics();
    EXPECT_EQ(Lines(*t), c.lines);
    DestroyImmediate(&t->gameObject());
  }
}

TEST_F(TextTest, AlignmentPlacesGlyphs) {
  struct Case {
    const char* name;
    TextAnchor anchor;
    Vector2 firstGlyph;  // lower-left corner of the first glyph quad
  };
  // "ab" is 20 wide, one 20-high line, in a 100 x 60 rect.
  const Case cases[] = {
      {"upper left", TextAnchor::UpperLeft, {0, 40}},
      {"middle centre", TextAnchor::MiddleCenter, {40, 20}},
      {"lower right", TextAnchor::LowerRight, {80, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = MakeText({100, 60});
    t->SetText("ab");
    t->SetAlignment(c.anchor);
    ui().RebuildDirtyGraphics();
    ASSERT_EQ(t->cachedTextGenerator().glyphs().size(), 2u);
    EXPECT_EQ(t->cachedTextGenerator().glyphs()[0].quad.position(), c.firstGlyph);
    EXPECT_EQ(t->mesh().vertices.size(), 8u);
    EXPECT_EQ(Vector2(t->mesh().vertices[0].position), c.firstGlyph);
    DestroyImmediate(&t->gameObject());
  }
}

TEST_F(TextTest, CountsCodePointsNotBytes) {
  Text* t = MakeText({1000, 100});
  t->SetText("\xC3\xA9t\xC3\xA9 \xE2\x9C\x93");  // "été ✓": 5 code points, 9 bytes
  ui().RebuildDirtyGraphics();
  EXPECT_EQ(t->cachedTextGenerator().characters().size(), 5u);
  EXPECT_EQ(t->cachedTextGenerator().glyphs().size(), 4u);  // the space draws nothing
  // The space draws nothing but still takes its width: 5 x 10 = 50.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 50);
}

TEST_F(TextTest, TruncatesLinesThatDoNotFitAndMeasuresPreferredSize) {
  Text* t = MakeText({60, 50});
  t->SetText("one two six");
  ui().RebuildDirtyGraphics();
  // "one two" would need 70 of the 60 units, so each word gets its own line. The cut line is still
  // listed; it just has no glyphs.
  EXPECT_EQ(t->cachedTextGenerator().lines().size(), 3u);
  // Two 20-pixel lines fit in 50: the third is cut.
  EXPECT_EQ(t->cachedTextGenerator().glyphs().size(), 6u);
  // The preferred width is that of the unwrapped text, 11 x 10. The preferred height counts all
  // three lines at the present width, even the one that is cut.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 110);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 60);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  ui().RebuildDirtyGraphics();
  EXPECT_EQ(t->cachedTextGenerator().glyphs().size(), 9u);
}

TEST_F(TextTest, BoldTextUsesTheBoldDefaultAndFallsBackToTheNormalOne) {
  Text* t = MakeText({200, 40});
  t->SetText("ab");
  t->SetFontStyle(FontStyle::Bold);
  EXPECT_EQ(&t->font(), Font::Default().get()) << "no bold installed: the normal default";
  // A factor of 1 makes glyphs as wide as the size, so the second one starts at x = 20 instead of
  // 10.
  auto wide = std::make_shared<FixedMetricFont>(1.0f);
  Font::InstallDefault(wide, FontStyle::Bold);
  ui().RebuildDirtyGraphics();
  EXPECT_EQ(&t->font(), wide.get());
  ASSERT_EQ(t->cachedTextGenerator().glyphs().size(), 2u);
  EXPECT_EQ(t->cachedTextGenerator().glyphs()[1].quad.x, 20.0f) << "laid out in the bold face";
  t->SetFontStyle(FontStyle::Normal);
  EXPECT_NE(&t->font(), wide.get());
  // The default font is shared by all texts, so the bold one is taken out again; the fallback must
  // then work as at the start.
  Font::InstallDefault(nullptr, FontStyle::Bold);
  t->SetFontStyle(FontStyle::Bold);
  EXPECT_EQ(&t->font(), Font::Default().get()) << "uninstalled again";
}

}  // namespace
}  // namespace engine
