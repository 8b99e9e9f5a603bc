// Text layout and labels: line breaks, wrapping, measuring with the TrueType face and with the
// built-in font, and what a label's rectangle is.
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/UIFixture.h"
#include "engine/UILabel.h"
#include "engine/UIText.h"

namespace {

using ::testing::ElementsAre;

// A layout line holds only a half-open range of offsets, so the text passed here must be the one
// that was laid out. The pieces are copied into strings and do not depend on it afterwards.
std::vector<std::string> lineTexts(std::string_view text, const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines)
        lines.emplace_back(text.substr(line.begin, line.end - line.begin));
    return lines;
}

// The built-in font at size 10 gives every character 6 pixels, which makes widths easy to read.
TEST(TextLayoutTest, LinesBreakAtNewlinesAndWrapBeforeWordsThatDoNotFit) {
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // A maxWidth of 0 turns wrapping off. Otherwise a line may fill the width exactly: "aaa bbb"
    // is 7 x 6 = 42 pixels, so it holds at 42 and splits at 41. A word too long for a line of its
    // own is cut, at four characters (24 pixels) for a width of 25. A newline at the end opens one
    // more, empty line, while a backslash followed by the letter n is plain text.
    const Case cases[] = {
        {"one\ntwo", 0, {"one", "two"}},
        {"a\\nb", 0, {"a\\nb"}},
        {"ends\n", 0, {"ends", ""}},
        {"\n\n", 0, {"", "", ""}},
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 45, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 42, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 41, {"aaa", "bbb", "ccc"}},
        {"abcdefghij", 25, {"abcd", "efgh", "ij"}},
        {"ab abcdefgh", 30, {"ab", "abcde", "fgh"}},
        {"wrap here\nand here", 30, {"wrap", "here", "and", "here"}},
    };
    const auto font = Font::builtIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" at " << c.maxWidth);
        const TextLayout layout = layoutText(*font, c.text, 10.0f, c.maxWidth);
        EXPECT_EQ(lineTexts(c.text, layout), c.lines);
        // The space at which a line wraps is outside its range and adds nothing to its width.
        for (const TextLayout::Line& line : layout.lines)
            EXPECT_FLOAT_EQ(line.width, 6.0f * static_cast<float>(line.end - line.begin));
        EXPECT_FLOAT_EQ(layout.size.y, 10.0f * static_cast<float>(c.lines.size()));
    }
    // Empty text has no lines at all, unlike a lone newline character, which would separate two
    // empty ones.
    EXPECT_TRUE(layoutText(*font, "", 10.0f, 0.0f).lines.empty());
    EXPECT_EQ(layoutText(*font, "", 10.0f, 0.0f).size, Vector2(0.0f));
}

TEST(TextLayoutTest, WrappedTrueTypeLinesFitAndKeepEveryWord) {
    const auto font = Font::defaultFont();
    const std::string text =
        "Capture the obelisks before the tide turns, then hold the harbour until dawn.";
    const TextLayout layout = layoutText(*font, text, 20.0f, 180.0f);
    EXPECT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const TextLayout::Line& line : layout.lines) {
        const std::string_view shown =
            std::string_view(text).substr(line.begin, line.end - line.begin);
        EXPECT_LE(line.width, 180.0f) << shown;
        // The stored width must equal a fresh measurement of the same characters, so this compares
        // exactly.
        EXPECT_EQ(line.width, font->lineWidth(shown, 20.0f));
        // Wrapping drops the single space at each break, so putting one back between lines must
        // give the original text. This works because the text has no newlines, no double spaces
        // and no word wider than 180 pixels.
        joined += (joined.empty() ? "" : " ") + std::string(shown);
    }
    EXPECT_EQ(joined, text);
    EXPECT_FLOAT_EQ(layout.size.y,
                    font->lineHeight(20.0f) * static_cast<float>(layout.lines.size()));
}

class UILabelTest : public UITest {};

TEST_F(UILabelTest, ALabelIsAsBigAsItsPrintedText) {
    // The expected sizes come from the font's own measurements, so the same checks serve both
    // faces.
    for (const auto& font : {Font::defaultFont(), Font::builtIn()}) {
        SCOPED_TRACE(font->name());
        GameObject& root = makeRoot();
        auto& label = makeObject("Label", root, {0, 0}).AddComponent<UILabel>();
        label.font = font;
        label.fontSize = 30.0f;
        label.text = "Energy\nGold 120";
        label.pivot = UIWidget::Pivot::TopLeft;
        // The widest line sets the width. Which of the two that is depends on the face.
        const float width =
            std::max(font->lineWidth("Energy", 30.0f), font->lineWidth("Gold 120", 30.0f));
        EXPECT_EQ(label.printedSize(), Vector2(width, 2.0f * font->lineHeight(30.0f)));
        // With a top left pivot at the screen centre, the rectangle hangs down from the position:
        // y runs from minus the printed height to 0.
        EXPECT_EQ(label.screenRect(),
                  (Rect{onScreen({0, -label.printedSize().y}), onScreen({width, 0})}));
        label.text = "Energy";
        EXPECT_EQ(label.layout().lines.size(), 1u) << "a new text lays out again";
        // The size is read straight after the change, so a layout kept from size 30 would fail
        // here.
        label.fontSize = 15.0f;
        EXPECT_FLOAT_EQ(label.printedSize().x, font->lineWidth("Energy", 15.0f));
        // Clears this round's root and label so that the next font starts in an empty world.
        World::destroyAll();
    }
}

}  // namespace
