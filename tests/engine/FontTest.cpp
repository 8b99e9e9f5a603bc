// Fonts: the TrueType face and the built-in pixel font measure consistently, their atlases hold
// white glyphs with coverage in alpha, and a font that cannot be read falls back with a warning.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Font.h"
#include "engine/Utf8.h"
#include "support/EngineFixture.h"

namespace {

// Adds two things to the engine fixture: warnings read piece by piece from the log, and scratch
// files that are removed when the test ends.
class FontTest : public EngineTest {
  protected:
    // Returns the warnings logged since the previous call and moves the mark forward, so that each
    // case in a loop sees only its own.
    std::vector<std::string> takeWarnings() {
        std::vector<std::string> warnings = loggedSince(mMark, LogLevel::warning);
        mMark = Debug::lastSequence();
        return warnings;
    }

    std::string scratchFile(const std::string& name, const std::string& bytes) {
        const auto path = std::filesystem::temp_directory_path() / ("font-test-" + name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to a reader. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        mScratch.push_back(path);
        return path.string();
    }

    void TearDown() override {
        for (const auto& path : mScratch)
            std::filesystem::remove(path);
        EngineTest::TearDown();
    }

    // Set when the fixture is constructed, so warnings logged before that are not counted.
    std::uint64_t mMark = Debug::lastSequence();
    std::vector<std::filesystem::path> mScratch;
};

// The sum of the alpha of a texture's pixels inside a uv box.
int coverageIn(const Texture& texture, Vector2 uvMin, Vector2 uvMax) {
    int total = 0;
    // Converts uv to whole pixels, rounding down. The upper bounds x1 and y1 are exclusive, so an
    // empty box sums to 0.
    const int x0 = static_cast<int>(uvMin.x * texture.width());
    const int x1 = static_cast<int>(uvMax.x * texture.width());
    const int y0 = static_cast<int>(uvMin.y * texture.height());
    const int y1 = static_cast<int>(uvMax.y * texture.height());
    // Pixels are stored row by row, four bytes each with alpha last. In a texture 256 wide, the
    // alpha of pixel (2, 1) is at (256 + 2) * 4 + 3 = 1035.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            total += texture.pixels()[static_cast<std::size_t>(y * texture.width() + x) * 4 + 3];
    }
    return total;
}

TEST_F(FontTest, TheDefaultFontIsTheTrueTypeFace) {
    const auto font = Font::defaultFont();
    ASSERT_FALSE(font->isBuiltIn()) << "is fonts-dejavu-core installed?";
    EXPECT_EQ(font->name(), "font:DejaVuSans.ttf");
}

// Layout relies on a line being the plain sum of its advances, with no kerning between letters,
// and on widths and heights growing in proportion to the size. Both fonts must obey this, since
// either may be in use.
TEST_F(FontTest, LinesMeasureAsTheirAdvancesAtAnySize) {
    for (const auto& font : {Font::defaultFont(), Font::builtIn()}) {
        SCOPED_TRACE(font->name());
        const float a = font->advance(U'W', 20.0f);
        const float b = font->advance(U'i', 20.0f);
        EXPECT_GT(a, 0.0f);
        EXPECT_FLOAT_EQ(font->lineWidth("Wi", 20.0f), a + b);
        EXPECT_FLOAT_EQ(font->lineWidth("Wi", 40.0f), 2.0f * (a + b));
        EXPECT_FLOAT_EQ(font->lineHeight(40.0f), 2.0f * font->lineHeight(20.0f));
        EXPECT_FLOAT_EQ(font->lineWidth("\u00B7", 20.0f), font->advance(U'\u00B7', 20.0f));
        EXPECT_FLOAT_EQ(font->advance(U'\u4E2D', 20.0f), font->advance(U'?', 20.0f))
            << "what the font lacks stands in as '?'";
        EXPECT_EQ(font->advance(U'\t', 20.0f), 0.0f);
    }
    EXPECT_GT(Font::defaultFont()->advance(U'W', 20.0f), Font::defaultFont()->advance(U'i', 20.0f))
        << "the face is proportional";
}

TEST_F(FontTest, TheBuiltInFontIsAFixedGridOfSixByTen) {
    const auto font = Font::builtIn();
    // Three cells, each 6 wide at size 10, make 18. The ascent of 16 at size 20 means that 8 of
    // the 10 rows lie above the baseline.
    EXPECT_FLOAT_EQ(font->lineWidth("abc", 10.0f), 18.0f);
    EXPECT_FLOAT_EQ(font->lineWidth("abc", 20.0f), 36.0f);
    EXPECT_FLOAT_EQ(font->lineHeight(20.0f), 20.0f);
    EXPECT_FLOAT_EQ(font->ascent(20.0f), 16.0f);
}

TEST_F(FontTest, AtlasesAreWhiteWithGlyphCoverageInAlpha) {
    for (const auto& font : {Font::defaultFont(), Font::builtIn()}) {
        SCOPED_TRACE(font->name());
        const FontAtlas& atlas = font->atlasFor(20.0f);
        ASSERT_TRUE(atlas.texture());
        const Texture& texture = *atlas.texture();
        std::size_t coloured = 0;
        // Steps one RGBA pixel at a time and only counts the offenders, so a bad atlas gives one
        // failure and not one per pixel. Fully transparent pixels have to be white too.
        for (std::size_t i = 0; i < texture.pixels().size(); i += 4) {
            const auto* p = &texture.pixels()[i];
            coloured += p[0] != 255 || p[1] != 255 || p[2] != 255;
        }
        EXPECT_EQ(coloured, 0u);
        const AtlasGlyph* a = atlas.find(U'A');
        ASSERT_NE(a, nullptr);
        // More than four fully opaque pixels' worth of alpha, enough to tell a drawn letter from
        // an empty box.
        EXPECT_GT(coverageIn(texture, a->uvMin, a->uvMax), 255 * 4);
        EXPECT_GT(a->size.y, 0.0f);
        EXPECT_EQ(atlas.find(U' '), nullptr) << "a space draws nothing";
        const AtlasGlyph* g = atlas.find(U'g');
        ASSERT_NE(g, nullptr);
        EXPECT_LT(g->offset.y, 0.0f) << "descenders go below the baseline";
    }
}

TEST_F(FontTest, TextDrawsFromTheSmallestBakeAtOrAboveItsSize) {
    const auto font = Font::defaultFont();
    EXPECT_EQ(font->atlasFor(20.0f).pixelSize(), 24.0f);
    EXPECT_EQ(font->atlasFor(24.0f).pixelSize(), 24.0f);
    // Beyond the largest bake there is nothing at or above the size, so the largest one, 64, is
    // used.
    EXPECT_EQ(font->atlasFor(200.0f).pixelSize(), 64.0f);
    // Compares addresses: both sizes must get the very same atlas object, not two equal ones.
    EXPECT_EQ(&font->atlasFor(23.0f), &font->atlasFor(17.0f)) << "baked once";
}

TEST_F(FontTest, AFontThatCannotBeReadFallsBackWithOneWarning) {
    std::ifstream real(Font::kDefaultPath, std::ios::binary);
    // The whole face is read so that a cut version can be written below. Were the file absent, the
    // string would be empty and substr(0, 2000) would still be valid, giving an empty file.
    const std::string face((std::istreambuf_iterator<char>(real)),
                           std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string path;
        const char* warning;
    };
    const Case cases[] = {
        {"missing", "/nonexistent/face.ttf", "cannot read"},
        {"not a font", scratchFile("text.ttf", "just some words, no tables"), "not a usable"},
        {"empty", scratchFile("empty.ttf", ""), "not a usable"},
        {"cut short", scratchFile("short.ttf", face.substr(0, 2000)), "not a usable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto font = Font::load(c.path);
        EXPECT_TRUE(font->isBuiltIn());
        // Taken in each pass, so the count of one applies to this case alone.
        const auto warnings = takeWarnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], ::testing::HasSubstr(c.warning));
        EXPECT_GT(font->lineWidth("still measures", 12.0f), 0.0f);
    }
}

TEST(Utf8Test, CodePointsAndBadBytes) {
    struct Case {
        const char* what;
        std::string text;
        std::u32string points;
    };
    // A malformed sequence yields one U+FFFD for each byte that can't be used, and reading resumes
    // at the very next byte. So E2 82 at the end gives two, and in "interrupted" the "(" after E2
    // is kept, not swallowed.
    const Case cases[] = {
        {"ascii", "ab", U"ab"},
        {"two, three and four bytes", "\u00B7\u20AC\U0001F600", U"\u00B7\u20AC\U0001F600"},
        {"a stray continuation", "a\x80z", U"a\uFFFDz"},
        {"cut off at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF!", U"\uFFFD\uFFFD!"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"interrupted", "\xE2(x", U"\uFFFD(x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u32string read;
        // nextCodePoint moves `at` forward itself. It has to advance on bad bytes as well, or this
        // loop would not end.
        for (std::size_t at = 0; at < c.text.size();)
            read.push_back(nextCodePoint(c.text, at));
        EXPECT_EQ(read, c.points);
    }
}

}  // namespace
