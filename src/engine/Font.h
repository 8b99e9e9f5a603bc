// The UI's typeface: glyph shapes in atlas textures plus the metrics to measure and place text.
//
// A TrueType face is rasterised lazily into one atlas per bake size (a few fixed pixel heights);
// text at any other size draws from the nearest bake at or above it, scaled down, so small text
// stays sharp without an atlas per size. Measuring uses the face's exact metrics at the asked
// size, never a bake's rounded ones, so a line measures the same whatever size it draws at. When
// no face can be read, the built-in 5x7 pixel font stands in with the same interface.
//
// Sizes are pixel heights: ascent to descent of the face. Atlases are white with the coverage in
// alpha, rows bottom-up. Code points the font lacks draw and measure as '?'; control characters
// draw nothing and take no room (line breaks are the layout's business).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Material.h"
#include "engine/MathTypes.h"

// One glyph in an atlas, in the atlas's pixels.
struct AtlasGlyph {
    Vector2 offset{0.0f};  // bottom-left corner from the pen on the baseline, y up
    Vector2 size{0.0f};
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
};

// The glyphs of one font rasterised at one pixel size.
class FontAtlas {
  public:
    FontAtlas(float pixelSize, TexturePtr texture, std::unordered_map<char32_t, AtlasGlyph> glyphs);

    float pixelSize() const { return mPixelSize; }
    const TexturePtr& texture() const { return mTexture; }
    // The glyph's place in the atlas; nullptr when it has none (spaces, code points not baked).
    const AtlasGlyph* find(char32_t codePoint) const;

  private:
    float mPixelSize;
    TexturePtr mTexture;
    std::unordered_map<char32_t, AtlasGlyph> mGlyphs;
    std::array<const AtlasGlyph*, 128> mAscii{};  // into mGlyphs, whose nodes stay put
};

class Font {
  public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The face at kDefaultPath, read on first use; the built-in font when it cannot be.
    static std::shared_ptr<const Font> defaultFont();
    // The face in a TrueType file; the built-in font, with a warning, when the file is missing
    // or is not a font.
    static std::shared_ptr<const Font> load(const std::string& path);
    // The built-in 5x7 pixel font.
    static std::shared_ptr<const Font> builtIn();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return mName; }
    bool isBuiltIn() const { return mFace == nullptr; }

    // Baseline to the top of a line, at `size` pixels.
    float ascent(float size) const { return mAscent * size; }
    // Baseline to baseline, at `size` pixels.
    float lineHeight(float size) const { return mLineHeight * size; }
    // How far the pen moves past `codePoint` at `size` pixels.
    float advance(char32_t codePoint, float size) const;
    // The advances of one line of UTF-8 text added up; line breaks in it count as nothing.
    float lineWidth(std::string_view line, float size) const;

    // The atlas to draw text of `pixelSize` from; baked on first use.
    const FontAtlas& atlasFor(float pixelSize) const;
    // The code point `codePoint` is drawn as: itself, '?' when the font lacks it, 0 when it
    // draws nothing.
    char32_t drawnAs(char32_t codePoint) const;

  private:
    struct Face;
    Font(std::string name, std::unique_ptr<Face> face);

    void loadMetrics();
    const FontAtlas& bake(float bakeSize) const;
    float unitAdvance(char32_t drawn) const;

    std::string mName;
    std::unique_ptr<Face> mFace;                    // null: the built-in font
    float mAscent = 0.8f;                           // per pixel of size
    float mLineHeight = 1.0f;                       // per pixel of size
    std::unordered_map<char32_t, float> mAdvances;  // per pixel of size, for every drawable point
    std::array<float, 128> mAsciiAdvances{};        // the same for ASCII; negative: not drawable
    mutable std::map<int, std::unique_ptr<FontAtlas>> mAtlases;  // by bake size
};
