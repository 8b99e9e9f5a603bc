/*
 * Loads a typeface, measures text with it and bakes glyph atlases on demand. Loading checks the
 * file, lets stb_truetype parse it and falls back to the built-in pixel font on failure. The
 * constructor then stores advances per pixel of size, which decide both what is drawable and how
 * wide it is. Drawing asks atlasFor for a bake, which is made once per size and kept in the font.
 * Measuring does not touch the atlases.
 */
#include "engine/Font.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/BuiltInFont.h"
#include "engine/Debug.h"
#include "engine/Utf8.h"

// stb keeps its functions private to this file so nothing else in the program can clash with them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-qual"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

// The font info points into data after stbtt_InitFont, so data must not be resized or replaced
// from then on. Holding both in one heap object lets ownership move without shifting either.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// Pixel heights a face is rasterised at; text draws from the smallest at or above its size.
constexpr int kBakeSizes[] = {12, 16, 24, 32, 48, 64};
constexpr int kAtlasWidth = 512;
constexpr int kLargestAtlasHeight = 4096;

// The built-in glyphs sit in a cell of 6 by 10 units: 5 by 8 of shape, one unit of spacing after
// it and one above the cap line. At its native size of 10 pixels each unit is one pixel.
constexpr int kBuiltInNativeSize = 10;
constexpr int kBuiltInAdvance = 6;
constexpr int kBuiltInAtlasCell = 7;  // a pixel of clear border keeps filtering off neighbours
constexpr int kBuiltInAtlasColumns = 16;

// What a face is baked with: printable ASCII and Latin-1, and the punctuation, arrows and marks
// the game's text uses.
std::vector<char32_t> bakedCodePoints() {
    // The ranges leave out control codes. They give 95 and 96 points, and the list adds 18, so at
    // most 209 are baked.
    std::vector<char32_t> points;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        points.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        points.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                       0x2190, 0x2191, 0x2192, 0x2193, 0x25B2, 0x25BC, 0x2713, 0x2715, 0xFFFD}) {
        points.push_back(c);
    }
    return points;
}

std::uint32_t readBigEndian(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
    // The first byte ends up highest: 00 01 00 00 reads as 0x00010000. Neither the position nor
    // the length is checked here, so callers must make sure the bytes exist.
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | data[at + static_cast<std::size_t>(i)];
    return value;
}

// stb_truetype trusts its input, so the table directory is checked against the file's length
// before it is handed over.
bool plausibleFontFile(const std::vector<unsigned char>& data) {
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kTableEntry = 16;
    if (data.size() < kHeader) return false;
    const std::uint32_t version = readBigEndian(data, 0, 4);
    if (version != 0x00010000 && version != 0x74727565) return false;  // TrueType outlines
    const std::size_t tables = readBigEndian(data, 4, 2);
    // The whole directory must fit before its entries are read: 10 tables need 12 + 160 = 172
    // bytes.
    if (tables == 0 || kHeader + tables * kTableEntry > data.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = kHeader + i * kTableEntry;
        // The sum needs 64 bits. In 32 bits, offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10
        // and pass the check.
        const std::uint64_t offset = readBigEndian(data, entry + 8, 4);
        const std::uint64_t length = readBigEndian(data, entry + 12, 4);
        if (offset + length > data.size()) return false;
    }
    return true;
}

bool readFile(const std::string& path, std::vector<unsigned char>& data) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Coverage rows top-down, as stb writes them, to a white texture with coverage in alpha and rows
// bottom-up.
TexturePtr coverageTexture(const std::string& name, const std::vector<unsigned char>& coverage,
                           int width, int height) {
    // Filling with 255 makes every pixel opaque white, so the loop has only alpha left to write.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto from = static_cast<std::size_t>(y * width + x);
            // Row 0 of the source goes to row height - 1, which turns the image bottom-up.
            const auto to = static_cast<std::size_t>((height - 1 - y) * width + x);
            rgba[to * 4 + 3] = coverage[from];
        }
    }
    return std::make_shared<Texture>(name, width, height, std::move(rgba));
}

// A box given top-down in atlas pixels, as uv corners of the bottom-up texture.
void setUv(AtlasGlyph& glyph, float x0, float y0, float x1, float y1, int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Flipping v swaps the roles of y0 and y1: the lower edge y1 gives the smaller v. In an atlas
    // 128 high, a box from y 0 to 32 gets v from 0.75 to 1.
    glyph.uvMin = Vector2(x0 / w, 1.0f - y1 / h);
    glyph.uvMax = Vector2(x1 / w, 1.0f - y0 / h);
}

std::unique_ptr<FontAtlas> packFace(const std::string& name, const std::vector<unsigned char>& data,
                                    const std::vector<int>& points, int size) {
    // Heights double from 128 to 4096 until all glyphs fit, so the texture is the shortest of
    // these that works. Each try starts with a blank image, and null is returned when none is
    // enough.
    for (int height = 128; height <= kLargestAtlasHeight; height *= 2) {
        std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasWidth * height), 0);
        std::vector<stbtt_packedchar> packed(points.size());
        stbtt_pack_context context;
        // The 0 means tightly packed rows and the 1 leaves a pixel between glyphs, so filtering
        // does not pick up a neighbour.
        if (!stbtt_PackBegin(&context, coverage.data(), kAtlasWidth, height, 0, 1, nullptr)) break;
        stbtt_pack_range range{};
        range.font_size = static_cast<float>(size);
        // stb declares this pointer non-const but does not write through it.
        range.array_of_unicode_codepoints = const_cast<int*>(points.data());
        range.num_chars = static_cast<int>(points.size());
        range.chardata_for_range = packed.data();
        const int fitted = stbtt_PackFontRanges(&context, data.data(), 0, &range, 1);
        // Ending the context before looking at the result frees it on the retry path as well.
        stbtt_PackEnd(&context);
        if (!fitted) continue;
        std::unordered_map<char32_t, AtlasGlyph> glyphs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            // Blank glyphs such as the space have an empty box. They get no atlas entry, while
            // their advance still comes from the font's metrics.
            if (p.x1 <= p.x0 || p.y1 <= p.y0) continue;
            AtlasGlyph glyph;
            // stb measures y downwards from the baseline, so the bottom edge is negated. With yoff
            // = -9 and yoff2 = 2, the glyph starts at y = -2 and is 11 high.
            glyph.offset = Vector2(p.xoff, -p.yoff2);
            glyph.size = Vector2(p.xoff2 - p.xoff, p.yoff2 - p.yoff);
            setUv(glyph, p.x0, p.y0, p.x1, p.y1, kAtlasWidth, height);
            glyphs.emplace(static_cast<char32_t>(points[i]), glyph);
        }
        return std::make_unique<FontAtlas>(
            static_cast<float>(size),
            coverageTexture(name + "@" + std::to_string(size), coverage, kAtlasWidth, height),
            std::move(glyphs));
    }
    return nullptr;
}

std::unique_ptr<FontAtlas> builtInAtlas() {
    const auto shapes = builtInGlyphs();
    // Rounds up so a part-filled last row still counts: 17 shapes give (17 + 15) / 16 = 2 rows.
    const int rows =
        static_cast<int>(shapes.size() + kBuiltInAtlasColumns - 1) / kBuiltInAtlasColumns;
    const int width = kBuiltInAtlasColumns * kBuiltInAtlasCell;
    // One clear row above and one below the shape, matching the clear columns in
    // kBuiltInAtlasCell.
    const int cellHeight = kBuiltInGlyphRows + 2;
    const int height = rows * cellHeight;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width * height), 0);
    std::unordered_map<char32_t, AtlasGlyph> glyphs;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const auto& columns = shapes[i].columns;
        if (std::all_of(columns.begin(), columns.end(), [](std::uint8_t c) { return c == 0; }))
            continue;  // a space: room but no shape
        // The + 1 steps over the clear border. Shape 17 sits in column 1 of row 1, so left is 1 *
        // 7 + 1 = 8.
        const int left = static_cast<int>(i % kBuiltInAtlasColumns) * kBuiltInAtlasCell + 1;
        const int top = static_cast<int>(i / kBuiltInAtlasColumns) * cellHeight + 1;
        for (int column = 0; column < kBuiltInGlyphColumns; ++column) {
            for (int row = 0; row < kBuiltInGlyphRows; ++row) {
                // A byte holds one column of the shape, with bit 0 as its top row.
                if (!(shapes[i].columns[static_cast<std::size_t>(column)] & (1u << row))) continue;
                coverage[static_cast<std::size_t>((top + row) * width + left + column)] = 255;
            }
        }
        AtlasGlyph glyph;
        // The lowest row hangs one pixel below the baseline, leaving room for descenders.
        glyph.offset = Vector2(0.0f, -1.0f);
        glyph.size = Vector2(kBuiltInGlyphColumns, kBuiltInGlyphRows);
        setUv(glyph, static_cast<float>(left), static_cast<float>(top),
              static_cast<float>(left + kBuiltInGlyphColumns),
              static_cast<float>(top + kBuiltInGlyphRows), width, height);
        glyphs.emplace(shapes[i].codePoint, glyph);
    }
    return std::make_unique<FontAtlas>(static_cast<float>(kBuiltInNativeSize),
                                       coverageTexture("font:built-in", coverage, width, height),
                                       std::move(glyphs));
}

}  // namespace

FontAtlas::FontAtlas(float pixelSize, TexturePtr texture,
                     std::unordered_map<char32_t, AtlasGlyph> glyphs)
    : mPixelSize(pixelSize), mTexture(std::move(texture)), mGlyphs(std::move(glyphs)) {
    // Reads the member, not the parameter, because the parameter has been moved from and the
    // stored pointers must refer to the map this atlas owns.
    for (const auto& [point, glyph] : mGlyphs) {
        if (point < mAscii.size()) mAscii[point] = &glyph;
    }
}

const AtlasGlyph* FontAtlas::find(char32_t codePoint) const {
    // The array is the full answer for ASCII, so null here means no glyph and the map need not be
    // searched.
    if (codePoint < mAscii.size()) return mAscii[codePoint];
    const auto found = mGlyphs.find(codePoint);
    return found == mGlyphs.end() ? nullptr : &found->second;
}

Font::Font(std::string name, std::unique_ptr<Face> face)
    : mName(std::move(name)), mFace(std::move(face)) {
    // Must come first, since the loop below copies from the mAdvances it fills.
    loadMetrics();
    // The marker is negative because 0 is a possible advance for a glyph the font does have.
    mAsciiAdvances.fill(-1.0f);
    for (const auto& [point, advance] : mAdvances) {
        if (point < mAsciiAdvances.size()) mAsciiAdvances[point] = advance;
    }
}

void Font::loadMetrics() {
    if (!mFace) {
        mAscent = 8.0f / kBuiltInNativeSize;
        mLineHeight = 1.0f;
        // Each built-in glyph advances 6 / 10 = 0.6 per pixel of size, so 12 pixels at size 20.
        for (const BuiltInGlyph& glyph : builtInGlyphs())
            mAdvances.emplace(glyph.codePoint, float(kBuiltInAdvance) / kBuiltInNativeSize);
        return;
    }
    const stbtt_fontinfo& info = mFace->info;
    // The scale for a height of 1 turns font units into fractions of the text size, so later calls
    // just multiply by the size.
    const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    mAscent = static_cast<float>(ascent) * scale;
    // descent is negative below the baseline, so subtracting it adds. Ascent 1900, descent -500
    // and gap 100 give a scale of 1/2400 and a line height of 2500 / 2400, about 1.04.
    mLineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
    for (char32_t point : bakedCodePoints()) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(point));
        // Index 0 means the face lacks the character. Leaving it out of mAdvances is what makes
        // drawnAs answer '?'.
        if (glyph == 0) continue;
        int advanceWidth = 0;
        int leftBearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advanceWidth, &leftBearing);
        mAdvances.emplace(point, static_cast<float>(advanceWidth) * scale);
    }
}

// Defined here because destroying mFace needs the complete Face type, which the header only
// declares.
Font::~Font() = default;

std::shared_ptr<const Font> Font::defaultFont() {
    // The result is kept for the whole run, even if it is the fallback, so the file is not tried
    // again through this function.
    static const std::shared_ptr<const Font> font = load(kDefaultPath);
    return font;
}

std::shared_ptr<const Font> Font::load(const std::string& path) {
    auto face = std::make_unique<Face>();
    if (!readFile(path, face->data)) {
        Debug::LogWarning("Font: cannot read \"" + path + "\"; using the built-in pixel font");
        return builtIn();
    }
    // The order matters: the file is checked before stb parses it, and the glyph lookup needs the
    // parsed info. A face without '?' is refused because missing characters are drawn as one.
    if (!plausibleFontFile(face->data) || !stbtt_InitFont(&face->info, face->data.data(), 0) ||
        stbtt_FindGlyphIndex(&face->info, '?') == 0) {
        Debug::LogWarning("Font: \"" + path +
                          "\" is not a usable TrueType font; using the built-in pixel font");
        return builtIn();
    }
    const std::size_t slash = path.find_last_of('/');
    // Without a slash the whole path is used; "a/b.ttf" becomes "font:b.ttf".
    std::string name = "font:" + path.substr(slash == std::string::npos ? 0 : slash + 1);
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const Font>(new Font(std::move(name), std::move(face)));
}

std::shared_ptr<const Font> Font::builtIn() {
    static const std::shared_ptr<const Font> font(new Font("font:built-in", nullptr));
    return font;
}

char32_t Font::drawnAs(char32_t codePoint) const {
    if (codePoint < 0x20 || codePoint == 0x7F) return 0;
    if (codePoint < mAsciiAdvances.size())
        return mAsciiAdvances[codePoint] >= 0.0f ? codePoint : U'?';
    return mAdvances.count(codePoint) ? codePoint : U'?';
}

float Font::unitAdvance(char32_t drawn) const {
    // A drawn value of 0 finds the -1 marker, and the max turns it into zero width, so control
    // characters do not move the pen back.
    if (drawn < mAsciiAdvances.size()) return std::max(mAsciiAdvances[drawn], 0.0f);
    const auto found = mAdvances.find(drawn);
    return found == mAdvances.end() ? 0.0f : found->second;
}

float Font::advance(char32_t codePoint, float size) const {
    return unitAdvance(drawnAs(codePoint)) * size;
}

float Font::lineWidth(std::string_view line, float size) const {
    // Added glyph by glyph at the asked size, as layout does, so both agree to the last bit.
    float width = 0.0f;
    // The loop has no step of its own; nextCodePoint moves `at` past what it read.
    for (std::size_t at = 0; at < line.size();)
        width += advance(nextCodePoint(line, at), size);
    return width;
}

const FontAtlas& Font::atlasFor(float pixelSize) const {
    if (!mFace) return bake(kBuiltInNativeSize);
    for (int size : kBakeSizes) {
        // The sizes ascend, so the first match is the smallest that is large enough: 13 uses the
        // 16 bake.
        if (pixelSize <= static_cast<float>(size)) return bake(static_cast<float>(size));
    }
    // Above 64 the largest bake is used and has to be scaled up.
    return bake(static_cast<float>(std::end(kBakeSizes)[-1]));
}

const FontAtlas& Font::bake(float bakeSize) const {
    const int size = static_cast<int>(bakeSize);
    // Creates an empty slot on first use. Atlases are held by pointer and not removed, so returned
    // references last as long as the font.
    auto& slot = mAtlases[size];
    if (slot) return *slot;
    if (!mFace) {
        slot = builtInAtlas();
        return *slot;
    }
    std::vector<int> points;
    for (const auto& [point, advance] : mAdvances)
        points.push_back(static_cast<int>(point));
    // The map's order is unspecified; sorting gives the packer the same list for every size.
    std::sort(points.begin(), points.end());
    slot = packFace(mName, mFace->data, points, size);
    if (!slot) {
        Debug::LogWarning(mName + ": glyphs at " + std::to_string(size) +
                          " pixels do not fit an atlas; that size draws nothing");
        // Storing an empty atlas means the failed packing and its warning happen once per size.
        // Its texture is null and find returns null for every character.
        slot = std::make_unique<FontAtlas>(bakeSize, nullptr,
                                           std::unordered_map<char32_t, AtlasGlyph>{});
    }
    return *slot;
}
