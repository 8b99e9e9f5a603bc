// The part meshes are closed, face outward and have the size asked for; merging keeps parts in
// their sub-meshes.
#include "content/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Vector.h"

namespace {

// One row of the table. The mesh comes from a function so that it is built inside the test, under
// the shape's trace. The low and high corners are the bounds it should have.
struct ShapeCase {
    const char* name;
    std::function<Mesh()> make;
    Vector3 centre;  // a point inside the shape every face must look away from
    Vector3 low;
    Vector3 high;
};

// The 0.87 is the sine of 60 degrees, rounded. It returns in the extrusion's expected bounds,
// where the outline's second coordinate runs along z.
const std::vector<Vector2> kHexagon = {{1, 0},  {0.5f, 0.87f},   {-0.5f, 0.87f},
                                       {-1, 0}, {-0.5f, -0.87f}, {0.5f, -0.87f}};

// The box and the sphere are centred on the origin, while the other shapes stand on y = 0. A
// cylinder of height 3 therefore spans 0 to 3 and has its inner point at 1.5.
std::vector<ShapeCase> shapes() {
    return {
        {"box",
         [] {
             return meshes::box({2, 4, 6});
         },
         {0, 0, 0},
         {-1, -2, -3},
         {1, 2, 3}},
        {"cylinder",
         [] { return meshes::cylinder(1, 3, 12); },
         {0, 1.5f, 0},
         {-1, 0, -1},
         {1, 3, 1}},
        {"cone", [] { return meshes::cone(1, 2, 12); }, {0, 0.5f, 0}, {-1, 0, -1}, {1, 2, 1}},
        {"sphere", [] { return meshes::sphere(2, 8, 12); }, {0, 0, 0}, {-2, -2, -2}, {2, 2, 2}},
        {"capsule",
         [] { return meshes::capsule(0.5f, 3, 12); },
         {0, 1.5f, 0},
         {-0.5f, 0, -0.5f},
         {0.5f, 3, 0.5f}},
        {"extrusion",
         [] { return meshes::extrude(kHexagon, 2); },
         {0, 1, 0},
         {-1, 0, -0.87f},
         {1, 2, 0.87f}},
    };
}

TEST(MeshBuilderTest, PartsFaceOutwardWithUnitNormalsAndTheirSize) {
    for (const ShapeCase& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const Mesh mesh = shape.make();
        ASSERT_GT(mesh.triangleCount(), 0u);
        ASSERT_EQ(mesh.subMeshes.size(), 1u);
        EXPECT_EQ(mesh.subMeshes[0].indexCount, mesh.indices.size());
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vertex& a = mesh.vertices.at(mesh.indices[t]);
            const Vertex& b = mesh.vertices.at(mesh.indices[t + 1]);
            const Vertex& c = mesh.vertices.at(mesh.indices[t + 2]);
            // The order of the corners decides which way this cross product points. Its dot
            // product with the direction from the inner point to the triangle's middle is positive
            // only when the face looks outward; a triangle without area gives zero and fails as
            // well.
            const Vector3 winding = glm::cross(b.position - a.position, c.position - a.position);
            const Vector3 middle = (a.position + b.position + c.position) / 3.0f;
            EXPECT_NEAR(magnitude(a.normal), 1.0f, 1e-4f) << "triangle " << t / 3;
            EXPECT_GT(glm::dot(winding, middle - shape.centre), 0.0f)
                << "triangle " << t / 3 << " faces inward";
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.boundsMin()[axis], shape.low[axis], 0.02f) << "axis " << axis;
            EXPECT_NEAR(mesh.boundsMax()[axis], shape.high[axis], 0.02f) << "axis " << axis;
        }
    }
}

// The flag is added first yet must come second, because the sub-mesh number decides the order of
// the indices. The cone's tip ends at 2 + 0.5 = 2.5 and the box's underside at 0.5 - 0.5 = 0.
TEST(MeshBuilderTest, MergingKeepsPartsInTheirSubMeshesAndPlacesThem) {
    const Mesh hull = meshes::box({1, 1, 1});
    const Mesh flag = meshes::cone(0.2f, 0.5f, 6);
    const Mesh merged = MeshBuilder()
                            .add(flag, Vector3(0, 2, 0), meshes::kTeamColour)
                            .add(hull, Vector3(0, 0.5f, 0))
                            .build("ship");
    ASSERT_EQ(merged.subMeshes.size(), 2u);
    EXPECT_EQ(merged.subMeshes[0].firstIndex, 0u);
    EXPECT_EQ(merged.subMeshes[0].indexCount, hull.indices.size());
    EXPECT_EQ(merged.subMeshes[1].firstIndex, hull.indices.size());
    EXPECT_EQ(merged.subMeshes[1].indexCount, flag.indices.size());
    EXPECT_NEAR(merged.boundsMax().y, 2.5f, 1e-5f);
    EXPECT_NEAR(merged.boundsMin().y, 0.0f, 1e-5f);
    // Each part numbers its vertices from zero, so merging has to shift the indices of later
    // parts.
    for (std::uint32_t index : merged.indices)
        ASSERT_LT(index, merged.vertices.size());
}

TEST(MeshBuilderTest, RotatedPartsKeepUnitOutwardNormals) {
    // The box is stretched first and turned afterwards. The stretch would make an upward normal
    // three units long, so normals must be brought back to length one.
    const Matrix4x4 turned = glm::mat4_cast(euler(0, 90, 0)) * glm::scale(Matrix4x4(1), {1, 3, 1});
    const Mesh mesh = MeshBuilder().add(meshes::box({1, 1, 1}), turned).build("pillar");
    for (const Vertex& v : mesh.vertices) {
        EXPECT_NEAR(magnitude(v.normal), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
    }
}

TEST(MeshBuilderTest, DegenerateOutlinesGiveEmptyMeshes) {
    EXPECT_EQ(meshes::extrude({{0, 0}, {1, 0}}, 1).triangleCount(), 0u);
    // One segment is raised to three, and each segment takes two triangles for the side and one
    // for each cap, which makes twelve.
    EXPECT_EQ(meshes::cylinder(1, 1, 1).triangleCount(), 3u * 4u) << "at least three segments";
}

}  // namespace
