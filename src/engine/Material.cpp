/*
 * Checks pixel data when a texture is built and keeps a material's named parameters, from which
 * cutoutOf decides whether a surface is cut out.
 */
#include "engine/Material.h"

#include <stdexcept>

namespace {
constexpr const char* kMainTexture = "_MainTex";
constexpr const char* kCutoff = "_Cutoff";
constexpr const char* kSymbolMap = "_SymbolMap";
}  // namespace

std::optional<Cutout> cutoutOf(const Material& material) {
    // The test is for presence, not value, so a cut-off set to 0 still yields a Cutout.
    if (!material.mainTexture || !material.HasFloat(kCutoff)) return std::nullopt;
    return Cutout{material.GetFloat(kCutoff), material.GetTexture(kSymbolMap)};
}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : mName(std::move(name)), mWidth(width), mHeight(height), mPixels(std::move(rgba)) {
    // Widening before multiplying keeps large sizes from overflowing int; a 2x2 texture needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 || mPixels.size() != std::size_t(width) * height * 4) {
        throw std::invalid_argument("texture " + mName + ": " + std::to_string(width) + "x" +
                                    std::to_string(height) + " does not match its " +
                                    std::to_string(mPixels.size()) + " bytes of pixels");
    }
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = mFloats.find(property);
    return it == mFloats.end() ? fallback : it->second;
}

void Material::SetTexture(const std::string& property, TexturePtr texture) {
    // The main texture lives only in the public field, so access by name and direct assignment
    // can't disagree.
    if (property == kMainTexture) {
        mainTexture = std::move(texture);
        return;
    }
    mTextures[property] = std::move(texture);
}

TexturePtr Material::GetTexture(const std::string& property) const {
    if (property == kMainTexture) return mainTexture;
    auto it = mTextures.find(property);
    // A stored null reads the same as an unset property.
    return it == mTextures.end() ? nullptr : it->second;
}
