// A widget that shows text. Its rectangle is the text's printed size, placed by its pivot; lines
// are aligned within that rectangle. The text is shown as written: '\n' breaks a line, and a
// backslash followed by 'n' is two characters like any others.
#pragma once

#include <memory>
#include <string>

#include "engine/Font.h"
#include "engine/UIText.h"
#include "engine/UIWidget.h"

class UILabel : public UIWidget {
  public:
    using Alignment = TextAlignment;
    enum class Effect { None, Shadow, Outline };

    std::string text;
    float fontSize = 24.0f;  // virtual pixels, ascent to descent
    Alignment alignment = Alignment::Left;
    float maxWidth = 0.0f;  // virtual pixels lines wrap at; 0 breaks only at '\n'
    Effect effect = Effect::None;
    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.75f);
    Vector2 effectDistance{1.0f, 1.0f};  // virtual pixels; a shadow falls right and down
    std::shared_ptr<const Font> font;    // null: Font::defaultFont()

    // The size the text prints at, virtual pixels: its widest line by its lines' height.
    Vector2 size() const override;
    Vector2 printedSize() const { return size(); }
    // The text broken into lines; kept until the text, font, size or wrap width changes.
    const TextLayout& layout() const;
    const Font& activeFont() const;

    void describe(FieldVisitor& fields) const override;

  protected:
    void draw(DrawList2D& list, const UIPlacement& placement) const override;

  private:
    struct Cache {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0.0f;
        float maxWidth = 0.0f;
        TextLayout layout;
    };
    mutable Cache mCache;
};
