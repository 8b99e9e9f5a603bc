// Particles as camera-facing squares: in the camera's plane, sized and coloured by age, centred
// on the particle, farthest first across every system.
#include "engine/ParticleGeometry.h"

#include <vector>

#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Vector.h"
#include "support/EngineFixture.h"

namespace {

class ParticleGeometryTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& view = GameObject::Create("Main Camera");
        // The camera is off the origin and turned about all three axes, so quads laid out along
        // the world's axes would fail the checks against its right, up and forward.
        view.transform().setPositionAndRotation(Vector3(2, 10, -8), euler(50, -30, 10));
        camera = &view.AddComponent<Camera>();
    }

    // A system with `count` particles standing still at `at`, half way through their lives.
    ParticleSystem& systemAt(const char* name, Vector3 at, int count = 1) {
        ParticleSystem& system = GameObject::Create(name).AddComponent<ParticleSystem>();
        system.transform().setPosition(at);
        // With playOnAwake off the particles come from Emit alone, so their number is exactly
        // `count`.
        system.playOnAwake = false;
        system.startSpeed = 0.0f;
        system.startLifetime = 2.0f;
        system.startSize = 1.0f;
        system.endSize = 3.0f;
        system.startColor = Color(1, 0, 0, 1);
        system.endColor = Color(0, 0, 1, 0);
        system.Emit(count);
        return system;
    }

    Camera* camera = nullptr;
};

TEST_F(ParticleGeometryTest, EachParticleIsASquareInTheCameraPlaneSizedAndColouredByItsAge) {
    ParticleSystem& system = systemAt("smoke", Vector3(1, 2, 3));
    runFrames(60);  // one second of a two-second life
    ASSERT_EQ(system.particles().size(), 1u);
    const Particle& particle = system.particles()[0];
    const ParticleSystem* systems[] = {&system};
    BillboardList list;
    appendParticleQuads(list, systems, *camera);

    ASSERT_EQ(list.vertices.size(), 4u);
    ASSERT_EQ(list.indices.size(), 6u);
    const Transform& view = camera->transform();
    const float size = system.sizeOf(particle);
    // Half way through life the size is 1 + (3 - 1) * 0.5 = 2. One frame changes it by about
    // 0.017, so the tolerance allows for a difference of nearly three frames.
    EXPECT_NEAR(size, 2.0f, 0.05f);
    Vector3 centre(0.0f);
    for (const BillboardVertex& v : list.vertices) {
        // A quarter of each of the four corners adds up to their mean, which must be the
        // particle's position.
        centre += v.position * 0.25f;
        const Vector3 offset = v.position - particle.position;
        EXPECT_NEAR(glm::dot(offset, view.forward()), 0.0f, 1e-4f) << "faces the camera";
        // Corners lie on both sides of the centre, hence the absolute value: for a size of 2 they
        // sit 1 to either side along right and up.
        EXPECT_NEAR(std::fabs(glm::dot(offset, view.right())), size * 0.5f, 1e-4f);
        EXPECT_NEAR(std::fabs(glm::dot(offset, view.up())), size * 0.5f, 1e-4f);
        EXPECT_EQ(v.color, system.colorOf(particle));
    }
    EXPECT_TRUE(nearVector(centre, particle.position));
    EXPECT_EQ(list.vertices[0].uv, Vector2(0, 0));
    EXPECT_EQ(list.vertices[2].uv, Vector2(1, 1));
}

TEST_F(ParticleGeometryTest, TheFarthestParticlesComeFirstAcrossSystems) {
    const Vector3 eye = camera->transform().position(), forward = camera->transform().forward();
    // Points on the camera's line of sight have their distance as depth. The systems are listed as
    // 5, 30, 12, so keeping the input order would fail.
    ParticleSystem& near = systemAt("near", eye + forward * 5.0f);
    ParticleSystem& far = systemAt("far", eye + forward * 30.0f);
    ParticleSystem& middle = systemAt("middle", eye + forward * 12.0f, 2);
    const ParticleSystem* systems[] = {&near, &far, &middle};
    BillboardList list;
    appendParticleQuads(list, systems, *camera);

    ASSERT_EQ(list.vertices.size(), 16u);
    std::vector<float> depths;
    for (std::size_t i = 0; i < list.vertices.size(); i += 4) {
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre of the quad.
        const Vector3 centre = (list.vertices[i].position + list.vertices[i + 2].position) * 0.5f;
        depths.push_back(glm::dot(centre - eye, forward));
    }
    EXPECT_THAT(depths, ::testing::ElementsAre(
                            ::testing::FloatNear(30.0f, 1e-3f), ::testing::FloatNear(12.0f, 1e-3f),
                            ::testing::FloatNear(12.0f, 1e-3f), ::testing::FloatNear(5.0f, 1e-3f)));
    // Two triangles share the diagonal from corner 0 to corner 2. Quad 1, for example, starts at
    // vertex 4 and uses 4, 5, 6 and 4, 6, 7. The indices run in the same order as the sorted
    // quads.
    for (std::size_t q = 0; q < 4; ++q) {
        const auto base = static_cast<std::uint32_t>(q * 4);
        EXPECT_THAT(std::vector<std::uint32_t>(list.indices.begin() + q * 6,
                                               list.indices.begin() + q * 6 + 6),
                    ::testing::ElementsAre(base, base + 1, base + 2, base, base + 2, base + 3));
    }
}

}  // namespace
