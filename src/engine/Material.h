// How a surface looks: a colour, an optional texture, a shading model and named parameters
// that particular effects read. Renderers share materials; a renderer that changes its own look
// takes a private copy first (MeshRenderer::material).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"

class Texture {
  public:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    const std::string& name() const { return mName; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Rows bottom-up, four bytes a pixel.
    const std::vector<std::uint8_t>& pixels() const { return mPixels; }

  private:
    std::string mName;
    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
};

using TexturePtr = std::shared_ptr<const Texture>;

enum class Shading {
    unlit,  // the colour as it is
    lit,    // ambient plus one directional light on the face normals
};

class Material {
  public:
    explicit Material(std::string name, Color color = Color::white(),
                      Shading shading = Shading::lit)
        : name(std::move(name)), color(color), shading(shading) {}

    std::string name;
    Color color;
    TexturePtr mainTexture;  // may be null: the colour alone
    Shading shading;
    bool transparent = false;  // drawn after opaque surfaces, blended by alpha

    bool drawsTransparent() const { return transparent || color.a < 1.0f; }

    void SetFloat(const std::string& property, float value) { mFloats[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasFloat(const std::string& property) const { return mFloats.count(property) > 0; }
    void SetTexture(const std::string& property, TexturePtr texture);
    // The texture under `property`; "_MainTex" is the main texture. Null when unset.
    TexturePtr GetTexture(const std::string& property) const;

  private:
    std::map<std::string, float, std::less<>> mFloats;
    std::map<std::string, TexturePtr, std::less<>> mTextures;
};

using MaterialPtr = std::shared_ptr<Material>;

// A material with a float "_Cutoff" and a main texture is cut out: where the texture's alpha is
// below the cut-off nothing is drawn, and the texture "_SymbolMap", when set, is laid over the
// rest by its own alpha (an emblem on a sail).
struct Cutout {
    float cutoff = 0.0f;
    TexturePtr symbol;  // may be null
};

// The cut-out of `material`; nothing when it is drawn whole.
std::optional<Cutout> cutoutOf(const Material& material);
