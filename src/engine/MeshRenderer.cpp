/*
 * Gives a renderer its own copy of a material on first request, so later edits do not reach other
 * renderers.
 */
#include "engine/MeshRenderer.h"

Material* MeshRenderer::material(std::size_t index) {
    if (index >= mMaterials.size() || !mMaterials[index]) return nullptr;
    if (mOwned.size() < mMaterials.size()) mOwned.resize(mMaterials.size(), false);
    if (!mOwned[index]) {
        mMaterials[index] = std::make_shared<Material>(*mMaterials[index]);
        mOwned[index] = true;
    }
    return mMaterials[index].get();
}
