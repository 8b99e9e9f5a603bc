// Breaking text into lines and drawing it from a font's atlas, for labels and pop-up lists.
// Layout works in virtual pixels; drawing turns it into screen pixels with the widget's scale.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/DrawList2D.h"
#include "engine/Font.h"

enum class TextAlignment { Left, Center, Right };

struct TextLayout {
    struct Line {
        std::size_t begin = 0;  // bytes of the text
        std::size_t end = 0;
        float width = 0.0f;
    };
    std::vector<Line> lines;
    Vector2 size{0.0f};  // the widest line by the number of lines times the line height
};

// Lines end at each '\n' and, when `maxWidth` is positive, before a word that would pass it; the
// space a line breaks at is dropped, and a word wider than `maxWidth` on its own breaks between
// characters. Empty text has no lines.
TextLayout layoutText(const Font& font, std::string_view text, float size, float maxWidth);

// Draws laid-out text with the top left of its block at `topLeft` (screen pixels), each virtual
// pixel `scale` screen pixels; lines are aligned within the block's width.
void drawText(DrawList2D& list, const Font& font, std::string_view text, const TextLayout& layout,
              float size, TextAlignment alignment, Vector2 topLeft, Vector2 scale, Color color);
