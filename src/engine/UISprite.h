// A widget that shows a rectangle: plain, or sliced into a panel with rounded corners; in one
// colour or showing a texture; filled from the left by fillAmount, for bars.
#pragma once

#include "engine/Material.h"
#include "engine/UIWidget.h"

class UISprite : public UIWidget {
  public:
    enum class Type {
        Simple,  // the texture (or colour) stretched over the rectangle
        Sliced,  // corners kept at cornerRadius, edges and middle stretched
    };

    Type type = Type::Simple;
    float cornerRadius = 8.0f;  // virtual pixels, Sliced
    float fillAmount = 1.0f;    // 0..1: the part shown, from the left edge
    TexturePtr texture;         // may be null: the colour alone (Sliced: a rounded panel)
    // Texture pixels at each edge of a sliced texture that form its corners; 0: half the texture,
    // for a texture that is one round shape.
    float textureBorder = 0.0f;

    void describe(FieldVisitor& fields) const override;

  protected:
    void draw(DrawList2D& list, const UIPlacement& placement) const override;
};
