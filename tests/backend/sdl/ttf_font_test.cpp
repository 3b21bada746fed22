// Fonts rasterised into a glyph atlas, and the atlas kept in a cache file between runs.
#include "engine/backend/sdl/ttf_font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/glyph_atlas_file.h"
#include "engine/core/log.h"
#include "engine/ui/texture.h"
#include "tests/support/source_tree.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks that a font rasterises its glyphs once, keeps them in a cache file and gets the same
// result back from it. A font opened without a cache path serves as the reference, and
// ExpectSameFont compares it with one that went through the cache. Opening makes no glyphs: asking
// for a glyph or the glyph count does, and touching the texture also reads the atlas picture, so
// the order of these calls decides what has been read or written at each check. The last test
// exercises the cache file format on its own.
const std::string kRegular = (testing::AssetsDir() / "Fonts/DejaVuSans.ttf").string();
const std::string kBold = (testing::AssetsDir() / "Fonts/DejaVuSans-Bold.ttf").string();

// Gives each test a private cache path under the temporary folder and removes the folder before
// and after the test.
class GlyphCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests running side by side out of each other's
    // files.
    folder = fs::temp_directory_path() / ("glyph_cache_test_" + std::to_string(getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    // The inner folder is not created here, so a cache file that appears shows that the font made
    // the folder too.
    cache = folder / "cache" / "regular.atlas";
  }
  void TearDown() override { fs::remove_all(folder); }

  // A file that cannot be opened gives an empty vector.
  static std::vector<uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before a font reads it. The parent folder must already exist.
  static void Put(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path folder, cache;
};

// Every glyph's metrics and the atlas's pixels, the same or not.
void ExpectSameFont(const TtfFont& a, const TtfFont& b) {
  ASSERT_EQ(a.glyphCount(), b.glyphCount());
  // Covers code points 0 to 0x27FF; a glyph that one font has and the other lacks ends the
  // comparison.
  for (char32_t c = 0; c < 0x2800; ++c) {
    GlyphInfo x, y;
    const bool has = a.GetGlyph(c, 40, x);
    ASSERT_EQ(has, b.GetGlyph(c, 40, y)) << static_cast<uint32_t>(c);
    if (!has) continue;
    EXPECT_EQ(x.advance, y.advance);
    EXPECT_EQ(x.bounds.x, y.bounds.x);
    EXPECT_EQ(x.bounds.y, y.bounds.y);
    EXPECT_EQ(x.bounds.width, y.bounds.width);
    EXPECT_EQ(x.bounds.height, y.bounds.height);
    EXPECT_EQ(x.uv, y.uv);
  }
  EXPECT_EQ(a.LineHeight(40), b.LineHeight(40));
  EXPECT_EQ(a.Ascent(40), b.Ascent(40));
  ASSERT_EQ(a.texture()->width(), b.texture()->width());
  ASSERT_EQ(a.texture()->height(), b.texture()->height());
  // Reading the texture makes a cached font load its picture. Comparing inside EXPECT_TRUE keeps a
  // failure from printing both whole atlases.
  EXPECT_TRUE(a.texture()->pixels() == b.texture()->pixels());
}

TEST_F(GlyphCacheTest, AFontIsReadFromItsCacheAsItWasRasterisedAndOnlyWhenAGlyphIsAskedFor) {
  const auto plain = TtfFont::Open(kRegular, "DejaVuSans");
  const auto first = TtfFont::Open(kRegular, "DejaVuSans", cache);
  ASSERT_TRUE(plain && first);
  EXPECT_FALSE(first->glyphsMade()) << "opening reads the file and its line metrics only";
  // Opening alone writes no cache; the file appears once the glyph below is asked for.
  EXPECT_FALSE(fs::exists(cache));
  GlyphInfo a;
  ASSERT_TRUE(first->GetGlyph(U'A', 96, a));
  EXPECT_TRUE(first->glyphsMade());
  EXPECT_FALSE(first->glyphsFromCache());
  EXPECT_TRUE(fs::exists(cache)) << "the first run writes what it rasterised";

  const auto second = TtfFont::Open(kRegular, "DejaVuSans", cache);
  ASSERT_TRUE(second);
  // Asking for the count is what loads the glyphs, so it comes before the check of where they came
  // from.
  EXPECT_GT(second->glyphCount(), 180u);
  EXPECT_TRUE(second->glyphsFromCache());
  ExpectSameFont(*plain, *second);
  // White with coverage in alpha, some of it opaque.
  const auto& pixels = second->texture()->pixels();
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(),
                          [](Color32 p) { return p.r == 255 && p.g == 255 && p.b == 255; }));
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](Color32 p) { return p.a == 255; }));
}

TEST_F(GlyphCacheTest, ADamagedOrForeignCacheIsRasterisedAnewAndRewritten) {
  // The font is a temporary; calling glyphCount makes it rasterise and write the cache this test
  // then damages.
  ASSERT_TRUE(TtfFont::Open(kRegular, "DejaVuSans", cache)->glyphCount() > 0);
  const std::vector<uint8_t> good = Bytes(cache);
  // Makes sure that the fixed offsets used by the cases, such as byte 60 or 100 from the end, lie
  // inside the file.
  ASSERT_GT(good.size(), 1000u);
  struct Case {
    const char* name;
    // Changes a copy of the good file in place. The offsets follow the header: the version at byte
    // 8, the font's key at 8 + 4 = 12 and the height at 8 + 4 + 8 + 4 = 24.
    std::function<void(std::vector<uint8_t>&)> damage;
    bool logged;  // a damaged file is worth a warning; one of another font or version is routine
  } cases[] = {
      {"a flipped bit in the coverage", [](auto& b) { b[b.size() / 2] ^= 0x10; }, true},
      {"a flipped bit in a glyph", [](auto& b) { b[60] ^= 0x01; }, true},
      {"cut short", [](auto& b) { b.resize(b.size() - 100); }, true},
      {"empty", [](auto& b) { b.clear(); }, true},
      {"another format", [](auto& b) { b[0] = 'X'; }, true},
      {"another version", [](auto& b) { b[8] = 99; }, false},
      {"a height that does not fit the size",
       [](auto& b) { b[8 + 4 + 8 + 4] = 0x00, b[8 + 4 + 8 + 5] = 0x10; }, true},
      {"another font's", [](auto& b) { b[8 + 4] ^= 0xFF; }, false},
  };
  const auto plain = TtfFont::Open(kRegular, "DejaVuSans");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the good bytes, so damage does not add up.
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    Put(cache, bytes);
    // A new sink for each case, so a warning from one cannot satisfy the next.
    CapturingLogSink log;
    const auto font = TtfFont::Open(kRegular, "DejaVuSans", cache);
    ASSERT_TRUE(font);
    ExpectSameFont(*plain, *font);
    // Has to follow ExpectSameFont: damage in the coverage is found when the texture is read, and
    // only then does the font give up its cached glyphs.
    EXPECT_FALSE(font->glyphsFromCache());
    EXPECT_EQ(log.ContainsSubstring("is damaged"), c.logged);
    // Rasterising the same font gives the same bytes, so the rewritten file must equal the first
    // one exactly.
    EXPECT_TRUE(Bytes(cache) == good) << "rewritten whole";
  }
}

TEST_F(GlyphCacheTest, TheAtlasPictureIsReadOnlyWhenFirstDrawnAndADamagedOneIsRemade) {
  ASSERT_TRUE(TtfFont::Open(kRegular, "DejaVuSans", cache)->glyphCount() > 0);
  std::vector<uint8_t> bytes = Bytes(cache);
  // The coverage is the last part of the file, so a byte 1000 from the end belongs to the picture.
  bytes[bytes.size() - 1000] ^= 0x40;  // in the coverage: the glyphs stay whole
  Put(cache, bytes);
  CapturingLogSink log;
  const auto font = TtfFont::Open(kRegular, "DejaVuSans", cache);
  GlyphInfo a;
  ASSERT_TRUE(font->GetGlyph(U'A', 96, a));
  // The glyph metrics pass their own check, so text can be laid out from the cache even though the
  // picture is damaged.
  EXPECT_TRUE(font->glyphsFromCache());
  EXPECT_FALSE(log.ContainsSubstring("is damaged")) << "laying text out reads no picture";
  const auto plain = TtfFont::Open(kRegular, "DejaVuSans");
  ExpectSameFont(*plain, *font);  // draws: the picture is read, found damaged and rasterised
  EXPECT_TRUE(log.ContainsSubstring("checksum mismatch in the coverage"));
  EXPECT_FALSE(font->glyphsFromCache());
  EXPECT_TRUE(TtfFont::Open(kRegular, "DejaVuSans", cache)->glyphCount() > 0);
  EXPECT_TRUE(Bytes(cache) != bytes) << "rewritten";
}

TEST_F(GlyphCacheTest, EachFontFileHasItsOwnAtlasEvenInOneCacheFile) {
  // The regular font's atlas in the file the bold one is then opened with.
  ASSERT_TRUE(TtfFont::Open(kRegular, "DejaVuSans", cache)->glyphCount() > 0);
  const auto bold = TtfFont::Open(kBold, "DejaVuSans-Bold", cache);
  ASSERT_TRUE(bold);
  // The cache holds the regular font's key, so it must not supply glyphs for the bold one.
  EXPECT_FALSE(bold->glyphsFromCache());
  ExpectSameFont(*TtfFont::Open(kBold, "DejaVuSans-Bold"), *bold);
  // The key is computed from the font file's bytes, so two fonts differ whatever names they are
  // opened under.
  EXPECT_NE(TtfFont::SourceKey(Bytes(kRegular)), TtfFont::SourceKey(Bytes(kBold)));
}

TEST_F(GlyphCacheTest, AnUnwritableCacheOnlyCostsTheRasterisingAndAMissingFontIsNull) {
  fs::create_directories(folder);
  // A plain file with the folder's name keeps the cache folder from being created, so writing the
  // cache must fail.
  Put(folder / "cache", {1, 2, 3});  // a file where the cache folder should be
  CapturingLogSink log;
  const auto font = TtfFont::Open(kRegular, "DejaVuSans", cache);
  ASSERT_TRUE(font);
  // Forces the rasterising and the failed write; the font still has its glyphs, and the log check
  // below depends on this call.
  EXPECT_GT(font->glyphCount(), 180u);
  EXPECT_TRUE(log.ContainsSubstring("glyph cache of DejaVuSans not kept"));
  EXPECT_EQ(TtfFont::Open((folder / "none.ttf").string(), "none", cache), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("cannot read"));
}

TEST(GlyphAtlasFileTest, ReadsBackWhatItWroteAndOnlyForItsSource) {
  const fs::path file = fs::temp_directory_path() / ("glyph_atlas_file_test_" + std::to_string(getpid()));
  GlyphAtlas atlas;
  atlas.sourceKey = 0x1234'5678'9ABC'DEF0ull;
  atlas.width = 4;
  atlas.height = 2;
  // One byte for each pixel, 4 * 2 = 8, including both extremes 0 and 255.
  atlas.coverage = {0, 1, 2, 3, 250, 251, 252, 255};
  GlyphInfo g;
  g.advance = 7.5f;
  g.bounds = Rect{0.0f, -3.0f, 4.0f, 2.0f};
  g.uv = Vector4(0.0f, 0.5f, 1.0f, 1.0f);
  // The second glyph has a code point beyond ASCII and default metrics, and the order of the two
  // must survive the file.
  atlas.glyphs = {{U'A', g}, {U'€', GlyphInfo{}}};
  std::string error;
  GlyphAtlasFile::Refusal why;
  ASSERT_TRUE(GlyphAtlasFile::Write(file, atlas, error)) << error;
  const auto read = GlyphAtlasFile::Read(file, atlas.sourceKey, why);
  ASSERT_TRUE(read) << why.reason;
  EXPECT_EQ(read->width, 4);
  EXPECT_EQ(read->height, 2);
  EXPECT_EQ(read->coverage, atlas.coverage);
  ASSERT_EQ(read->glyphs.size(), 2u);
  EXPECT_EQ(read->glyphs[0].first, U'A');
  EXPECT_EQ(read->glyphs[0].second.advance, 7.5f);
  EXPECT_EQ(read->glyphs[0].second.bounds.y, -3.0f);
  EXPECT_EQ(read->glyphs[0].second.uv, g.uv);
  EXPECT_EQ(read->glyphs[1].first, U'€');

  // A key off by one is enough for refusal, reported as Stale and not as damage.
  EXPECT_FALSE(GlyphAtlasFile::Read(file, atlas.sourceKey + 1, why));
  EXPECT_EQ(why.kind, GlyphAtlasFile::Refusal::Kind::Stale);
  fs::remove(file);
  EXPECT_FALSE(GlyphAtlasFile::Read(file, atlas.sourceKey, why));
  EXPECT_EQ(why.kind, GlyphAtlasFile::Refusal::Kind::Missing);
  // Seven bytes for a 4 by 2 picture: Write must refuse. The file was removed above, so its
  // absence afterwards shows that nothing was left behind.
  atlas.coverage.pop_back();  // fewer pixels than the sides say
  EXPECT_FALSE(GlyphAtlasFile::Write(file, atlas, error));
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace engine
