// A renderer that changes its material must not change every other copy of its template.
#include "engine/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

TEST(MeshRendererTest, MaterialIsAPrivateCopyMadeOnFirstUse) {
    auto shared = std::make_shared<Material>("team", Color::white());
    MeshRenderer first(nullptr, {shared});
    MeshRenderer second(nullptr, {shared});

    // The first call makes the copy, so the colour set through it must not show in the shared
    // material.
    Material* own = first.material();
    ASSERT_NE(own, nullptr);
    own->color = Color(0.2f, 0.4f, 1.0f);
    EXPECT_EQ(first.material(), own) << "the copy is made once";
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(second.sharedMaterials()[0], shared);
    // An index past the last material gives null.
    EXPECT_EQ(first.material(3), nullptr);

    first.setSharedMaterials({shared});
    // Compared with the shared material and not with own, which may no longer exist after the list
    // was replaced.
    EXPECT_NE(first.material(), shared.get()) << "new shared materials are copied again on use";
}

TEST(MaterialTest, NamedParametersAndTheMainTexture) {
    Material material("ground");
    EXPECT_EQ(material.GetFloat("_Blend", 0.5f), 0.5f);
    material.SetFloat("_Blend", 0.25f);
    EXPECT_EQ(material.GetFloat("_Blend"), 0.25f);
    auto texture = std::make_shared<Texture>("sand", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    // The name "_MainTex" and the mainTexture field refer to the same texture.
    material.SetTexture("_MainTex", texture);
    EXPECT_EQ(material.mainTexture, texture);
    EXPECT_EQ(material.GetTexture("_Detail"), nullptr);
    // The 1 by 1 texture above takes four bytes, so 2 by 2 needs sixteen.
    EXPECT_THROW(Texture("bad", 2, 2, {0, 0, 0, 0}), std::invalid_argument);
}

}  // namespace
