// Draws a mesh at its object's transform, one material per sub-mesh.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

class MeshRenderer final : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials)
        : mesh(std::move(mesh)), mMaterials(std::move(materials)) {}

    MeshPtr mesh;  // may be null: nothing is drawn

    // The shared materials, as the template gave them.
    const std::vector<MaterialPtr>& sharedMaterials() const { return mMaterials; }
    void setSharedMaterials(std::vector<MaterialPtr> materials) {
        mMaterials = std::move(materials);
        mOwned.clear();
    }
    // This renderer's own copy of material `index`, made on first use so that changing it
    // (a team colour, a fade) leaves every other renderer of the template alone. Null when the
    // renderer has no such material.
    Material* material(std::size_t index = 0);

  private:
    std::vector<MaterialPtr> mMaterials;
    std::vector<bool> mOwned;  // per material: already a private copy
};
