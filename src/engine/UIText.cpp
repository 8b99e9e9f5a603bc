/*
 * Breaks text into lines of byte ranges and draws them glyph by glyph from the font's atlas.
 * layoutText() splits at line breaks and passes each paragraph to one Wrapper, which appends
 * finished lines to the layout. drawText() cuts the text by those ranges, so it needs the same
 * text, font and size that the layout was made from. Widths stay in virtual pixels until drawing
 * applies the scale.
 */
#include "engine/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/Utf8.h"

namespace {

// Greedy wrapping of one paragraph (text between line breaks) into `out`.
class Wrapper {
  public:
    Wrapper(const Font& font, std::string_view text, float size, float maxWidth,
            std::vector<TextLayout::Line>& out)
        : mFont(font), mText(text), mSize(size), mMaxWidth(maxWidth), mOut(out) {}

    // Resets the line state first, so one Wrapper can serve every paragraph in turn.
    void run(std::size_t begin, std::size_t end) {
        mStart = begin;
        mWidth = 0.0f;
        mSpace = Space{};
        for (std::size_t at = begin; at < end;) {
            const std::size_t here = at;
            const char32_t point = nextCodePoint(mText, at);
            place(point, here, at);
        }
        // Runs even when the paragraph is empty, so a blank line keeps its height: "a\n\nb" gives
        // three lines.
        emit(end, mWidth);
    }

  private:
    // Where the last space of the current line is, to break there.
    struct Space {
        static constexpr std::size_t kNone = std::string_view::npos;
        std::size_t at = kNone;  // the space's first byte: the line ends here; kNone: no space
        std::size_t after = 0;   // the next line starts here
        float widthBefore = 0.0f;
    };

    void place(char32_t point, std::size_t here, std::size_t next) {
        const float advance = mFont.advance(point, mSize);
        // The first character of a line never counts as overflowing, so one wider than the limit
        // still gets placed and no empty line is made before it.
        const bool overflows = mMaxWidth > 0.0f && mWidth + advance > mMaxWidth && here > mStart;
        // A space that does not fit is itself the break: it ends the line and belongs to neither
        // side.
        if (overflows && point == U' ') {
            emit(here, mWidth);
            startLine(next);
            return;
        }
        if (overflows) breakBefore(here);
        // What moved down from the broken line fitted there, but may not with this character.
        if (overflows && mWidth + advance > mMaxWidth && here > mStart) {
            emit(here, mWidth);
            startLine(here);
        }
        // Recorded before the advance is added, so a line broken here does not count the space in
        // its width.
        if (point == U' ') mSpace = Space{here, next, mWidth};
        mWidth += advance;
    }

    void breakBefore(std::size_t here) {
        if (mSpace.at == Space::kNone) {
            emit(here, mWidth);
            startLine(here);
            return;
        }
        // With 10-wide characters and a limit of 50, "abc def" overflows at 'e': the line "abc"
        // goes out with width 30, and the next starts at 'd' with width 10 before 'e' is added.
        emit(mSpace.at, mSpace.widthBefore);
        // Copied first because startLine() clears mSpace.
        const std::size_t resume = mSpace.after;
        startLine(resume);
        mWidth = mFont.lineWidth(mText.substr(resume, here - resume), mSize);
    }

    void startLine(std::size_t at) {
        mStart = at;
        mWidth = 0.0f;
        mSpace = Space{};
    }

    void emit(std::size_t end, float width) { mOut.push_back({mStart, end, width}); }

    const Font& mFont;
    std::string_view mText;
    float mSize;
    float mMaxWidth;
    std::vector<TextLayout::Line>& mOut;
    std::size_t mStart = 0;
    float mWidth = 0.0f;
    Space mSpace;
};

float alignedStart(TextAlignment alignment, float blockWidth, float lineWidth) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0.0f;
        case TextAlignment::Center:
            return (blockWidth - lineWidth) * 0.5f;
        case TextAlignment::Right:
            return blockWidth - lineWidth;
    }
    return 0.0f;
}

void drawLine(DrawList2D& list, const Font& font, std::string_view line, float size, Vector2 pen,
              Vector2 scale, Color color) {
    const float pixelSize = size * scale.y;
    const FontAtlas& atlas = font.atlasFor(pixelSize);
    // The atlas may hold glyphs at another size than the one wanted, so this scales them to fit.
    // Size 22 at scale 1.5 asks for 33 pixels; from a 32-pixel atlas each glyph grows by 33 / 32.
    const Vector2 glyphScale = scale * (size / atlas.pixelSize());
    for (std::size_t at = 0; at < line.size();) {
        const char32_t point = nextCodePoint(line, at);
        const char32_t drawn = font.drawnAs(point);
        if (const AtlasGlyph* glyph = drawn ? atlas.find(drawn) : nullptr) {
            const Vector2 min = pen + glyph->offset * glyphScale;
            list.addRect(min, min + glyph->size * glyphScale, color, atlas.texture(), glyph->uvMin,
                         glyph->uvMax);
        }
        // Advances by the original character, even when another or none is drawn, because the
        // layout measured that one.
        pen.x += font.advance(point, size) * scale.x;
    }
}

}  // namespace

TextLayout layoutText(const Font& font, std::string_view text, float size, float maxWidth) {
    TextLayout layout;
    if (text.empty()) return layout;
    Wrapper wrapper(font, text, size, maxWidth, layout.lines);
    std::size_t begin = 0;
    while (true) {
        // Without another line break find() returns npos, which min() turns into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        wrapper.run(begin, end);
        if (end == text.size()) break;
        // After a final '\n' this equals the text's size, and the next round adds an empty last
        // line.
        begin = end + 1;
    }
    for (const TextLayout::Line& line : layout.lines)
        layout.size.x = std::max(layout.size.x, line.width);
    layout.size.y = font.lineHeight(size) * static_cast<float>(layout.lines.size());
    return layout;
}

void drawText(DrawList2D& list, const Font& font, std::string_view text, const TextLayout& layout,
              float size, TextAlignment alignment, Vector2 topLeft, Vector2 scale, Color color) {
    const float ascent = font.ascent(size);
    const float lineHeight = font.lineHeight(size);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        const float x = alignedStart(alignment, layout.size.x, line.width);
        const float baseline = ascent + lineHeight * static_cast<float>(i);
        // Whole pixels for the pen keep every line's glyphs on the same pixel grid.
        const Vector2 pen(std::round(topLeft.x + x * scale.x),
                          std::round(topLeft.y - baseline * scale.y));
        drawLine(list, font, text.substr(line.begin, line.end - line.begin), size, pen, scale,
                 color);
    }
}
